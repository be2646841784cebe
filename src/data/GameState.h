#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AESUserDefault.h"
#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "data/ScoreBook.h"
#include "engine/core/RefPtr.h"

// The text keys of what the player is told once about their saved game.
inline constexpr const char* kProfileResetNotice = "Profile Reset";        // a new profile replaced theirs
inline constexpr const char* kProfileRepairedNotice = "Profile Repaired";  // stored values put in range
inline constexpr const char* kSavingLaterNotice = "Saving Later";          // saved once the disk allows
inline constexpr const char* kNotSavingNotice = "Not Saving";              // nothing saved this run
inline constexpr const char* kProfileInUseNotice = "Profile In Use";       // another copy owns the data

// What the game keeps from screen to screen and battle to battle: the enciphered preference
// store, the configuration tables, the player's profile and the score book. The members are
// made in the order they rely on each other (the store first: the profile and the score book
// read it), so destroying the state undoes them in reverse. One state is current at a time;
// the calls the game makes (QoUserAppInfo::ShareUserAppInfo(), DataHandle::SharedDataHandle(),
// AESUserDefault::sharedUserDefault(), MyDateabase's) reach it through current().
class GameState {
public:
    // Off reads the store and never writes it: another copy of the game owns the directory,
    // or the autopilot flies on the player's profile.
    enum class Saving { On, Off };

    // Opens the store in `writableDir` ("settings.sqlite") and loads the profile from it, or
    // writes the first run's profile there when it holds none.
    explicit GameState(const std::string& writableDir, Saving saving = Saving::On);
    // A state on a store in memory only, holding `storeEntries` as the settings file holds
    // them (a replay's profile, as its battle began): played with, never saved anywhere.
    explicit GameState(std::map<std::string, std::string> storeEntries);
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    AESUserDefault& store() { return store_; }
    DataHandle& tables() { return *tables_; }
    QoUserAppInfo& profile() { return profile_; }
    ScoreBook& scores() { return scores_; }

    // What the player is to be told once about their saved game (it was reset, repaired, or
    // cannot be saved now), as text keys in the order found; empty afterwards.
    std::vector<std::string> takeNotices();

    // The state in use. The application installs the run's own at launch; where none is
    // installed (a test, a tool) the first call makes one in the engine's writable directory.
    static GameState& current();
    static bool exists();
    // Makes a state in `writableDir` the current one. A current state already there is
    // destroyed first, so that two are never open on one store.
    static GameState& open(const std::string& writableDir, Saving saving = Saving::On);
    // The same with a state on a store in memory only (a replay's).
    static GameState& openInMemory(std::map<std::string, std::string> storeEntries);
    // Destroys the current state: nothing unsaved survives, and the next current() opens the
    // store and loads the profile again, as a new run does.
    static void destroyCurrent();

private:
    void noteOnce(const std::string& key);
    // What the player hears of how the store and the profile came out.
    void noteHowItLoaded(Saving saving);

    std::vector<std::string> notices_;
    bool storeFileWasEmpty_;  // found as a file of no bytes: whatever it held is gone
    AESUserDefault store_;
    engine::RefPtr<DataHandle> tables_;
    QoUserAppInfo profile_;
    ScoreBook scores_;
};
