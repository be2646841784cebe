/*
 * Puts menu widgets on a scene and saves two pictures of them. On the way it checks that the
 * widgets of the first test lie inside the window, that a touched button counts as held, and that
 * the records pop-up opens and fills. The fixture supplies the scene and its backdrop; one test
 * adds widgets through place(), the other opens a pop-up while a clock of its own is in force.
 * Both run a frame between the last touch and shoot().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/MyDateabase.h"
#include "data/QoUserAppInfo.h"
#include "data/WallClock.h"
#include "frame/BaseScene.h"
#include "frame/SceneManager.h"
#include "game/GameScreens.h"
#include "kit/BuildButtonItem.h"
#include "kit/ButtonLayer.h"
#include "kit/CurrencyCounters.h"
#include "kit/ReadyButtons.h"
#include "screens/RecordLayer.h"
#include "tests/support/game/UiStage.h"

using namespace engine;

namespace {

// The widgets on a menu screen's night blue, in pictures among the build's screens for a person to
// look at: every button of the family with its counters, and the records pop-up.
class UiShowcase : public UiStage {
protected:
    // The base SetUp comes first: it creates the harness behind h() and loads the common frames.
    // The scene it leaves running gives way to the BaseScene made here.
    void SetUp() override {
        UiStage::SetUp();
        std::filesystem::create_directories(ZEPHRAK_SCREENS_DIR);
        scene = BaseScene::create();
        h().run(scene);
        // A plain night blue: the offscreen renderer draws a quad as large as the screen
        // (the menus' own backdrop) with the wrong part of its page.
        scene->getmainLayer()->addChild(ColorLayer::create({16, 26, 54, 255}));
    }
    void TearDown() override {
        // The clock source refers to a local of the test body, which is gone by now, so it is
        // dropped before the base TearDown runs more game code.
        WallClock::setSource(nullptr);
        SceneManager::registerScreen(Screen::Record, nullptr);
        UiStage::TearDown();
    }
    bool shoot(const std::string& name) {
        return h().screenshot(std::string(ZEPHRAK_SCREENS_DIR) + "/" + name);
    }

    // Adds a widget to the layer and says whether it is whole on screen.
    template <typename T>
    T* place(Node* layer, T* widget, Vec2 at) {
        EXPECT_NE(widget, nullptr);
        widget->setPosition(at);
        layer->addChild(widget);
        // The box is compared with the window without any conversion, so the layer has to sit at
        // the window's origin. It is measured before the caller's setData or setTitle.
        Rect r = widget->getBoundingBox();
        Size win = h().winSize();
        EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= win.width &&
                    r.origin.y + r.size.height <= win.height)
            << "off screen at " << at.x << ", " << at.y;
        return widget;
    }

    BaseScene* scene = nullptr;
};

TEST_F(UiShowcase, TheButtonFamily) {
    ButtonLayer* layer = ButtonLayer::create();
    scene->getmainLayer()->addChild(layer);
    const float W = h().winSize().width, H = h().winSize().height;

    place(scene->getmainLayer(), coins::create(), {70, H - 30});
    place(scene->getmainLayer(), gems::create(), {200, H - 30});
    place(layer, add_button::create(), {290, H - 30});

    place(layer, back_button::create(), {40, H - 90});
    place(layer, home_button::create(), {100, H - 90});
    tab_item* tab = place(layer, tab_item::create(), {190, H - 90});
    tab->setData("Top Scores", true);
    tab_item* other = place(layer, tab_item::create(), {270, H - 90});
    other->setData("Setting", false);

    place(layer, play_button::create(), {W / 2, H - 160});
    upgrade_button* gemPrice = place(layer, upgrade_button::create(), {90, H - 220});
    gemPrice->setData(1, "10");
    upgrade_button* coinPrice = place(layer, upgrade_button::create(), {230, H - 220});
    coinPrice->setData(0, "1200");

    SettingItem* music = place(layer, SettingItem::create(), {W / 2, H - 280});
    music->setTitle("Music");
    music->setData(true);
    SettingItem* left = place(layer, SettingItem::create(), {W / 2, H - 325});
    left->setTitle("Left-handed");

    place(layer, global::BuildButtonItem("common_btn_07.png", "Back", 16), {90, H - 390});
    ButtonItem* pressed =
        place(layer, global::BuildButtonItem("common_btn_03.png", "Next Level", 16), {230, H - 390});
    ButtonItem* greyed =
        place(layer, global::BuildButtonItem("common_btn_03.png", "Relive", 16), {230, H - 450});
    greyed->setClicked(false);
    place(layer, ButtonItem::createItem("btn_cancel.png", ButtonItem::kStyleShrink), {90, H - 450});

    h().touchBegin(pressed->getPosition());  // one button held down, to show the press
    h().step();
    EXPECT_TRUE(pressed->isHeld());
    EXPECT_TRUE(shoot("ui-buttons.png"));
    // Cancelled rather than ended, so the press is not completed as a tap; it comes after the
    // picture, which needs the button still down.
    h().touchCancel(pressed->getPosition());
}

TEST_F(UiShowcase, TheRecordsPopUp) {
    // A fixed start keeps the picture independent of the day it is taken. The source captures the
    // variable by reference, so the additions below move the game's clock.
    std::time_t clock = 1394215509;
    WallClock::setSource([&clock] { return clock; });
    for (int score : {15230, 9870, 4410, 2200, 760}) {
        UserScores* record = UserScores::create();
        record->setNanDu(0);
        record->setiScores(score);
        MyDateabase::inserScores(record);
        // Moves on 262871 seconds, which is 3 days, 1 hour, 1 minute and 11 seconds, so both the
        // day and the time of day change between records.
        clock += 86400 * 3 + 3671;
    }
    // Fills the screen table, which showRecord needs to find the pop-up.
    registerGameScreens();
    SceneManager::showRecord();
    ASSERT_TRUE(scene->hasPopUp());
    auto* records = dynamic_cast<RecordLayer*>(scene->getpopLayer()->getChildren().front());
    ASSERT_NE(records, nullptr);
    h().step();
    Size s = records->gettableView()->cellAtIndex(1)->getContentSize();
    // The tap takes a point on the stage, so the middle of the cell is converted from the cell's
    // own space.
    h().tap(records->gettableView()->cellAtIndex(1)->convertToWorldSpace({s.width / 2, s.height / 2}));
    h().step();
    // Only five records were stored, so seven cells means the table shows more than one row for
    // each record after the tap.
    EXPECT_GE(records->gettableView()->getVisibleCells().size(), 7u);
    EXPECT_TRUE(shoot("ui-records.png"));
}

}  // namespace
