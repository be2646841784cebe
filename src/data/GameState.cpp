#include "data/GameState.h"

#include "data/SharedState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<GameState>& currentSlot() {
    static std::unique_ptr<GameState> state;
    return state;
}

}  // namespace

GameState::GameState(const std::string& writableDir)
    : store_(writableDir + "/settings.sqlite"),
      tables_(engine::adopt<DataHandle>()),
      profile_(store_),
      scores_(store_) {}

GameState::~GameState() = default;

GameState& GameState::current() {
    std::unique_ptr<GameState>& state = currentSlot();
    if (!state) {
        // A state made while the game's state is being reset would outlive the reset.
        if (shared_state::isResetting())
            engine::Log::error("game state: made anew during a reset, which it outlives");
        state = std::make_unique<GameState>(engine::FileUtils::instance().writableDir());
    }
    return *state;
}

bool GameState::exists() {
    return currentSlot() != nullptr;
}

GameState& GameState::open(const std::string& writableDir) {
    destroyCurrent();
    currentSlot() = std::make_unique<GameState>(writableDir);
    return *currentSlot();
}

void GameState::destroyCurrent() {
    // Out of the slot before it goes: whatever its members' destruction reaches finds no
    // half-destroyed state.
    std::unique_ptr<GameState> state = std::move(currentSlot());
    state.reset();
}
