/*
 * Drives the level select screen with taps and keys and checks it against the player's profile, in
 * which Series and level say how far the player has come and nowSeries and nowlevel what is
 * chosen. Most tests set the profile first and then call open(), because opening picks the tab,
 * the highlight and the open rows from it. A profile changed while the screen is up shows once a
 * series is loaded again, so those tests tap another tab and come back. What must outlast the
 * visit is read again after restart(). Two tests also look at the drawn picture, not just at the
 * nodes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "engine/assets/FileUtils.h"
#include "screens/LevelsItem.h"
#include "screens/LevelsLayer.h"
#include "screens/LoadGameLayer.h"
#include "screens/StoreLayer.h"
#include "tests/screens/ScreenPicture.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

class LevelSelect : public ScreenStage {
protected:
    // Goes through SceneManager as the game does and steps one frame before looking for the layer.
    // The check is an EXPECT since gtest's ASSERT macros need a void function, so a null layer
    // still reaches the caller.
    LevelsLayer* open() {
        SceneManager::goLevles();
        h().step();
        LevelsLayer* levels = screen<LevelsLayer>();
        EXPECT_NE(levels, nullptr);
        return levels;
    }
    // Null when the table has no cell at that index or the cell holds no levels_item under the row
    // tag.
    static levels_item* row(LevelsLayer* levels, int index) {
        TableViewCell* cell = levels->gettableView()->cellAtIndex(index);
        return cell ? dynamic_cast<levels_item*>(cell->getChildByTag(LevelsLayer::kRowTag)) : nullptr;
    }
    // A tag with no Label under it reads as an empty string; the node itself must not be null.
    static std::string text(Node* node, int tag) {
        auto* label = dynamic_cast<Label*>(node->getChildByTag(tag));
        return label ? label->getString() : "";
    }
    void tapTab(LevelsLayer* levels, int series) { tapOn(levels->tab(series)); }
    void tapButton(LevelsLayer* levels, int tag) { tapOn(levels->getbuttonLayer()->getChildByTag(tag)); }
    // The rows of the shown series that a tap can choose.
    std::vector<int> choosableRows(LevelsLayer* levels) {
        // The choice is set to -1 before each tap, so a row counts when its own tap wrote its
        // index, even if it was the chosen one already. With Series 1 and level 1, series 1 gives
        // {0, 1}: rows 2 to 4 leave the -1 in place. That -1 also stays in the profile after a
        // locked last row.
        std::vector<int> rows;
        for (int i = 0; i < static_cast<int>(levels->getlevels().size()); ++i) {
            profile().nowlevel = -1;
            tapRow(levels->gettableView(), i);
            if (profile().nowlevel == i) rows.push_back(i);
        }
        return rows;
    }
};

TEST_F(LevelSelect, AFreshPlayerSeesTheFirstSeriesWithOnlyItsFirstLevelOpen) {
    LevelsLayer* levels = open();
    ASSERT_NE(levels, nullptr);
    EXPECT_TRUE(levels->tab(0)->isSelected());
    EXPECT_FALSE(levels->tab(1)->isSelected());
    EXPECT_FALSE(levels->tab(2)->isSelected());
    // Fatal, because the loop below reads rows up to index 4.
    ASSERT_EQ(levels->gettableView()->getCellCount(), 5);

    levels_item* first = row(levels, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(showsFrame(first, "table_item_bg_blue.png"));
    EXPECT_EQ(first->getChildByTag(levels_item::kTitleTag)->getColor(), (Color3B{255, 234, 0}));
    EXPECT_EQ(first->getChildByTag(levels_item::kNumberTag)->getColor(), (Color3B{255, 234, 0}));
    EXPECT_TRUE(showsFrame(first->getChildByTag(levels_item::kGoTag), "icon-go.png"));
    EXPECT_EQ(text(first, levels_item::kTitleTag), levels->getlevels()[0]->getTitle_en());
    for (int i = 1; i < 5; ++i) {
        levels_item* locked = row(levels, i);
        ASSERT_NE(locked, nullptr);
        EXPECT_TRUE(showsFrame(locked, "table_item_bg_normal.png")) << i;
        EXPECT_EQ(locked->getChildByTag(levels_item::kTitleTag)->getColor(), (Color3B{186, 244, 254})) << i;
        EXPECT_TRUE(showsFrame(locked->getChildByTag(levels_item::kGoTag), "icon-go-disable.png")) << i;
    }

    // The count so far is kept and compared, so sounds played before the tap do not matter.
    const int clicks = timesPlayed("ef_click");
    tapRow(levels->gettableView(), 2);
    EXPECT_EQ(profile().nowlevel, 0) << "a locked level cannot be chosen";
    EXPECT_EQ(timesPlayed("ef_click"), clicks) << "nor does it sound";
    EXPECT_TRUE(showsFrame(row(levels, 0), "table_item_bg_blue.png"));
}

TEST_F(LevelSelect, ChoosingAnOpenLevelMovesTheHighlightAndIsSavedAtOnce) {
    // Opens rows 0 to 3, which makes the row tapped below the last open one; row 0 is the one
    // highlighted until then.
    profile().level = 3;
    LevelsLayer* levels = open();
    tapRow(levels->gettableView(), 3);
    EXPECT_EQ(levels->getselectedIndex(), 3);
    EXPECT_TRUE(showsFrame(row(levels, 3), "table_item_bg_blue.png"));
    EXPECT_TRUE(showsFrame(row(levels, 0), "table_item_bg_normal.png"));
    EXPECT_EQ(timesPlayed("ef_click"), 1);
    // Nothing was saved by hand since the tap, so a 3 read after the restart must have been stored
    // by the tap itself.
    restart();
    EXPECT_EQ(profile().nowlevel, 3);
}

// Which rows a tap can choose, series by series, for how far the player has come.
struct UnlockCase {
    // Series is the furthest series reached and level the last open row in it; the series before
    // it are open to the end.
    int Series, level;
    // Indexed by series; an empty list stands for a locked one.
    std::vector<int> choosable[3];
};

TEST_F(LevelSelect, OnlyUnlockedLevelsCanBeChosenInEverySeries) {
    // Taking {1, 1}: series 0 lies before the one reached and has its five rows open, series 1
    // opens rows 0 and 1, and series 2 gives nothing.
    const UnlockCase cases[] = {
        {0, 0, {{0}, {}, {}}},
        {0, 4, {{0, 1, 2, 3, 4}, {}, {}}},
        {1, 4, {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {}}},
        {1, 1, {{0, 1, 2, 3, 4}, {0, 1}, {}}},
        {2, 2, {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2}}},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE("Series " + std::to_string(c.Series) + " level " + std::to_string(c.level));
        profile().Series = c.Series;
        profile().level = c.level;
        // The tabs tapped in the case before have moved this on to an open series, so it is put
        // back for each case to begin on the first tab.
        profile().nowSeries = 0;
        LevelsLayer* levels = open();
        for (int series = 0; series < 3; ++series) {
            tapTab(levels, series);
            EXPECT_EQ(levels->getshownSeries(), series);
            EXPECT_EQ(choosableRows(levels), c.choosable[series]) << "series " << series;
        }
    }
}

TEST_F(LevelSelect, ATabShowsItsSeriesAndAnOpenOneBecomesTheSeriesPlayed) {
    profile().Series = 1;
    profile().level = 2;
    LevelsLayer* levels = open();
    // Copied before the tab is tapped, because row 0 shows another series' title afterwards.
    const std::string firstOfSeries0 = text(row(levels, 0), levels_item::kTitleTag);

    tapTab(levels, 1);
    EXPECT_TRUE(levels->tab(1)->isSelected());
    EXPECT_FALSE(levels->tab(0)->isSelected());
    const std::string firstOfSeries1 = text(row(levels, 0), levels_item::kTitleTag);
    EXPECT_NE(firstOfSeries1, firstOfSeries0) << "the list was loaded again";
    EXPECT_EQ(firstOfSeries1, levels->getlevels()[0]->getTitle_en());
    EXPECT_EQ(profile().nowSeries, 1);

    // Back from the craft screen: the tab and list of the series chosen last.
    SceneManager::goCharacter();
    h().step();
    // The pointer is taken again, as this is a new visit to the screen.
    levels = open();
    EXPECT_TRUE(levels->tab(1)->isSelected());
    EXPECT_EQ(text(row(levels, 0), levels_item::kTitleTag), firstOfSeries1);
    restart();
    EXPECT_EQ(profile().nowSeries, 1);
}

TEST_F(LevelSelect, ALockedSeriesCanBeLookedAtButNotPlayed) {
    profile().Series = 0;
    profile().level = 1;
    profile().nowlevel = 1;
    LevelsLayer* levels = open();
    tapTab(levels, 2);
    EXPECT_EQ(levels->getshownSeries(), 2);
    EXPECT_EQ(levels->gettableView()->getCellCount(), 5) << "its levels are shown";
    // Tapping a tab changes the series shown, but nowSeries follows only when that series is open.
    // Series is 0 here, so tab 2 leaves it at 0.
    EXPECT_EQ(profile().nowSeries, 0) << "the series played stays one that is open";
    auto* play = dynamic_cast<ButtonItem*>(levels->getbuttonLayer()->getChildByTag(LevelsLayer::kPlayTag));
    ASSERT_NE(play, nullptr);
    // Dimmed, yet it still takes taps: the one below brings up the tip instead of leaving the
    // screen.
    EXPECT_EQ(play->getColor(), (Color3B{125, 125, 125})) << "it looks unavailable";

    // Each says what opens the series: the last level of the one before it.
    const std::vector<std::string> opensAce = {"Win the last Veteran level to unlock this campaign!"};
    tapButton(levels, LevelsLayer::kPlayTag);
    EXPECT_EQ(tips(), opensAce);
    // tips() is compared as a whole list, so the first tip has to go before the menu key's own can
    // be checked.
    clearTips();
    h().menuKey();
    h().step();
    EXPECT_EQ(tips(), opensAce);
    // As long as the key test below waits before it expects the store, so a change of screen under
    // way would show here.
    h().stepSeconds(0.6);
    EXPECT_EQ(screen<LevelsLayer>(), levels) << "neither the play button nor the menu key leaves";
    clearTips();
    // The tip depends on the tab shown: series 2 names Veteran, the series at index 1, and series
    // 1 names Rookie, the one at index 0.
    tapTab(levels, 1);
    tapButton(levels, LevelsLayer::kPlayTag);
    EXPECT_EQ(tips(), (std::vector<std::string>{"Win the last Rookie level to unlock this campaign!"}));
    EXPECT_EQ(screen<LevelsLayer>(), levels);

    tapTab(levels, 0);
    // The same button object is looked at again: returning to an open series gives it back its
    // full colour, and its tap now leads on to the store.
    EXPECT_TRUE(play->getisClickable());
    EXPECT_EQ(play->getColor(), (Color3B{255, 255, 255}));
    tapButton(levels, LevelsLayer::kPlayTag);
    EXPECT_NE(screen<StoreLayer>(), nullptr);
}

TEST_F(LevelSelect, TheLockedSeriesTipNamesTheSeriesBeforeItInChineseToo) {
    profile().lang = 1;
    LevelsLayer* levels = open();
    tapTab(levels, 2);
    tapButton(levels, LevelsLayer::kPlayTag);
    EXPECT_EQ(tips(), (std::vector<std::string>{"通关「老兵」的最后一关即可解锁本战役！"}));
}

// A locked row carries a padlock on its disc that the picture shows; an open row none.
TEST_F(LevelSelect, LockedRowsShowAPadlock) {
    // Rows 0 to 2 are open, which leaves 3 and 4 to carry the padlock.
    profile().level = 2;
    LevelsLayer* levels = open();
    // Lets the change of screen run out, since the loop also checks what is drawn.
    h().stepSeconds(0.6);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        levels_item* item = row(levels, i);
        ASSERT_NE(item, nullptr);
        Node* lock = item->getChildByTag(levels_item::kLockTag);
        ASSERT_NE(lock, nullptr);
        // The padlock node is present on open rows too, so it is its visibility that tells them
        // apart.
        EXPECT_EQ(lock->isVisible(), i > 2);
        if (i > 2) {
            EXPECT_TRUE(showsFrame(lock, "icon-lock.png"));
            EXPECT_TRUE(drawnWhereItStands(lock, 0.4));
        }
    }
    // A series whose every level is open after the last one was won.
    profile().Series = 1;
    // Away and back, so that the rows of series 0 are filled from the changed profile. The level
    // stays 2 but now counts within series 1, which leaves series 0 open to the end.
    tapTab(levels, 1);
    tapTab(levels, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(row(levels, i)->getChildByTag(levels_item::kLockTag)->isVisible()) << i;
}

TEST_F(LevelSelect, TheChosenLevelIsKeptAmongTheOpenRowsOfTheSeriesShown) {
    // A profile whose chosen level is past what is open (level 2 of series 0).
    profile().level = 2;
    profile().nowlevel = 4;
    LevelsLayer* levels = open();
    // Opening the screen is enough to write the corrected choice back: 4 comes down to 2, the last
    // open row, without a tap.
    EXPECT_EQ(profile().nowlevel, 2);
    EXPECT_TRUE(showsFrame(row(levels, 2), "table_item_bg_blue.png"));

    // Every level of series 0 is open once series 1 is reached; series 1 is open to row 1.
    profile().Series = 1;
    profile().level = 1;
    tapTab(levels, 1);  // away and back, so series 0 is shown from scratch
    tapTab(levels, 0);
    tapRow(levels->gettableView(), 4);
    ASSERT_EQ(profile().nowlevel, 4);
    // Row 4 is open in series 0 but series 1 ends at row 1, so the switch lowers the choice from 4
    // to 1 and moves the highlight with it.
    tapTab(levels, 1);
    EXPECT_EQ(profile().nowlevel, 1);
    EXPECT_TRUE(showsFrame(row(levels, 1), "table_item_bg_blue.png"));
    restart();
    EXPECT_EQ(profile().nowlevel, 1);
    EXPECT_EQ(profile().nowSeries, 1);
}

// Series 1 cut down to its first two levels, the other tables as built.
void shortenSeries1() {
    namespace fs = std::filesystem;
    // The screen reads its level lists from here, so this has to be done before open().
    const fs::path config = fs::path(FileUtils::instance().downloadDir()) / "config";
    // Removing a symbolic link takes away the link and not its target, so the built folder keeps
    // its files.
    fs::remove(config);  // the link to the whole built folder
    fs::create_directory(config);
    // The other tables are linked one by one so that they still load. levels-1.plist must be left
    // out: writing through a link to it would overwrite the built table.
    for (const auto& entry : fs::directory_iterator(fs::path(ZEPHRAK_BUILT_ART) / "config"))
        if (entry.path().filename() != "levels-1.plist")
            fs::create_symlink(entry.path(), config / entry.path().filename());
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when the function returns.
    std::ofstream(config / "levels-1.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
<array><string>1</string><string>QQ==</string><string>QQ==</string><string>T25l</string><string>T25l</string></array>
<array><string>2</string><string>Qg==</string><string>Qg==</string><string>VHdv</string><string>VHdv</string></array>
</array></plist>
)";
}

TEST_F(LevelSelect, AShorterListKeepsTheChosenLevelInsideIt) {
    shortenSeries1();
    profile().Series = 2;  // every level of series 0 and 1 is open
    LevelsLayer* levels = open();
    tapRow(levels->gettableView(), 4);
    ASSERT_EQ(profile().nowlevel, 4);
    // Here it is the length of the list that limits the choice, not a lock: series 1 is fully open
    // but has two rows, so 4 becomes 1.
    tapTab(levels, 1);
    ASSERT_EQ(levels->gettableView()->getCellCount(), 2);
    EXPECT_EQ(profile().nowlevel, 1) << "the last row of the shorter list";
    EXPECT_TRUE(showsFrame(row(levels, 1), "table_item_bg_blue.png"));
    // After the correction the shorter list still takes taps, and the highlight leaves row 1 for
    // row 0.
    tapRow(levels->gettableView(), 0);
    EXPECT_EQ(profile().nowlevel, 0);
    EXPECT_TRUE(showsFrame(row(levels, 0), "table_item_bg_blue.png"));
    EXPECT_TRUE(showsFrame(row(levels, 1), "table_item_bg_normal.png"));
}

// On an open series the menu key does what the play button does and goes on to the store, while
// the back key and the back button both leave the screen. The keys are given 0.6 s before the
// result is looked at.
TEST_F(LevelSelect, TheKeysAndButtonsLeadBackAndOn) {
    LevelsLayer* levels = open();
    h().backKey();
    h().stepSeconds(0.6);
    EXPECT_EQ(screen<LevelsLayer>(), nullptr) << "the back key leaves for the craft screen";
    levels = open();
    h().menuKey();
    h().stepSeconds(0.6);
    EXPECT_NE(screen<StoreLayer>(), nullptr);
    levels = open();
    tapButton(levels, LevelsLayer::kBackTag);
    EXPECT_EQ(screen<LevelsLayer>(), nullptr);
}

// The practice entry is hidden until the chosen level's boss has come on stage once (the
// profile's record of it survives a restart); it then leads straight to the loading screen
// with the next battle a practice.
TEST_F(LevelSelect, ThePracticeEntryShowsOnlyForALevelWhoseBossWasReached) {
    // Rows 0 to 2 are open, so for them the entry depends on the boss record and not on a lock.
    profile().level = 2;
    LevelsLayer* levels = open();
    ASSERT_NE(levels->getpracticeButton(), nullptr);
    EXPECT_FALSE(levels->getpracticeButton()->isVisible()) << "no boss reached yet";

    // Series first, then level: the record is for row 1 of series 0.
    profile().bossReachedIn(0, 1);
    restart();
    EXPECT_TRUE(profile().hasReachedBoss(0, 1));
    EXPECT_FALSE(profile().hasReachedBoss(0, 0));
    EXPECT_FALSE(profile().hasReachedBoss(1, 1)) << "each series keeps its own";
    // Set again so that the rows are open whether or not the plain assignment above outlived the
    // restart.
    profile().level = 2;
    levels = open();
    EXPECT_FALSE(levels->getpracticeButton()->isVisible()) << "level 0 chosen, its boss not reached";
    tapRow(levels->gettableView(), 1);
    EXPECT_TRUE(levels->getpracticeButton()->isVisible());
    // Row 2 is open but has no record, so the entry goes away again as soon as the choice moves.
    tapRow(levels->gettableView(), 2);
    EXPECT_FALSE(levels->getpracticeButton()->isVisible());
    tapTab(levels, 1);
    EXPECT_FALSE(levels->getpracticeButton()->isVisible()) << "a locked series offers none";

    tapTab(levels, 0);
    tapRow(levels->gettableView(), 1);
    ASSERT_TRUE(levels->getpracticeButton()->isVisible());
    h().stepSeconds(0.6);
    picture("levels-practice");
    // Still false with the entry in view: it is the tap on it that marks the next battle.
    EXPECT_FALSE(LoadGameLayer::nextBattleIsPractice());
    tapButton(levels, LevelsLayer::kPracticeTag);
    h().stepSeconds(0.6);
    EXPECT_NE(screen<LoadGameLayer>(), nullptr) << "no store on a practice's way";
    EXPECT_EQ(screen<StoreLayer>(), nullptr);
    EXPECT_TRUE(LoadGameLayer::nextBattleIsPractice());
    // Loading takes 1.4 s, so with the 0.6 s above this is well past the start of the battle.
    h().stepSeconds(2);
    ASSERT_NE(PlayingScene::current(), nullptr);
    EXPECT_TRUE(PlayingScene::current()->isPractice());
    // Starting the battle uses the mark up, while the running battle keeps its own answer in
    // isPractice().
    EXPECT_FALSE(LoadGameLayer::nextBattleIsPractice()) << "the battle after it is an ordinary one";
}

// The picture agrees with the screen: the tabs and the rows show where they stand, top to
// bottom in order, and the shown series' tab and the chosen row stand out from the others.
TEST_F(LevelSelect, LeavesAPictureOfItselfInEachLanguage) {
    // The chosen series and row are both index 1, not the 0 a fresh profile starts with, so a
    // highlight stuck on the first entry would fail. Level 2 leaves open and locked rows side by
    // side in the picture.
    profile().Series = 1;
    profile().level = 2;
    profile().nowSeries = 1;
    profile().nowlevel = 1;
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang ? "zh" : "en");
        profile().lang = lang;
        LevelsLayer* levels = open();
        h().stepSeconds(0.6);
        picture(lang ? "levels-zh" : "levels-en");
        const ScreenPicture shown = ScreenPicture::draw();
        EXPECT_GT(shown.distinctColours(), 100) << "a blank frame";

        std::vector<MeanColour> tabs;
        for (int series = 0; series < LevelsLayer::kSeriesCount; ++series) {
            SCOPED_TRACE("tab " + std::to_string(series));
            EXPECT_TRUE(drawnWhereItStands(levels->tab(series), 0.8));
            // One mean colour per tab, in tab order, so the index given to standsOut is the series
            // shown.
            tabs.push_back(shown.mean(shown.box(drawnBounds(levels->tab(series)))));
        }
        EXPECT_TRUE(standsOut(tabs, 1));

        const int rows = levels->gettableView()->getCellCount();
        ASSERT_EQ(rows, 5);
        std::vector<MeanColour> looks;
        for (int i = 0; i < rows; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            levels_item* item = row(levels, i);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(drawnWhereItStands(item, 0.8));
            if (i > 0) {
                // The y axis points up, so the top of a row must lie under the bottom of the row
                // before it; this rules out overlap as well as wrong order.
                EXPECT_LT(drawnBounds(item).maxY(), drawnBounds(row(levels, i - 1)).minY())
                    << "below the one before";
            }
            looks.push_back(shown.mean(shown.box(drawnBounds(item))));
        }
        // Index 1 is the nowlevel set at the start.
        EXPECT_TRUE(standsOut(looks, 1));
    }
}

}  // namespace
