/*
 * Keeps the current state in a single slot and gathers what the player should hear about how it
 * loaded. Both constructors end by turning the store's condition and the profile's loading result
 * into text keys, which wait until takeNotices hands them over. current() makes a state on demand,
 * while open and openInMemory replace the one there, so references taken from the earlier state
 * must not be used afterwards.
 */
#include "data/GameState.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "data/SharedState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<GameState>& currentSlot() {
    static std::unique_ptr<GameState> state;
    return state;
}

using engine::SettingsStore;

SettingsStore::Access accessFor(GameState::Saving saving) {
    return saving == GameState::Saving::On ? SettingsStore::Access::ReadWrite
                                           : SettingsStore::Access::ReadOnly;
}

// The text key that tells the player how their store stands; empty when all is well (or when
// not saving was asked for: whoever asked says why).
const char* storeNotice(const SettingsStore& store, GameState::Saving saving) {
    if (saving == GameState::Saving::Off) return "";
    switch (store.condition()) {
        case SettingsStore::Condition::Sound:
            return "";
        case SettingsStore::Condition::StartedAfresh:
            return kProfileResetNotice;
        case SettingsStore::Condition::ReadOnly:
            return kNotSavingNotice;
        case SettingsStore::Condition::InMemory:
            return store.isReadOnly() ? kNotSavingNotice : kSavingLaterNotice;
    }
    return "";
}

// False for a missing file, and also when the size cannot be read, because the failing call
// returns the largest value rather than zero.
bool isEmptyFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0;
}

}  // namespace

// The emptiness check has to come before the store opens the same path, which may change the file.
// Members are initialised in the order the class declares them, so the flag must stay declared
// ahead of store_.
GameState::GameState(const std::string& writableDir, Saving saving)
    : storeFileWasEmpty_(isEmptyFile(writableDir + "/settings.sqlite")),
      store_(writableDir + "/settings.sqlite", accessFor(saving)),
      tables_(engine::adopt<DataHandle>()),
      profile_(store_, *tables_),
      scores_(store_) {
    noteHowItLoaded(saving);
}

GameState::GameState(std::map<std::string, std::string> storeEntries)
    : storeFileWasEmpty_(false),
      store_(std::move(storeEntries)),
      tables_(engine::adopt<DataHandle>()),
      profile_(store_, *tables_),
      scores_(store_) {
    // Off silences the notice about the store's condition; a reset or repaired profile is still
    // noted.
    noteHowItLoaded(Saving::Off);
}

void GameState::noteHowItLoaded(Saving saving) {
    noteOnce(storeNotice(store_.settings(), saving));
    // A first run without an empty file is an ordinary new player, who has lost nothing and gets
    // no reset notice.
    const bool emptied = storeFileWasEmpty_ && profile_.loaded() == QoUserAppInfo::Loaded::FirstRun;
    if (emptied) engine::Log::warn("game state: the settings store was an empty file; a new profile starts");
    if (emptied || profile_.loaded() == QoUserAppInfo::Loaded::Reset) noteOnce(kProfileResetNotice);
    if (profile_.loaded() == QoUserAppInfo::Loaded::Repaired) noteOnce(kProfileRepairedNotice);
}

void GameState::noteOnce(const std::string& key) {
    // The store and the profile can both report a reset, and the player should read it once. An
    // empty key is how storeNotice says there is nothing to tell.
    if (key.empty() || std::find(notices_.begin(), notices_.end(), key) != notices_.end()) return;
    notices_.push_back(key);
}

std::vector<std::string> GameState::takeNotices() {
    return std::exchange(notices_, {});
}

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

GameState& GameState::open(const std::string& writableDir, Saving saving) {
    // Assigning the new state directly would construct it before the old one is destroyed, leaving
    // two open at once.
    destroyCurrent();
    currentSlot() = std::make_unique<GameState>(writableDir, saving);
    return *currentSlot();
}

// The entries are taken by value, so a set copied from the current store survives that store's
// destruction.
GameState& GameState::openInMemory(std::map<std::string, std::string> storeEntries) {
    destroyCurrent();
    currentSlot() = std::make_unique<GameState>(std::move(storeEntries));
    return *currentSlot();
}

void GameState::destroyCurrent() {
    // Out of the slot before it goes: whatever its members' destruction reaches finds no
    // half-destroyed state.
    std::unique_ptr<GameState> state = std::move(currentSlot());
    // Does nothing when there was no current state.
    state.reset();
}
