/*
 * Lets the player look through the series and choose the level to play. shownSeries and levels are
 * what is on view, while nowSeries and nowlevel in the shared profile are the saved choice, so a
 * locked series can be viewed without being chosen. A tab press reloads the list and updates both
 * buttons; a row press saves the level and redraws just the rows concerned. The table calls back
 * for its cells, and each record's flags are worked out from the profile at that moment.
 */
#include "screens/LevelsLayer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "screens/LevelsItem.h"
#include "screens/ListTable.h"
#include "screens/LoadGameLayer.h"
#include "screens/ScreenFrame.h"

using namespace engine;

namespace {

constexpr const char* kLevelsAtlas = "levels.plist";
// In series order. The same texts caption the tabs and name a series in the locked tip.
constexpr const char* kTabKeys[LevelsLayer::kSeriesCount] = {"Setting0", "Setting1", "Setting2"};
// The grey of a button that cannot be clicked: the play button of a locked series wears it,
// though a tap on it still says what opens the series.
constexpr Color3B kLockedPlayTint{125, 125, 125};
constexpr const char* kLockedSeriesKey = "SeriesLocked";
constexpr const char* kPracticeKey = "BossPractice";
constexpr std::string_view kSeriesNameMark = "{0}";

// A reference to the one shared profile, not a copy: whoever changes it here also calls
// SaveUserAppInfo.
QoUserAppInfo& profile() {
    return *QoUserAppInfo::ShareUserAppInfo();
}

}  // namespace

LevelsLayer* LevelsLayer::create() {
    return engine::create<LevelsLayer>();
}

// With Series 1 and level 3, every row of series 0 is open, rows 0 to 3 of series 1 are, and none
// of series 2.
bool LevelsLayer::isUnlocked(int series, int row) {
    const QoUserAppInfo& p = profile();
    if (p.Series > series) return true;
    return p.Series == series && row <= p.level;
}

bool LevelsLayer::init() {
    if (!Layer::init()) return false;
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("common.plist");
    frames.addSpriteFramesWithFile(kLevelsAtlas);
    const Size win = global::getWinSize();

    screen_frame::addBackground(this);
    buttonLayer = ButtonLayer::create();
    addChild(buttonLayer, screen_frame::kButtonsZOrder);
    if (ButtonItem* shop = screen_frame::addCurrencyBar(this, buttonLayer))
        shop->setTarget(this, &LevelsLayer::menuItemCallBack);
    const screen_frame::ListPanels panels = screen_frame::addListPanels(this);

    shownSeries = profile().nowSeries;
    levels = DataHandle::SharedDataHandle()->getLevlesArray(shownSeries);
    // Needs levels loaded, as it limits by their number, and must run before selectedIndex copies
    // the level it may correct.
    clampChosenLevel();
    selectedIndex = profile().nowlevel;

    float x = 40;
    // Each tab starts from the width of the one before: tabs 80 wide stand at 40, 125 and 210. One
    // that could not be made takes no room.
    for (int t = 0; t < kSeriesCount; ++t) {
        tab_item* tab = list_table::addTab(buttonLayer, kTabKeys[t], shownSeries == t, x, panels);
        if (!tab) continue;
        tab->setTag(kFirstTabTag + t);
        tab->setTarget(this, &LevelsLayer::menuItemCallBack);
        x += tab->getContentSize().width + 5;
    }

    // Set before the table exists, because cellSize answers the table with this value.
    cellSize_ = list_table::rowCellSize<levels_item>(5);
    tableView = list_table::addTable(panels, this, this);

    if (back_button* back = back_button::create()) {
        back->setTag(kBackTag);
        back->setPosition(40, 30);
        back->setTarget(this, &LevelsLayer::menuItemCallBack);
        buttonLayer->addChild(back);
    }
    if ((playButton = play_button::create())) {
        playButton->setTag(kPlayTag);
        playButton->setPosition(win.width - 83, 30);
        playButton->setTarget(this, &LevelsLayer::menuItemCallBack);
        buttonLayer->addChild(playButton);
        showPlayButton();
    }
    if ((practiceButton =
             ButtonItem::createItemText(LangText::LocalString(kPracticeKey), ButtonItem::kStyleTextColour))) {
        practiceButton->setTag(kPracticeTag);
        // Over the buttons, under the list: the caption is wider than the gap between them.
        practiceButton->setPosition(win.width / 2, 88);
        practiceButton->setTarget(this, &LevelsLayer::menuItemCallBack);
        buttonLayer->addChild(practiceButton);
        showPracticeButton();
    }
    setKeyEnabled(true);
    return true;
}

