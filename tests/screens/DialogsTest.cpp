// The main menu's two dialogs, the settings panel and the quit dialog, opened the way a
// player opens them and driven by taps on their real buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/PlayingBackground.h"
#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "data/QoUserAppInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/services/Application.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Menu.h"
#include "frame/AudioManager.h"
#include "frame/HostBridge.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "game/GameApplication.h"
#include "kit/ReadyButtons.h"
#include "screens/MenuLayer.h"
#include "screens/QiteGamePop.h"
#include "screens/SettingLayer.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

// Drives the settings panel and the quit dialog over the main menu, and checks what taps and the
// back key do to the profile, the audio, the texture filter, a later battle and the director. The
// openers go to the menu, raise a dialog, step a frame and return it, or null, which the tests
// assert before they tap. Where saving matters, a test calls restart() and reads profile() again.
// Two parameterised fixtures build on this one: one taps rows once or twice, the other measures
// both dialogs in two languages.
class Dialogs : public ScreenStage {
protected:
    // The frame stepped after the switch comes before the lookup, so the tests work with a menu
    // that has been through the main loop.
    MenuLayer* openMenu() {
        SceneManager::goMenu();
        h().step();
        return screen<MenuLayer>();
    }
    // Uses EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and so compile
    // only in void functions. A null still reaches the caller, which has to stop the test itself.
    SettingLayer* openSettings() {
        openMenu();
        SceneManager::showSetting();
        h().step();
        auto* settings = popUp<SettingLayer>();
        EXPECT_NE(settings, nullptr);
        return settings;
    }
    // Goes through the back key, not a direct call, so a menu that stops answering the key fails
    // here as well.
    QiteGamePop* openQuit() {
        openMenu();
        h().backKey();
        h().step();
        auto* quit = popUp<QiteGamePop>();
        EXPECT_NE(quit, nullptr);
        return quit;
    }
    void tapRow(SettingLayer* settings, int tag) { tapOn(settings->getRow(tag)); }
    // Judges by the picture the row shows, not by the profile, so a switch that flips without
    // redrawing its tick is caught.
    static bool ticked(SettingItem* row) {
        return showsFrame(row->getChildByTag(SettingItem::kCheckTag), "check_on.png");
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
};

// ---- the settings panel ----

TEST_F(Dialogs, EveryRowShowsItsSwitchAsTheProfileHoldsIt) {
    profile().music = true;
    // Unlike its two neighbours, so a panel that drew all ticks alike would fail.
    profile().sound = false;
    profile().lefthand = true;
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(ticked(settings->getRow(SettingLayer::kMusicTag)));
    EXPECT_FALSE(ticked(settings->getRow(SettingLayer::kSoundTag)));
    EXPECT_TRUE(ticked(settings->getRow(SettingLayer::kLeftHandTag)));
}

// Two taps, off and on again, with the audio engine, the profile and the tick compared after each
// one.
TEST_F(Dialogs, TheMusicSwitchStopsTheMenuMusicAtOnceAndBringsItBack) {
    profile().music = true;
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // Started by hand so that there is a track for the switch to stop. The music flag has to be on
    // by now, since with it off this call starts nothing.
    AudioManager::playBgMusic("game_bg0");
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    SettingItem* music = settings->getRow(SettingLayer::kMusicTag);

    tapRow(settings, SettingLayer::kMusicTag);
    EXPECT_FALSE(profile().music);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << audio().record().describe();
    EXPECT_FALSE(ticked(music));

    tapRow(settings, SettingLayer::kMusicTag);
    EXPECT_TRUE(profile().music);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << audio().record().describe();
    EXPECT_TRUE(ticked(music));
    // The same track goes on: it was paused, not started again.
    EXPECT_EQ(timesPlayed("game_bg0"), 1);
}

// The counterpart of the pause case: with no track begun there is nothing to resume, so the tap
// has to start one, and the play count goes from 0 to 1.
TEST_F(Dialogs, MusicSwitchedOnBeforeAnyTrackStartsTheMenuTrack) {
    profile().music = false;
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    AudioManager::playBgMusic("game_bg0");  // music off: nothing starts
    ASSERT_EQ(timesPlayed("game_bg0"), 0);
    tapRow(settings, SettingLayer::kMusicTag);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(timesPlayed("game_bg0"), 1);
}

TEST_F(Dialogs, EffectsFollowTheSoundSwitchFromTheNextClickOn) {
    profile().sound = true;
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // A baseline, not an assumed zero: the later checks count only the clicks made from here on.
    const int clicks = timesPlayed("ef_click");
    tapRow(settings, SettingLayer::kSoundTag);  // clicks, then turns the sound off
    EXPECT_FALSE(profile().sound);
    EXPECT_EQ(timesPlayed("ef_click"), clicks + 1);
    // Serves only as a probe here: its own switch has no part in the test, but its tap would click
    // if the sound were on.
    tapRow(settings, SettingLayer::kLeftHandTag);  // silent
    tapRow(settings, SettingLayer::kSoundTag);     // silent, then the sound is back
    EXPECT_EQ(timesPlayed("ef_click"), clicks + 1);
    EXPECT_TRUE(profile().sound);
    // The first audible tap since the sound went off: of the four taps the first and this one
    // click, which makes clicks + 2.
    tapRow(settings, SettingLayer::kLeftHandTag);
    EXPECT_EQ(timesPlayed("ef_click"), clicks + 2);
}

TEST_F(Dialogs, EachTapIsSavedAtOnceAndTwoLeaveTheProfileAsItWas) {
    profile().lefthand = false;
    // Puts the false on disk first, so the true read after the restart can only come from the tap.
    profile().SaveUserAppInfo();
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    tapRow(settings, SettingLayer::kLeftHandTag);
    restart();  // a new run reads what the tap saved
    EXPECT_TRUE(profile().lefthand);
    // The same panel as before the restart is tapped, so its row has to flip the reloaded profile:
    // true, as the first tap saved it, back to false.
    tapRow(settings, SettingLayer::kLeftHandTag);
    restart();
    EXPECT_FALSE(profile().lefthand);
    EXPECT_FALSE(ticked(settings->getRow(SettingLayer::kLeftHandTag)));
}

TEST_F(Dialogs, SettingsSurviveARestart) {
    profile().music = true;
    profile().sound = true;
    profile().lefthand = false;
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // Each switch is tapped once from a known start, so music and sound go from on to off and left
    // hand from off to on. The mixed results rule out a restart that resets all three to one
    // value.
    for (int tag : {SettingLayer::kMusicTag, SettingLayer::kSoundTag, SettingLayer::kLeftHandTag})
        tapRow(settings, tag);
    restart();
    EXPECT_FALSE(profile().music);
    EXPECT_FALSE(profile().sound);
    EXPECT_TRUE(profile().lefthand);
    // The panel of the new run shows them so.
    SceneManager::hidePop();
    // A second panel is opened because the ticks of the first were drawn before the restart; this
    // one has to take them from the profile as reloaded.
    SettingLayer* again = openSettings();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(ticked(again->getRow(SettingLayer::kMusicTag)));
    EXPECT_TRUE(ticked(again->getRow(SettingLayer::kLeftHandTag)));
}

// The readability rows: on for a new player, each tap flips and saves its switch, and the
// battle begun after a restart draws what the switches say: one tap turns them off, a second
// brings them back.
class ReadabilityRows : public Dialogs, public testing::WithParamInterface<int> {};

// No switch is set beforehand, so the first tick check of each row also tests the default of a new
// player.
TEST_P(ReadabilityRows, SwitchTheHaloAndTheDimmingOfTheBattleAfterARestart) {
    const int taps = GetParam();
    // The rows start on and each tap flips them: 1 tap gives 1 % 2 = 1, so off; 2 taps give 0, so
    // on.
    const bool on = taps % 2 == 0;
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    for (int tag : {SettingLayer::kBulletOutlineTag, SettingLayer::kDimBackgroundTag}) {
        ASSERT_NE(settings->getRow(tag), nullptr);
        EXPECT_TRUE(ticked(settings->getRow(tag)));
        for (int tap = 0; tap < taps; ++tap)
            tapRow(settings, tag);
        EXPECT_EQ(ticked(settings->getRow(tag)), on);
    }
    EXPECT_EQ(profile().bulletoutline, on);
    EXPECT_EQ(profile().dimbackground, on);

    restart();
    // Read again after the restart: the checks above saw the values in memory, these see what was
    // saved.
    EXPECT_EQ(profile().bulletoutline, on);
    EXPECT_EQ(profile().dimbackground, on);
    // Begun only after the restart, so the halo and the dimming come from the stored switches and
    // not from the panel's taps in this run.
    PlayingScene* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getBulletCache()->getHaloUnderEnemyShots(), on);
    // The cast gives null both when no child has this tag and when the child is of another type;
    // the assertion below stops on either.
    auto* backdrop = dynamic_cast<PlayingBackground*>(battle->getPlayerLayer()->getChildByTag(999));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->isDimmed(), on);
    PlayingScene::reset();
}

