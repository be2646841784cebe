#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/Harness.h"
#include "tests/support/game/FreshProfile.h"

class DesktopHostBridge;
class PlayingScene;

// A clean slate for a test of the game: the engine harness with the game's geometry, a
// fresh writable directory (so a first-run profile), the game fixtures as the packaged
// resources, a silent audio device whose record the test can read, a desktop host, and an
// update server address where nobody answers (a test that wants one starts its own).
class GameTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Harness& h() { return *harness_; }
    // What the game asked of the host activity.
    DesktopHostBridge& host() { return *host_; }
    // A new run of the game: the profile and settings are read back from their files.
    void restart();
    // How many times the effect or the music track (a sound name) has been started.
    int timesPlayed(const std::string& soundName) const;
    // Steps frames while the engine's workers (HTTP, the resource updater) run in real time,
    // until `done` holds; false when it still does not after `limit` of wall-clock time.
    bool stepUntilInRealTime(const std::function<bool()>& done,
                             std::chrono::milliseconds limit = std::chrono::seconds(10));
    // A battle on the stage at level 0, started from a profile holding `profileLives` as the
    // loading screen would start it, one frame in.
    PlayingScene* startBattle(int profileLives = 3);

private:
    std::unique_ptr<engine::Harness> harness_;
    DesktopHostBridge* host_ = nullptr;
    std::unique_ptr<FreshProfile> profile_;
};