LevelsLayer::~LevelsLayer() {
    SpriteFrameCache::instance().removeSpriteFramesFromFile(kLevelsAtlas);
}

// Null before the button layer is made, and for a tab that could not be created or a series out of
// range.
tab_item* LevelsLayer::tab(int series) const {
    return buttonLayer ? dynamic_cast<tab_item*>(buttonLayer->getChildByTag(kFirstTabTag + series)) : nullptr;
}

bool LevelsLayer::shownSeriesPlayable() const {
    return shownSeries <= profile().Series;
}

// Brings the saved level back among the open rows of the shown series. For a locked series it does
// nothing, since nowlevel then still belongs to the series chosen earlier.
void LevelsLayer::clampChosenLevel() {
    QoUserAppInfo& p = profile();
    if (!shownSeriesPlayable()) return;
    const int rows = static_cast<int>(levels.size());
    // A series already passed is open to its last row. In the current one, with level 4 and 10
    // rows, lastOpen is 4, so a saved 7 becomes 4.
    const int lastOpen = shownSeries < p.Series ? rows - 1 : std::min(p.level, rows - 1);
    // An empty list makes lastOpen -1; std::clamp needs an upper bound no lower than the lower
    // one, so it is raised to 0.
    const int chosen = std::clamp(p.nowlevel, 0, std::max(0, lastOpen));
    if (chosen == p.nowlevel) return;
    p.nowlevel = chosen;
    p.SaveUserAppInfo();
}

void LevelsLayer::tabItemChecked(int series) {
    if (series < 0 || series >= kSeriesCount) return;
    // Done before the return below, so that pressing the tab already shown still leaves just that
    // one selected.
    for (int t = 0; t < kSeriesCount; ++t)
        if (tab_item* each = tab(t)) each->setSelected(t == series);
    if (series == shownSeries) return;
    shownSeries = series;
    levels = DataHandle::SharedDataHandle()->getLevlesArray(series);
    if (shownSeriesPlayable()) {
        // Only a series that can be played becomes the one the battle plays.
        QoUserAppInfo& p = profile();
        // Saved here because clampChosenLevel saves only when it has to change the level.
        p.nowSeries = series;
        p.SaveUserAppInfo();
        clampChosenLevel();
    }
    showPlayButton();
    // Read after the clamp, which may have moved the level. A locked series keeps the earlier
    // series' level here.
    selectedIndex = profile().nowlevel;
    showPracticeButton();
    // Comes after the new list and level are in place, since the cells are built from both.
    if (tableView) tableView->reloadData();
}

void LevelsLayer::menuItemCallBack(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    // The tabs' tags run on from kFirstTabTag, so the difference is the series: kFirstTabTag + 2
    // opens series 2.
    if (tag >= kFirstTabTag && tag < kFirstTabTag + kSeriesCount) {
        tabItemChecked(tag - kFirstTabTag);
        return;
    }
    switch (tag) {
        case kBackTag:
            SceneManager::goCharacter();
            break;
        case kPlayTag:
            play();
            break;
        case kPracticeTag:
            practice();
            break;
        case screen_frame::kCoinShopTag:
            SceneManager::showCoins();
            break;
        default:
            Log::warn(format("level select: no action for button %d", tag));
            break;
    }
}

void LevelsLayer::showPlayButton() {
    if (!playButton) return;
    playButton->setClicked(true);
    if (!shownSeriesPlayable()) playButton->setColor(kLockedPlayTint);
}