INSTANTIATE_TEST_SUITE_P(Taps, ReadabilityRows, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& taps) {
                             // gtest would otherwise name the cases by index, 0 and 1; test names
                             // may hold no spaces or punctuation.
                             return taps.param == 1 ? std::string("OneTapTurnsThemOff")
                                                    : std::string("TwoTapsLeaveThemOn");
                         });

// Smooth filtering is on for a new player; a tap turns it off and the renderer draws crisp at
// once, and the next launch of the game gives the renderer what the profile kept.
TEST_F(Dialogs, TheSmoothTexturesRowSetsTheRenderersFilteringNowAndAfterARestart) {
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->getRow(SettingLayer::kSmoothTexturesTag), nullptr);
    EXPECT_TRUE(ticked(settings->getRow(SettingLayer::kSmoothTexturesTag)));
    // Checks the starting filter, so that the change to Nearest after the tap is known to be the
    // tap's doing.
    EXPECT_EQ(h().director().getRenderer().textureFilter(), TextureFilter::Linear);
    tapRow(settings, SettingLayer::kSmoothTexturesTag);
    EXPECT_FALSE(ticked(settings->getRow(SettingLayer::kSmoothTexturesTag)));
    EXPECT_FALSE(profile().smoothtextures);
    EXPECT_EQ(h().director().getRenderer().textureFilter(), TextureFilter::Nearest);

    // The order matters: the false pass runs first and stores nothing itself, relying on what the
    // tap above saved; the true pass then writes its own value.
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "stored on" : "stored off");
        if (smooth) {
            profile().smoothtextures = true;
            profile().SaveUserAppInfo();
        }
        restart();
        h().director().setRenderer(std::make_unique<NullRenderer>());
        // The new renderer is given the opposite of the expected filter, so only the launch can
        // put it right. With smooth false it starts Linear and must end Nearest; with smooth true
        // it starts Nearest and must end Linear.
        h().director().getRenderer().setTextureFilter(smooth ? TextureFilter::Nearest
                                                             : TextureFilter::Linear);
        std::unique_ptr<Application> game = createGameApplication({});
        ASSERT_TRUE(game->applicationDidFinishLaunching());
        EXPECT_EQ(profile().smoothtextures, smooth);
        EXPECT_EQ(h().director().getRenderer().textureFilter(),
                  smooth ? TextureFilter::Linear : TextureFilter::Nearest);
    }
}

