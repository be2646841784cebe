#pragma once
#include <string>

#include "data/TableReader.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/TableView.h"
#include "kit/ButtonLayer.h"
#include "kit/ReadyButtons.h"

// The level select: three series tabs over the shown series' levels in a table, a row per
// level. A row can be chosen only when its level is unlocked, and choosing it makes it the
// level the battle plays. A series still locked can be looked at (its rows all locked) but
// not played: its play button is grey, and it and the menu key only tell the player what
// opens the series; the profile keeps the last series that can be played. Once the chosen
// level's boss has come on stage in some battle, a "Boss practice" caption shows over
// the back and play buttons: it goes straight to that boss, for nothing but the practice.
class LevelsLayer : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    static constexpr int kFirstTabTag = 1;  // tabs 1, 2, 3 show series 0, 1, 2
    static constexpr int kSeriesCount = 3;
    static constexpr int kBackTag = 10;
    static constexpr int kPlayTag = 11;
    static constexpr int kPracticeTag = 12;
    static constexpr int kRowTag = 123;

    static LevelsLayer* create();
    bool init() override;
    ~LevelsLayer() override;

    // Shows series `series` (0..2).
    void tabItemChecked(int series);
    void menuItemCallBack(engine::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override;

    int cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, int index) override;
    engine::TableViewCell* cellForIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // Row `row` of `series` may be played: every row of a series below the highest unlocked
    // one, rows up to the unlocked level of that series, none above it.
    static bool isUnlocked(int series, int row);
    // What the player is told on playing a locked series: the series whose last level opens it.
    static std::string lockedSeriesTip(int series);

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    engine::TableView* gettableView() const { return tableView; }
    ButtonItem* getpracticeButton() const { return practiceButton; }
    const RecordArray<LevelObject>& getlevels() const { return levels; }
    int getselectedIndex() const { return selectedIndex; }
    int getshownSeries() const { return shownSeries; }
    tab_item* tab(int series) const;

protected:
    friend struct engine::Construct;
    LevelsLayer() = default;

private:
    // The shown series can be played.
    bool shownSeriesPlayable() const;
    // The chosen level stays among the rows of the shown series that can be played.
    void clampChosenLevel();
    void refreshRow(int index);
    // Grey while the shown series is locked, yet clickable: a tap then says what opens it.
    void showPlayButton();
    void play();
    // The practice entry shows only for a playable chosen level whose boss was reached.
    void showPracticeButton();
    void practice();

    ButtonLayer* buttonLayer = nullptr;  // child
    engine::Size cellSize_;
    RecordArray<LevelObject> levels;
    int selectedIndex = 0;
    int shownSeries = 0;
    engine::TableView* tableView = nullptr;  // a child of the inner panel
    play_button* playButton = nullptr;       // a child of buttonLayer
    ButtonItem* practiceButton = nullptr;    // a child of buttonLayer
};
