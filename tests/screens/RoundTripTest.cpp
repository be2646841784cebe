// Screens are made afresh on every visit: going round them must not leave anything behind.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "screens/CharacterLayer.h"
#include "screens/LevelsLayer.h"
#include "screens/MenuLayer.h"
#include "screens/StoreLayer.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

class RoundTrips : public ScreenStage {
protected:
    // Main menu -> craft -> level -> store -> main menu, each by its own button.
    void roundTrip() {
        MenuLayer* menu = screen<MenuLayer>();
        ASSERT_NE(menu, nullptr);
        tapOn(menu->getChildByTag(MenuLayer::kUpperButtonsTag)->getChildByTag(MenuLayer::kPlayTag));
        CharacterLayer* crafts = screen<CharacterLayer>();
        ASSERT_NE(crafts, nullptr);
        tapOn(crafts->getbuttonLayer()->getChildByTag(CharacterLayer::kPlayTag));
        LevelsLayer* levels = screen<LevelsLayer>();
        ASSERT_NE(levels, nullptr);
        tapOn(levels->getbuttonLayer()->getChildByTag(LevelsLayer::kPlayTag));
        StoreLayer* store = screen<StoreLayer>();
        ASSERT_NE(store, nullptr);
        tapOn(store->getbuttonLayer()->getChildByTag(StoreLayer::kHomeTag));
        // The screens left behind go at the end of the frame.
        h().step(2);
    }
    static long live() {
        AutoreleasePool::instance().drain();
        return Ref::liveCount();
    }
};

TEST_F(RoundTrips, AHundredRoundsThroughTheScreensLeaveNothingBehind) {
    profile().status = true;  // every counter and shop button on the screens
    SceneManager::goMenu();
    h().stepSeconds(1);
    roundTrip();  // the first visit loads what stays for good: pages, fonts, tables
    const long afterFirst = live();
    for (int trip = 2; trip <= 10; ++trip)
        roundTrip();
    const long afterTen = live();
    for (int trip = 11; trip <= 100; ++trip)
        roundTrip();
    const long afterHundred = live();
    std::printf("engine objects alive after round 1: %ld, 10: %ld, 100: %ld\n", afterFirst, afterTen,
                afterHundred);
    EXPECT_EQ(afterTen, afterFirst);
    EXPECT_EQ(afterHundred, afterFirst);
    EXPECT_NE(screen<MenuLayer>(), nullptr);
}

}  // namespace
