#pragma once
#include <string>
#include <string_view>
#include <vector>

// How a pilot plays: the flawless machine or a rough picture of a person. The human models
// are estimates of how quick, how far-sighted and how steady people are, not fitted to
// recorded play.
struct PilotModel {
    std::string name;
    // How old the picture of the bullets and enemies is when the hand acts on it.
    int reactionFrames = 0;
    // How far ahead the pilot follows the bullets it sees.
    int lookAheadFrames = 60;
    // The most the hand strays from where it means to go, in points a frame on each axis.
    float handNoise = 0;
    // Fires the bomb, the shield, the magnet and the boost as a player would.
    bool usesTools = false;
};

// perfect (the default), skilled, average and novice.
const std::vector<PilotModel>& pilotModels();
// The model of that name, or none.
const PilotModel* pilotModelNamed(std::string_view name);
// The names, comma-separated, for a help line or a complaint.
std::string pilotModelNames();
