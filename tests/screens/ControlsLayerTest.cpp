// The controls screen over the desktop's own keyboard bindings: reached from the settings
// panel, worked with the keys as a player without a mouse works it, its changes heard by the
// keys at once and kept in the writable directory's controls.ini.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/widgets/FocusRing.h"
#include "frame/ControlsSetup.h"
#include "frame/PlayerControls.h"
#include "host/desktop/ControlBindings.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/ControlsDesktopSetup.h"
#include "host/desktop/InputScript.h"
#include "screens/ControlsLayer.h"
#include "screens/SettingLayer.h"
#include "tests/screens/ScreenStage.h"
#include "tests/support/SmallDisk.h"

using namespace engine;

namespace {

class ControlsScreen : public ScreenStage {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        dir_ = FileUtils::instance().writableDir();
    }

    // The desktop's setup over this test's keys, saving into `dir` (empty: nowhere).
    void installHost(const std::string& dir) {
        ControlsSetup::install(std::make_unique<host::DesktopControlsSetup>(controls_, dir));
    }

    SettingLayer* openSettings() {
        SceneManager::goMenu();
        h().step();
        SceneManager::showSetting();
        h().step();
        return popUp<SettingLayer>();
    }
    ControlsLayer* openControls() {
        SettingLayer* settings = openSettings();
        EXPECT_NE(settings, nullptr);
        if (!settings) return nullptr;
        tapOn(settings->getbuttonLayer()->getChildByTag(SettingLayer::kControlsTag));
        return popUp<ControlsLayer>();
    }

    // Script lines from now on, "+N key NAME down" being N frames from now, run frame by
    // frame as a headless run runs them: the events due, the steer they hold, the frame.
    void play(const std::string& lines, int frames) {
        const uint64_t now = Director::instance().getTotalFrames();
        std::string script;
        std::istringstream in(lines);
        for (std::string line; std::getline(in, line);) {
            size_t space = line.find(' ');
            script += std::to_string(now + std::stoul(line.substr(1, space - 1))) + line.substr(space) + "\n";
        }
        host::InputScript parsed = host::parseInputScript(script);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        host::InputScriptPlayer player(parsed.events);
        for (int i = 0; i < frames; ++i) {
            player.deliver(Director::instance().getTotalFrames(), controls_);
            controls_.applySteer();
            h().step();
        }
    }
    // A key typed: down, and up a frame later.
    void type(const std::string& key) { play("+0 key " + key + " down\n+1 key " + key + " up\n", 3); }

    static Node* focused() { return FocusRing::of(*SceneManager::getBaseScene())->focused(); }
    static std::vector<int> keysOf(const host::ControlBindings& b, host::Control control) {
        std::vector<int> keys;
        for (const auto& [code, bound] : b.keys)
            if (bound == control) keys.push_back(code);
        return keys;
    }
    std::string fileText() const {
        return FileUtils::readFile(dir_ + "/" + host::kControlsFileName).value_or("");
    }

    host::ControlInput controls_;
    std::string dir_;
};

TEST_F(ControlsScreen, TheSettingsPanelOffersItOnlyWhereTheHostHasKeysToSet) {
    SettingLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getbuttonLayer()->getChildByTag(SettingLayer::kControlsTag), nullptr);

    installHost(dir_);
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    picture("settings-with-controls");
    ControlsLayer* controls = openControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->valueOf(ControlsLayer::tagOf(BindableAction::Up)), "Up, W");
    EXPECT_EQ(controls->valueOf(ControlsLayer::tagOf(BindableAction::Slow)), "Left Shift, Right Shift");
    EXPECT_EQ(controls->valueOf(ControlsLayer::tagOf(BindableAction::Pause)), "P");
    EXPECT_EQ(controls->valueOf(ControlsLayer::kDeadZoneTag), "0.25");
    EXPECT_EQ(controls->valueOf(ControlsLayer::kDragOffsetTag), LangText::LocalString("PhoneDrag"));
    EXPECT_EQ(controls->getChildByTag(ControlsLayer::kNoticeTag), nullptr) << "this run saves";
    picture("controls-screen");

    // The back key goes back to the settings panel.
    h().backKey();
    h().step();
    EXPECT_NE(popUp<SettingLayer>(), nullptr);
}

