/*
 * Checks that the profile's music and sound switches control what the audio manager starts, that
 * texts follow the profile's language, and that the global scale, font and window width have their
 * expected values. The tests write the switch or language straight into the shared profile, then
 * call the static helpers and look at play counts, engine state or returned text.
 */
#include <gtest/gtest.h>

#include "app/AudioManager.h"
#include "app/Global.h"
#include "app/LangText.h"
#include "data/QoUserAppInfo.h"
#include "engine/audio/AudioEngine.h"
#include "tests/support/game/GameTest.h"

using engine::AudioEngine;

namespace {

class AudioSwitches : public GameTest {
protected:
    QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }
};

TEST_F(AudioSwitches, MusicOffStartsNothingAndSwitchingItOnStartsTheMenuTrack) {
    profile().music = false;
    AudioManager::playBgMusic("game_bg5");
    EXPECT_FALSE(AudioManager::hasPlay);
    EXPECT_EQ(timesPlayed("game_bg5"), 0);
    // Resuming is no way round the switch: with music off, the menu track does not start either.
    AudioManager::resumeBgMusic();
    EXPECT_EQ(timesPlayed("game_bg0"), 0);

    profile().music = true;
    AudioManager::resumeBgMusic();
    // The menu track starts here, although game_bg5 was the one asked for while music was off.
    EXPECT_EQ(timesPlayed("game_bg0"), 1);
    EXPECT_TRUE(AudioManager::hasPlay);
}

TEST_F(AudioSwitches, ResumeGoesOnWithThePausedTrack) {
    profile().music = true;
    AudioManager::playBgMusic("game_bg5");
    AudioManager::pauseBgMusic();
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
    AudioManager::resumeBgMusic();
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(AudioEngine::instance().backgroundMusic(), "audio/game_bg5.ogg");
    // A paused track takes precedence over the menu track, which must not have been started at
    // all.
    EXPECT_EQ(timesPlayed("game_bg0"), 0);

    // With music switched off meanwhile, the paused track stays silent.
    AudioManager::pauseBgMusic();
    profile().music = false;
    AudioManager::resumeBgMusic();
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(AudioSwitches, SoundSwitchGatesEveryEffect) {
    profile().sound = false;
    AudioManager::playEffectMusic("ef_click");
    EXPECT_EQ(timesPlayed("ef_click"), 0);
    profile().sound = true;
    AudioManager::playEffectMusic("ef_click");
    AudioManager::playEffectMusic("ef_click");
    // Two, not three: the call made while sound was off is neither counted nor played later.
    EXPECT_EQ(timesPlayed("ef_click"), 2);
    EXPECT_EQ(AudioManager::GetMusicFile("ef_click"), "audio/ef_click.ogg");
}

struct LangCase {
    int lang;
    const char* back;
};

class LocalText : public GameTest, public testing::WithParamInterface<LangCase> {};

TEST_P(LocalText, OnlyLanguageOneReadsTheChineseTable) {
    QoUserAppInfo::ShareUserAppInfo()->lang = GetParam().lang;
    EXPECT_EQ(LangText::LocalString("Back"), GetParam().back);
    // A key that is not in the table gives an empty text, not the key itself, in each of the
    // languages tried.
    EXPECT_EQ(LangText::LocalString("No Such Key"), "");
}

// The values 2 and -1 stand for languages without a table of their own; they must read the same
// text as 0.
INSTANTIATE_TEST_SUITE_P(Languages, LocalText,
                         testing::Values(LangCase{0, "Back"}, LangCase{1, "返回"}, LangCase{2, "Back"},
                                         LangCase{-1, "Back"}));

TEST_F(AudioSwitches, GlobalScaleAndFont) {
    // A window 320 wide gives about 0.667.
    EXPECT_NEAR(global::GetScale(), 320.f / 480.f, 1e-6);  // portrait: W / 480
    EXPECT_EQ(global::GetFontFamaliy(), "fonts/FZY4JW--GB1-0.ttf");
    EXPECT_FLOAT_EQ(global::getWinSize().width, 320);
}

}  // namespace
