#pragma once
#include <memory>

#include "app/LaunchOptions.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

// Starts the battle of the profile's series and level (or the chosen ones) with the profile's
// chosen craft, flown by the pilot when the choice asks for it, by the finger otherwise.
void startChosenBattle(const BattleChoice& choice);

// The battle of a level with the profile's chosen craft, started and ready to be faded to:
// what the loading screen hands over to.
engine::Scene* buildLoadedBattle(int level);

// Every screen of the game in the scene manager's registry, the loading screen with the
// battle it builds.
void registerGameScreens();

// The game's application object for one run, with every screen and the battle wired in.
// Hosts call this rather than building an AppDelegate themselves.
std::unique_ptr<engine::Application> createGameApplication(LaunchOptions options);