// In both languages each row's title and what it is set to stand side by side on its plate,
// a long list of keys included.
TEST_F(ControlsScreen, EveryRowsTextsFitTheirPlateInEachLanguage) {
    installHost(dir_);
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang ? "zh" : "en");
        profile().lang = lang;
        ControlsLayer* controls = openControls();
        ASSERT_NE(controls, nullptr);
        std::vector<int> tags = {ControlsLayer::kDeadZoneTag, ControlsLayer::kDragOffsetTag};
        for (BindableAction action : kBindableActions)
            tags.push_back(ControlsLayer::tagOf(action));
        tapOn(controls->getRow(ControlsLayer::tagOf(BindableAction::Boost)));  // its value: the wait
        for (int tag : tags) {
            ButtonItem* row = controls->getRow(tag);
            ASSERT_NE(row, nullptr) << tag;
            auto* title = dynamic_cast<Label*>(row->getChildByTag(ControlsLayer::kTitleTag));
            auto* value = dynamic_cast<Label*>(row->getChildByTag(ControlsLayer::kValueTag));
            ASSERT_TRUE(title && value) << tag;
            EXPECT_FALSE(title->getString().empty()) << tag;
            const float widths = title->getContentSize().width * title->getScale() +
                                 value->getContentSize().width * value->getScale();
            EXPECT_LE(widths, row->getContentSize().width - 24)
                << title->getString() << " / " << value->getString();
        }
        picture(lang ? "controls-zh" : "controls-en");
        type("Escape");
        h().backKey();
        h().step();
    }
}

// Worked with the keys alone: the focus goes down to Move Down, Return waits for a key, K
// becomes Move Down's key. From then on K steps the focus and steers, the arrow no longer
// does, and the file says so.
TEST_F(ControlsScreen, AKeyBoundThroughTheScreenFiresAtOnceAndTheOldOneNoLonger) {
    installHost(dir_);
    ControlsLayer* controls = openControls();
    ASSERT_NE(controls, nullptr);
    ButtonItem* moveDown = controls->getRow(ControlsLayer::tagOf(BindableAction::Down));
    for (int presses = 0; focused() != moveDown && presses < 20; ++presses)
        type("Down");
    ASSERT_EQ(focused(), moveDown);
    type("Return");
    ASSERT_TRUE(controls->isListening());
    EXPECT_EQ(controls->valueOf(moveDown->getTag()), LangText::LocalString("PressAKey"));
    type("K");
    EXPECT_FALSE(controls->isListening());
    EXPECT_EQ(controls->valueOf(moveDown->getTag()), "K");
    EXPECT_EQ(focused(), moveDown) << "the caught key acts nowhere";

    type("Down");
    EXPECT_EQ(focused(), moveDown) << "the old key still moves the focus";
    play("+0 key Down down\n", 2);
    EXPECT_EQ(PlayerControls::shared().steer(), (Vec2{0, 0}));
    play("+0 key Down up\n+0 key K down\n", 2);
    EXPECT_EQ(PlayerControls::shared().steer(), (Vec2{0, -1}));
    EXPECT_NE(focused(), moveDown) << "K did not step the focus";
    play("+0 key K up\n", 2);

    host::ControlBindings saved = host::loadControls(dir_);
    EXPECT_EQ(keysOf(saved, host::Control::Down), (std::vector<int>{static_cast<int>('k')}));
    EXPECT_EQ(keysOf(saved, host::Control::Up), keysOf(host::ControlBindings::defaults(), host::Control::Up));
}

// Esc (or the back key) while the screen waits gives up the wait and binds nothing; once
// nothing is awaited the back key leaves.
TEST_F(ControlsScreen, EscapeCancelsTheWaitForAKey) {
    installHost(dir_);
    ControlsLayer* controls = openControls();
    ASSERT_NE(controls, nullptr);
    const int bomb = ControlsLayer::tagOf(BindableAction::Bomb);
    tapOn(controls->getRow(bomb));
    ASSERT_TRUE(controls->isListening());
    type("Escape");
    EXPECT_FALSE(controls->isListening());
    EXPECT_EQ(controls->valueOf(bomb), "1, Z");
    EXPECT_EQ(popUp<ControlsLayer>(), controls) << "the Esc that cancels is no back key";
    EXPECT_FALSE(FileUtils::isFile(dir_ + "/" + host::kControlsFileName)) << "nothing changed, nothing saved";

    tapOn(controls->getRow(bomb));
    h().backKey();
    h().step();
    EXPECT_FALSE(controls->isListening());
    type("X");  // acts as it always did: no binding changes
    EXPECT_EQ(controls->valueOf(bomb), "1, Z");
    type("Escape");
    EXPECT_NE(popUp<SettingLayer>(), nullptr);
}

