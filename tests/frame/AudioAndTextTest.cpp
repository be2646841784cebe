#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "autoplay/AutoPilot.h"
#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/widgets/Label.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/LangText.h"
#include "tests/support/game/GameTest.h"

#include "engine/audio/AudioRecord.h"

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
    AudioManager::resumeBgMusic();
    EXPECT_EQ(timesPlayed("game_bg0"), 0);

    profile().music = true;
    AudioManager::resumeBgMusic();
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
    EXPECT_EQ(timesPlayed("ef_click"), 2);
    // A sound name names a file the game ships.
    for (const char* sound : {"ef_click", "game_bg0"})
        EXPECT_NE(engine::FileUtils::instance().fullPathFor(AudioManager::GetMusicFile(sound)), "") << sound;
}

// A battle reads its sounds while it is built: every effect and track a fought boss battle
// plays (the pilot flying it, its tools, the boss arriving) was loaded before its first frame.
TEST_F(AudioSwitches, ABattleHasReadEverySoundItPlaysBeforeItsFirstFrame) {
    using Kind = engine::AudioEvent::Kind;
    profile().sound = true;
    profile().music = true;
    PlayingScene::SharedPlayingScene()->setPractice(true);
    PlayingScene* battle = startBattle();
    const engine::AudioRecord loaded = AudioEngine::instance().record();
    battle->addChild(AutoPilot::create(1), 100);
    for (int frame = 0; frame < 2400; ++frame)
        h().step();

    int played = 0;
    for (const engine::AudioEvent& event : AudioEngine::instance().record().events()) {
        if (event.kind == Kind::EffectPlayed) {
            ++played;
            EXPECT_GT(loaded.count(Kind::EffectPreloaded, event.file), 0) << event.file;
        } else if (event.kind == Kind::MusicStarted) {
            EXPECT_GT(loaded.count(Kind::MusicPreloaded, event.file), 0) << event.file;
        }
    }
    EXPECT_GT(AudioEngine::instance().record().musicStarts("audio/gameboss2.ogg"), 0)
        << "the boss never came";
    EXPECT_GT(played, 10);
}

struct LangCase {
    int lang;
    const char* back;
};

void PrintTo(const LangCase& c, std::ostream* os) {
    *os << "lang " << c.lang;
}

class LocalText : public GameTest, public testing::WithParamInterface<LangCase> {};

TEST_P(LocalText, OnlyLanguageOneReadsTheChineseTable) {
    QoUserAppInfo::ShareUserAppInfo()->lang = GetParam().lang;
    EXPECT_EQ(LangText::LocalString("Back"), GetParam().back);
    EXPECT_EQ(LangText::LocalString("No Such Key"), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalText,
                         testing::Values(LangCase{0, "Back"}, LangCase{1, "返回"}, LangCase{2, "Back"},
                                         LangCase{-1, "Back"}));

TEST_F(AudioSwitches, ScaleIsTwoThirdsOnThePortraitDesignScreen) {
    EXPECT_NEAR(global::GetScale(), 320.f / 480.f, 1e-6);  // portrait: W / 480
    EXPECT_FLOAT_EQ(global::getWinSize().width, 320);
}

// The packaged font beside the fixtures, where downloaded resources would be.
class GameFont : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const std::filesystem::path downloads = engine::FileUtils::instance().downloadDir();
        std::filesystem::create_directories(downloads);
        std::filesystem::create_directory_symlink(ZEPHRAK_BUILT_FONTS, downloads / "fonts");
    }
};

// Every label of the game is set in this font: it must name a file the build ships, one
// that sets the texts of both languages. A font that cannot be opened leaves a label empty.
TEST_F(GameFont, IsAPackagedFontThatSetsBothLanguages) {
    for (const char* text : {"Back", "返回"}) {
        engine::Label* label = engine::Label::create(text, global::GetFontFamaliy(), 16);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->getContentSize().width, 0) << text;
        EXPECT_NE(label->getTexture(), nullptr) << text;
    }
    engine::Label* unopened = engine::Label::create("Back", "fonts/NoSuchFont.ttf", 16);
    ASSERT_NE(unopened, nullptr);
    EXPECT_EQ(unopened->getContentSize().width, 0);
}

}  // namespace
