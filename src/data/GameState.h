#pragma once
#include <memory>
#include <string>

#include "data/AESUserDefault.h"
#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "data/ScoreBook.h"
#include "engine/core/RefPtr.h"

// What the game keeps from screen to screen and battle to battle: the enciphered preference
// store, the configuration tables, the player's profile and the score book. The members are
// made in the order they rely on each other (the store first: the profile and the score book
// read it), so destroying the state undoes them in reverse. One state is current at a time;
// the calls the game makes (QoUserAppInfo::ShareUserAppInfo(), DataHandle::SharedDataHandle(),
// AESUserDefault::sharedUserDefault(), MyDateabase's) reach it through current().
class GameState {
public:
    // Opens the store in `writableDir` ("settings.sqlite") and loads the profile from it, or
    // writes the first run's profile there when it holds none.
    explicit GameState(const std::string& writableDir);
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    AESUserDefault& store() { return store_; }
    DataHandle& tables() { return *tables_; }
    QoUserAppInfo& profile() { return profile_; }
    ScoreBook& scores() { return scores_; }

    // The state in use. The application installs the run's own at launch; where none is
    // installed (a test, a tool) the first call makes one in the engine's writable directory.
    static GameState& current();
    static bool exists();
    // Makes a state in `writableDir` the current one. A current state already there is
    // destroyed first, so that two are never open on one store.
    static GameState& open(const std::string& writableDir);
    // Destroys the current state: nothing unsaved survives, and the next current() opens the
    // store and loads the profile again, as a new run does.
    static void destroyCurrent();

private:
    AESUserDefault store_;
    engine::RefPtr<DataHandle> tables_;
    QoUserAppInfo profile_;
    ScoreBook scores_;
};
