/*
 * Opens the records pop-up over a bare scene and checks its rows, selection, closing and drawing.
 * Scores have to be stored before open(), which shows the pop-up through SceneManager, finds it in
 * the scene's pop-up layer and runs one frame. Rows are then reached by index through the table
 * view, which has a cell only for rows in sight, so the selection test also reads the list of
 * records behind the rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/QoUserAppInfo.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/NumberLabel.h"
#include "frame/BaseScene.h"
#include "frame/HostBridge.h"
#include "frame/SceneManager.h"
#include "game/GameScreens.h"
#include "screens/RecordItem.h"
#include "screens/RecordLayer.h"
#include "tests/support/game/UiStage.h"

using namespace engine;

namespace {

// The records pop-up over a game scene, opened the way the menus and the battle open it.
class Records : public UiStage {
protected:
    void SetUp() override {
        UiStage::SetUp();
        registerGameScreens();
        scene = BaseScene::create();
        h().run(scene);
    }
    // Registrations go through a static call and do not belong to the fixture, so the Record
    // screen is taken back here, before the stage itself is torn down.
    void TearDown() override {
        SceneManager::registerScreen(Screen::Record, nullptr);
        UiStage::TearDown();
    }
    // Sets no date, so a test that checks one has to read it from the stored list.
    static void insert(int difficulty, int score) {
        UserScores* record = UserScores::create();
        record->setNanDu(difficulty);
        record->setiScores(score);
        MyDateabase::inserScores(record);
    }
    RecordLayer* open() {
        SceneManager::showRecord();
        const auto& shown = scene->getpopLayer()->getChildren();
        // An empty pop-up layer gives null here instead of calling front() on an empty list.
        RecordLayer* records = shown.empty() ? nullptr : dynamic_cast<RecordLayer*>(shown.front());
        EXPECT_NE(records, nullptr);
        h().step();
        return records;
    }
    // Null when the row is scrolled out of sight, so callers check the result wherever that can
    // happen.
    static record_item* row(RecordLayer* records, int index) {
        TableViewCell* cell = records->gettableView()->cellAtIndex(index);
        return cell ? dynamic_cast<record_item*>(cell->getChildByTag(RecordLayer::kRowTag)) : nullptr;
    }
    // Some texts are a Label and others a NumberLabel. The second cast is unchecked, so the tag
    // must belong to one of these two kinds.
    static std::string text(Node* row, int tag) {
        if (auto* label = dynamic_cast<Label*>(row->getChildByTag(tag))) return label->getString();
        return static_cast<NumberLabel*>(row->getChildByTag(tag))->getString();
    }
    static bool highlighted(record_item* item) {
        return item->isFrameDisplayed(
            SpriteFrameCache::instance().getSpriteFrameByName("table_item_bg_blue.png"));
    }
    // Taps the middle of the cell: for a cell of 400 by 80 that is (200, 40) in its own
    // coordinates, converted to the screen. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void tapRow(RecordLayer* records, int index) {
        TableViewCell* cell = records->gettableView()->cellAtIndex(index);
        ASSERT_NE(cell, nullptr) << "row " << index << " is out of sight";
        Size s = cell->getContentSize();
        h().tap(cell->convertToWorldSpace({s.width / 2, s.height / 2}));
    }

    BaseScene* scene = nullptr;
};

TEST_F(Records, ShowTheBookOfTheSeriesBeingPlayed) {
    insert(1, 1500);
    insert(1, 700);
    // Higher than both other scores, so it would take first place if the books were mixed.
    insert(0, 99999);  // another series' book
    // Set before open(); it matches the difficulty given to the first two scores.
    QoUserAppInfo::ShareUserAppInfo()->nowSeries = 1;
    RecordLayer* records = open();
    ASSERT_NE(records, nullptr);
    // Nine places are expected though only two scores are stored; the remaining ones are empty
    // records.
    ASSERT_EQ(records->getscoresList().size(), 9u);
    EXPECT_EQ(records->gettableView()->getCellCount(), 9);

    record_item* best = row(records, 0);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(text(best, record_item::kScoreTag), "1500");
    EXPECT_EQ(text(best, record_item::kScoreShadowTag), "1500");
    EXPECT_EQ(text(best, record_item::kPlaceTag), "1");
    EXPECT_EQ(text(best, record_item::kDateTag), MyDateabase::getScoresList(1)[0]->getdate());
    EXPECT_EQ(best->getChildByTag(record_item::kPlaceTag)->getColor(), (Color3B{205, 60, 45}));
    EXPECT_EQ(row(records, 1)->getChildByTag(record_item::kPlaceTag)->getColor(), (Color3B{253, 163, 54}));
    // Empty places show only their number; the third is still yellow, the fourth white.
    for (int i : {2, 3}) {
        record_item* empty = row(records, i);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(text(empty, record_item::kScoreTag), "");
        EXPECT_EQ(text(empty, record_item::kDateTag), "");
        EXPECT_EQ(text(empty, record_item::kPlaceTag), std::to_string(i + 1));
    }
    EXPECT_EQ(row(records, 2)->getChildByTag(record_item::kPlaceTag)->getColor(), (Color3B{255, 234, 0}));
    EXPECT_EQ(row(records, 3)->getChildByTag(record_item::kPlaceTag)->getColor(), (Color3B{255, 255, 255}));
}

TEST_F(Records, TouchingRowThreeThenRowFiveHighlightsOnlyRowFive) {
    // No scores are stored, so this also shows that empty places can be selected.
    RecordLayer* records = open();
    ASSERT_NE(records, nullptr);
    tapRow(records, 3);
    EXPECT_TRUE(highlighted(row(records, 3)));
    tapRow(records, 5);
    EXPECT_EQ(records->getselectedIndex(), 5);
    for (int i = 0; i < 9; ++i) {
        // Null for a row out of sight. The highlight is checked only on visible rows, while the
        // selected flag is checked on all nine records.
        record_item* shown = row(records, i);
        if (shown) {
            EXPECT_EQ(highlighted(shown), i == 5) << "row " << i;
        }
        EXPECT_EQ(records->getscoresList()[static_cast<size_t>(i)]->getSelected(), i == 5) << "record " << i;
    }
}

TEST_F(Records, ASelectionMadeWhileTheOldRowIsOutOfSightRedrawsOnlyRowsInSight) {
    RecordLayer* records = open();
    ASSERT_NE(records, nullptr);
    TableView* table = records->gettableView();
    tapRow(records, 0);
    table->setContentOffset(table->maxContainerOffset());  // the end of the list (row 0 is at the top)
    h().step();
    // Makes sure the old row really has no cell when the new selection is made; otherwise the test
    // would not cover that case.
    ASSERT_EQ(table->cellAtIndex(0), nullptr);
    tapRow(records, 8);
    EXPECT_EQ(records->getselectedIndex(), 8);
    EXPECT_TRUE(highlighted(row(records, 8)));
    table->setContentOffset(table->minContainerOffset());  // back to the start
    h().step();
    // Row 0 is shown again here and must follow its record, which is no longer selected, rather
    // than the look it had before scrolling.
    ASSERT_NE(row(records, 0), nullptr);
    EXPECT_FALSE(highlighted(row(records, 0)));
}

TEST_F(Records, TheCloseButtonAndTheBackKeyCloseThePopUp) {
    RecordLayer* records = open();
    ASSERT_NE(records, nullptr);
    Node* close = records->getbuttonLayer()->getChildByTag(RecordLayer::kCloseTag);
    ASSERT_NE(close, nullptr);
    // The box is in the coordinates of the button's parent, so its centre is converted through the
    // parent before the tap.
    Rect r = close->getBoundingBox();
    EXPECT_LE(r.origin.x + r.size.width, h().winSize().width);
    h().tap(close->getParent()->convertToWorldSpace({r.midX(), r.midY()}));
    h().step();
    EXPECT_FALSE(scene->hasPopUp());
    const auto& calls = host().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "fnSetHideAd"), calls.end());

    // Opened a second time, because the tap above has already closed the first pop-up.
    ASSERT_NE(open(), nullptr);
    h().backKey();
    h().step();
    EXPECT_FALSE(scene->hasPopUp());
}

// Over the title screen the pop-up hides what is under its panel, as the other pop-ups do:
// the same panel over a white and over a black screen is the same picture.
TEST_F(Records, ThePanelHidesWhatIsUnderIt) {
    auto renderer = std::make_unique<OffscreenRenderer>(720, 1280);
    // Kept for reading pixels after ownership has moved to the director.
    OffscreenRenderer* picture = renderer.get();
    h().director().setRenderer(std::move(renderer));
    ColorLayer* under = ColorLayer::create({255, 255, 255, 255});
    // Lies in the main layer, beneath the pop-up, and is the only thing changed between the two
    // pictures.
    scene->getmainLayer()->addChild(under);
    RecordLayer* records = open();
    ASSERT_NE(records, nullptr);

    // The panel's rectangle in frame pixels, its rounded corners left out.
    const Size win = h().winSize();
    // Picture pixels per design point: a window 360 points wide gives 2.
    const float scale = 720 / win.width;
    const float A = static_cast<float>(SceneManager::fnGetAdHeight());
    // Margins of 14 at the sides, 40 below and 40 + A above, then 12 more on every side for the
    // corners. For a 360 by 640 window with A = 50 this starts at (26, 52) and measures 308 by
    // 486.
    const Rect panel{14 + 12, 40 + 12, win.width - 28 - 24, win.height - 80 - A - 24};
    // Samples every third point both ways. Design y runs upwards and picture rows run downwards,
    // hence win.height - y: with height 640 and scale 2, y = 52 reads row 1176.
    auto pixels = [&] {
        std::vector<Color4B> seen;
        for (float y = panel.origin.y; y < panel.origin.y + panel.size.height; y += 3)
            for (float x = panel.origin.x; x < panel.origin.x + panel.size.width; x += 3)
                seen.push_back(picture->pixelAt(static_cast<int>(x * scale),
                                                static_cast<int>((win.height - y) * scale)));
        return seen;
    };
    h().step();
    const std::vector<Color4B> overWhite = pixels();
    under->setColor({0, 0, 0});
    h().step();
    const std::vector<Color4B> overBlack = pixels();
    // The loop below reads both lists with one index, so they must be equally long.
    ASSERT_EQ(overWhite.size(), overBlack.size());
    size_t differing = 0;
    for (size_t i = 0; i < overWhite.size(); ++i)
        differing += !(overWhite[i] == overBlack[i]);
    EXPECT_EQ(differing, 0u) << "of " << overWhite.size() << " pixels";
}

}  // namespace