TEST_F(Dialogs, TheCloseButtonAndTheBackKeyCloseThePanelAndTheMenuListensAgain) {
    // The first pass closes with the button, the second with the key, each on a newly opened
    // panel.
    for (bool byKey : {false, true}) {
        SettingLayer* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        MenuLayer* menu = screen<MenuLayer>();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->isRunning()) << "the menu is still while the panel is up";
        if (byKey)
            h().backKey();
        else
            tapOn(settings->getbuttonLayer()->getChildByTag(SettingLayer::kCloseTag));
        h().step();
        // With no dialog up, the back key would raise the quit dialog, so having no pop-up at all
        // also shows that one key press did not both close the panel and reach the menu.
        EXPECT_FALSE(MainScene::SharedMainScene()->hasPopUp()) << (byKey ? "back key" : "close button");
        EXPECT_TRUE(menu->isRunning());
        EXPECT_FALSE(Director::instance().hasEnded());
    }
}

// ---- the quit dialog ----

TEST_F(Dialogs, TheBackKeyOnTheMenuAsksWhetherToLeaveWithTheBannerShown) {
    QiteGamePop* quit = openQuit();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(host().isBannerShown());
    ASSERT_NE(quit->getMessage(), nullptr);
    EXPECT_EQ(quit->getMessage()->getString(), LangText::LocalString("ExtMsg"));
    ASSERT_NE(quit->getMenu(), nullptr);
    EXPECT_NE(quit->getMenu()->getChildByTag(QiteGamePop::kCancelTag), nullptr);
    EXPECT_NE(quit->getMenu()->getChildByTag(QiteGamePop::kDoneTag), nullptr);
}

