/*
 * Builds the ready-made buttons with their own create() and checks what they show straight away
 * and after their setters run. Inner labels and icons are found by tag and cast to their type, and
 * pictures are compared by frame name through the shared SpriteFrameCache. The buttons are not
 * added to the stage, and no test here steps the clock.
 */
#include <gtest/gtest.h>

#include "kit/ReadyButtons.h"
#include "tests/support/game/UiStage.h"

using namespace engine;

namespace {

class ReadyButtons : public UiStage {
protected:
    // A null sprite counts as not showing the frame, so a failed dynamic_cast becomes a failed
    // expectation here.
    static bool shows(Sprite* sprite, const char* frame) {
        return sprite && sprite->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName(frame));
    }
};

TEST_F(ReadyButtons, EachSitsOnItsPlateWithItsPressStyle) {
    struct Made {
        ButtonItem* button;
        const char* plate;
        int style;
    };
    const Made made[] = {{add_button::create(), "common_btn_02.png", 1},
                         {back_button::create(), "common_btn_04.png", 1},
                         {home_button::create(), "common_btn_04.png", 1},
                         {play_button::create(), "common_btn_03.png", 1},
                         {upgrade_button::create(), "common_btn_07.png", 1},
                         {tab_item::create(), "tab_bg.png", 5},
                         {SettingItem::create(), "table_item_bg_normal.png", 0}};
    for (const Made& m : made) {
        // The lines below dereference the button, so a null one has to end the test here.
        ASSERT_NE(m.button, nullptr) << m.plate;
        EXPECT_TRUE(shows(m.button, m.plate)) << m.plate;
        EXPECT_EQ(m.button->getpressStyle(), m.style) << m.plate;
        EXPECT_GT(m.button->getChildrenCount(), 0u) << m.plate;
    }
}

TEST_F(ReadyButtons, ThePricePlateShowsItsCurrencyAndText) {
    upgrade_button* price = upgrade_button::create();
    ASSERT_NE(price, nullptr);
    auto* icon = dynamic_cast<Sprite*>(price->getChildByTag(upgrade_button::kIconTag));
    EXPECT_TRUE(shows(icon, "Coins.png"));
    EXPECT_EQ(icon->getPosition(), (Vec2{22, 24}));
    // The first argument picks the currency, 1 for gems and 0 for coins. The icon pointer from
    // above is used again, so setData has to change the frame of that same child and not put a new
    // one in its place.
    price->setData(1, "10");
    EXPECT_TRUE(shows(icon, "Gems.png"));
    for (int tag : {upgrade_button::kShadowTag, upgrade_button::kTextTag})
        EXPECT_EQ(dynamic_cast<Label*>(price->getChildByTag(tag))->getString(), "10");
    price->setData(0, "300");
    EXPECT_TRUE(shows(icon, "Coins.png"));
}

TEST_F(ReadyButtons, ATabShowsItsLocalizedTitleAndWhetherItIsSelected) {
    tab_item* tab = tab_item::create();
    ASSERT_NE(tab, nullptr);
    tab->setData("Top Scores", true);
    EXPECT_TRUE(shows(tab, "tab_bg_selected.png"));
    EXPECT_EQ(dynamic_cast<Label*>(tab->getChildByTag(tab_item::kTextTag))->getString(), "Top Scores");
    EXPECT_EQ(dynamic_cast<Label*>(tab->getChildByTag(tab_item::kShadowTag))->getString(), "Top Scores");
    tab->setSelected(false);
    EXPECT_TRUE(shows(tab, "tab_bg.png"));
}

TEST_F(ReadyButtons, ASettingRowTicksItsBox) {
    SettingItem* row = SettingItem::create();
    ASSERT_NE(row, nullptr);
    auto* box = dynamic_cast<Sprite*>(row->getChildByTag(SettingItem::kCheckTag));
    EXPECT_TRUE(shows(box, "check_off.png"));
    // The box sits 30 points in from the row's right edge: in a row 300 wide, at x = 270.
    EXPECT_EQ(box->getPosition(), (Vec2{row->getContentSize().width - 30, 20}));
    row->setData(true);
    EXPECT_TRUE(shows(box, "check_on.png"));
    row->setTitle("Music");
    EXPECT_EQ(dynamic_cast<Label*>(row->getChildByTag(SettingItem::kTextTag))->getString(), "Music");
}

}  // namespace