std::string LevelsLayer::lockedSeriesTip(int series) {
    // A series opens when the last level of the one before it is won.
    std::string tip = LangText::LocalString(kLockedSeriesKey);
    // For series 2 this is the name of series 1. The clamp keeps the index inside kTabKeys, so
    // series 0 would give its own name.
    const std::string before = LangText::LocalString(kTabKeys[std::clamp(series - 1, 0, kSeriesCount - 1)]);
    // A text without the mark is returned as it stands.
    if (const size_t at = tip.find(kSeriesNameMark); at != std::string::npos)
        tip.replace(at, kSeriesNameMark.size(), before);
    return tip;
}

// Both the play button and the menu key come through here, so the lock is checked once for the two
// of them.
void LevelsLayer::play() {
    if (!shownSeriesPlayable()) {
        SceneManager::showTips(lockedSeriesTip(shownSeries));
        return;
    }
    SceneManager::goStore();
}

// Must be called after any change to the shown series or the chosen level, as set-up, a tab press
// and a row press do. Practice is offered only for an open level of an open series whose boss the
// player has reached.
void LevelsLayer::showPracticeButton() {
    if (!practiceButton) return;
    const int chosen = profile().nowlevel;
    const bool offered = shownSeriesPlayable() && isUnlocked(shownSeries, chosen) &&
                         profile().hasReachedBoss(shownSeries, chosen);
    practiceButton->setVisible(offered);
    practiceButton->setClicked(offered);
}

void LevelsLayer::practice() {
    // Visibility stands for the conditions checked in showPracticeButton, so a hidden button
    // starts nothing.
    if (!practiceButton || !practiceButton->isVisible()) return;
    // Straight to the loading screen: a practice buys nothing in the store on its way.
    LoadGameLayer::practiceNextBattle();
    SceneManager::goPlay();
}

void LevelsLayer::keyBackClicked() {
    SceneManager::goCharacter();
}

void LevelsLayer::keyMenuClicked() {
    play();
}

int LevelsLayer::cellCount(TableView&) {
    return static_cast<int>(levels.size());
}

Size LevelsLayer::cellSize(TableView&, int) {
    return cellSize_;
}

TableViewCell* LevelsLayer::cellForIndex(TableView& table, int index) {
    // A level screen that came and went meanwhile may have taken the page with it.
    SpriteFrameCache::instance().addSpriteFramesWithFile(kLevelsAtlas);
    if (index >= 0 && index < cellCount(table)) {
        LevelObject& row = *levels[static_cast<size_t>(index)];
        // In a locked series this can mark a row too, because nowlevel comes from another series;
        // the row still looks plain, as hightLight also asks for the enabled flag.
        row.setSelected(index == profile().nowlevel);
        // Asked by orderid here but by row index in tableCellTouched: the two agree as long as
        // each record's orderid equals its place in the list.
        row.setIsEnable(isUnlocked(shownSeries, row.getorderid()));
    }
    return list_table::listCell<levels_item>(table, index, levels, kRowTag);
}

void LevelsLayer::tableCellTouched(TableView&, TableViewCell& cell) {
    const int touched = cell.getIdx();
    if (touched < 0 || touched >= static_cast<int>(levels.size())) return;
    // This also turns away every row of a locked series, so nowlevel is only ever set here for a
    // series that is open.
    if (!isUnlocked(shownSeries, touched)) return;  // no message, no sound
    QoUserAppInfo& p = profile();
    // Set before the rows are refreshed, since cellForIndex compares against it to decide which
    // row is chosen.
    p.nowlevel = touched;
    p.SaveUserAppInfo();
    const int previous = selectedIndex;
    selectedIndex = touched;
    // The old row has to lose its highlight as the new one gains it; a press on the row already
    // chosen refreshes it just once.
    if (previous != touched) refreshRow(previous);
    refreshRow(touched);
    showPracticeButton();
    AudioManager::playEffectMusic("ef_click");
}

void LevelsLayer::refreshRow(int index) {
    // The row chosen before may be past the end of a shorter list shown since.
    if (!tableView || index < 0 || index >= static_cast<int>(levels.size())) return;
    tableView->updateCellAtIndex(index);
}