TEST_F(ControlsScreen, TheStepsGoRoundAndDefaultsBringBackTheShippedControls) {
    installHost(dir_);
    ControlsLayer* controls = openControls();
    ASSERT_NE(controls, nullptr);
    for (const char* zone : {"0.30", "0.40", "0.50", "0.10", "0.15"}) {
        tapOn(controls->getRow(ControlsLayer::kDeadZoneTag));
        EXPECT_EQ(controls->valueOf(ControlsLayer::kDeadZoneTag), zone);
    }
    for (const char* offset : {"0, 20", "0, 40", "0, 60", "0, 80", "phone", "0, 20"}) {
        tapOn(controls->getRow(ControlsLayer::kDragOffsetTag));
        const std::string expected =
            std::string(offset) == "phone" ? LangText::LocalString("PhoneDrag") : offset;
        EXPECT_EQ(controls->valueOf(ControlsLayer::kDragOffsetTag), expected);
    }
    host::ControlBindings saved = host::loadControls(dir_);
    EXPECT_FLOAT_EQ(saved.deadZone, 0.15f);
    EXPECT_EQ(saved.dragOffset, (std::optional<Vec2>{Vec2{0, 20}}));
    EXPECT_EQ(controls_.bindings().dragOffset, saved.dragOffset) << "in use at once";

    tapOn(controls->getRow(ControlsLayer::tagOf(BindableAction::Magnet)));
    type("M");
    EXPECT_EQ(controls->valueOf(ControlsLayer::tagOf(BindableAction::Magnet)), "M");
    tapOn(controls->getRow(ControlsLayer::kDefaultsTag));
    EXPECT_EQ(controls->valueOf(ControlsLayer::tagOf(BindableAction::Magnet)), "3, C");
    EXPECT_EQ(controls->valueOf(ControlsLayer::kDeadZoneTag), "0.25");
    saved = host::loadControls(dir_);
    EXPECT_EQ(keysOf(saved, host::Control::Magnet),
              keysOf(host::ControlBindings::defaults(), host::Control::Magnet));
    EXPECT_FALSE(saved.dragOffset.has_value());
}

// A file that cannot be written is left as it was; the changes hold for the run, and the
// screen says once that they are not kept.
TEST_F(ControlsScreen, AFailedSaveKeepsTheOldFileAndSaysSoOnce) {
    SmallDisk disk(dir_ + "/small", 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const std::string old = "# mine\n[keys]\nbomb = B\n[pad]\nbomb = x\n";
    std::ofstream(disk / host::kControlsFileName) << old;
    ASSERT_TRUE(disk.fill());
    installHost(dir_ + "/small");
    ControlsLayer* controls = openControls();
    ASSERT_NE(controls, nullptr);
    tapOn(controls->getRow(ControlsLayer::tagOf(BindableAction::Left)));
    type("J");
    tapOn(controls->getRow(ControlsLayer::kDeadZoneTag));
    EXPECT_EQ(FileUtils::readFile(disk / host::kControlsFileName).value_or(""), old);
    EXPECT_EQ(tips(), said("ControlsSaveFailed"));
    play("+0 key J down\n", 2);
    EXPECT_EQ(PlayerControls::shared().steer(), (Vec2{-1, 0}));
    play("+0 key J up\n", 1);
}

TEST_F(ControlsScreen, ARunThatSavesNothingSaysSoAndStillTakesTheChanges) {
    installHost("");
    ControlsLayer* controls = openControls();
    ASSERT_NE(controls, nullptr);
    auto* notice = dynamic_cast<Label*>(controls->getChildByTag(ControlsLayer::kNoticeTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), LangText::LocalString("ControlsNotSaved"));
    picture("controls-not-saved");
    // Under the rows and Defaults, not over them; inside the panel.
    ButtonItem* defaults = controls->getRow(ControlsLayer::kDefaultsTag);
    ASSERT_NE(defaults, nullptr);
    EXPECT_LT(notice->getBoundingBox().maxY(), defaults->getBoundingBox().minY());
    tapOn(controls->getRow(ControlsLayer::tagOf(BindableAction::Right)));
    type("L");
    EXPECT_EQ(controls->valueOf(ControlsLayer::tagOf(BindableAction::Right)), "L");
    EXPECT_TRUE(tips().empty()) << "said already, under the rows";
    EXPECT_FALSE(FileUtils::isFile(dir_ + "/" + host::kControlsFileName));
}

}  // namespace