TEST_F(Dialogs, CancelAndTheBackKeyCloseTheDialogWithoutEndingTheGame) {
    // Cancel first, then the back key; each pass opens its own dialog, which puts the banner up
    // again for the check that it goes away.
    for (bool byKey : {false, true}) {
        QiteGamePop* quit = openQuit();
        ASSERT_NE(quit, nullptr);
        if (byKey)
            h().backKey();
        else
            tapOn(quit->getMenu()->getChildByTag(QiteGamePop::kCancelTag));
        h().step();
        const char* how = byKey ? "back key" : "Cancel";
        EXPECT_FALSE(MainScene::SharedMainScene()->hasPopUp()) << how;
        EXPECT_FALSE(host().isBannerShown()) << how;
        EXPECT_FALSE(Director::instance().hasEnded()) << how;
        ASSERT_NE(screen<MenuLayer>(), nullptr);
        EXPECT_TRUE(screen<MenuLayer>()->isRunning()) << how;
    }
}

TEST_F(Dialogs, DoneSavesTheProfileAndEndsTheDirector) {
    QiteGamePop* quit = openQuit();
    ASSERT_NE(quit, nullptr);
    profile().coins += 7;  // changed in memory only, as no named change would leave it
    // Copied before the tap, because restart() reloads the profile and the comparison needs the
    // value from before it.
    const int coins = profile().coins;
    tapOn(quit->getMenu()->getChildByTag(QiteGamePop::kDoneTag));
    EXPECT_TRUE(Director::instance().hasEnded());
    EXPECT_FALSE(Director::instance().mainLoopStep()) << "the host stops stepping";
    restart();
    EXPECT_EQ(profile().coins, coins);
}

TEST_F(Dialogs, TheSettingsReplaceAQuitDialogThatIsUp) {
    ASSERT_NE(openQuit(), nullptr);
    SceneManager::showSetting();
    h().step();
    EXPECT_NE(popUp<SettingLayer>(), nullptr);
    // Finding the settings panel would not show that the quit dialog is gone; a single child in
    // the pop-up layer does.
    EXPECT_EQ(MainScene::SharedMainScene()->getpopLayer()->getChildrenCount(), 1u);
}

// ---- both, laid out ----

