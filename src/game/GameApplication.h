#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "frame/LaunchOptions.h"
#include "game/GameScreens.h"

namespace engine {
class Application;
class Scene;
}  // namespace engine

// Starts the battle of the profile's series and level (or the chosen ones) with the profile's
// chosen craft, flown by the pilot when the choice asks for it, by the finger otherwise.
void startChosenBattle(const BattleChoice& choice);

// The game's application object for one run, with every screen and the battle wired in.
// Hosts call this rather than building an AppDelegate themselves.
std::unique_ptr<engine::Application> createGameApplication(LaunchOptions options);

// The autopilot's models a host may name (--pilot): whether `name` is one, and all of them
// for a message.
bool isPilotModelName(std::string_view name);
std::string pilotModelNameList();