class DialogLayout : public Dialogs, public testing::WithParamInterface<int> {
protected:
    // Every button of the dialog, as the player sees them.
    static std::vector<Node*> buttonsOf(Node* dialog) {
        std::vector<Node*> found;
        for (Node* layer : dialog->getChildren())
            if (dynamic_cast<ButtonLayer*>(layer))
                for (Node* button : layer->getChildren())
                    if (!dynamic_cast<tab_item*>(button)) found.push_back(button);
        return found;
    }
    // Maps the node's lower left and upper right corners to world space, so the scale of the node
    // and its parents counts. A 100 by 40 node drawn at half size from (10, 20) gives {10, 20, 50,
    // 20}. It holds for nodes that are neither rotated nor mirrored.
    static Rect worldBox(Node* node) {
        Size s = node->getContentSize();
        Vec2 low = node->convertToWorldSpace({0, 0}), high = node->convertToWorldSpace({s.width, s.height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // Shared edges count as inside, and 0.01 absorbs float rounding: against an outer right edge
    // of 100, an inner one at 100.005 passes and one at 100.02 does not.
    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.minX() >= outer.minX() - 0.01f && inner.maxX() <= outer.maxX() + 0.01f &&
               inner.minY() >= outer.minY() - 0.01f && inner.maxY() <= outer.maxY() + 0.01f;
    }
};

TEST_P(DialogLayout, TheSettingsRowsSitInTheWellAndTheirCaptionsFit) {
    // Set before the panel is opened, so that its captions are made in the language under test.
    profile().lang = GetParam();
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    std::vector<Rect> rows;
    // Listed from top to bottom; the order check at the end of the test compares neighbours in
    // this list, so a new row belongs at its place on the panel.
    for (int tag : {SettingLayer::kMusicTag, SettingLayer::kSoundTag, SettingLayer::kLeftHandTag,
                    SettingLayer::kBulletOutlineTag, SettingLayer::kDimBackgroundTag,
                    SettingLayer::kSmoothTexturesTag}) {
        SettingItem* row = settings->getRow(tag);
        ASSERT_NE(row, nullptr) << tag;
        Rect box = worldBox(row);
        EXPECT_NEAR(box.midX(), h().winSize().width / 2, 0.01f);
        for (const Rect& other : rows)
            EXPECT_FALSE(box.intersectsRect(other)) << tag;
        // Added only after the overlap check, or the row would be found to overlap itself. As each
        // row meets all those before it, the six rows are compared in all 15 pairs.
        rows.push_back(box);
        auto* text = dynamic_cast<Label*>(row->getChildByTag(SettingItem::kTextTag));
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->getString().empty()) << tag;
        EXPECT_TRUE(inside(worldBox(text), box)) << text->getString();
    }
    // Top to bottom: music, sound, left hand, bullet outline, dimming.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i - 1].midY(), rows[i].midY()) << i;
    picture(GetParam() ? "settings-zh" : "settings-en");
}

TEST_P(DialogLayout, TheQuitQuestionAndItsTwoButtonsFitTheWellSideBySide) {
    profile().lang = GetParam();
    QiteGamePop* quit = openQuit();
    ASSERT_NE(quit, nullptr);
    // The well is taken to be whatever node holds the question, so moving the message to another
    // parent changes what the buttons are measured against.
    Node* well = quit->getMessage()->getParent();
    Rect wellBox = worldBox(well);
    Rect message = worldBox(quit->getMessage());
    EXPECT_TRUE(inside(message, wellBox));
    Rect cancel = worldBox(quit->getMenu()->getChildByTag(QiteGamePop::kCancelTag));
    Rect done = worldBox(quit->getMenu()->getChildByTag(QiteGamePop::kDoneTag));
    EXPECT_TRUE(inside(cancel, wellBox));
    EXPECT_TRUE(inside(done, wellBox));
    // Signed, so it fixes the order as well as the gap: Cancel stands on the left and Done begins
    // 12 units after its right edge.
    EXPECT_NEAR(done.minX() - cancel.maxX(), 12, 0.01f);
    EXPECT_NEAR(cancel.midY(), done.midY(), 0.01f);
    // World y grows upwards, so under means that the top of Cancel is below the bottom of the
    // question; Done is level with Cancel by the check above.
    EXPECT_LT(cancel.maxY(), message.minY()) << "the buttons stay under the question";
    picture(GetParam() ? "quit-zh" : "quit-en");
}

// The values are the profile's lang, 0 for English and 1 for Chinese as the picture names have it,
// so each layout test runs twice.
INSTANTIATE_TEST_SUITE_P(Languages, DialogLayout, testing::Values(0, 1));

}  // namespace
