#pragma once
#include "data/MyDateabase.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/TableView.h"
#include "kit/ButtonLayer.h"

// The records screen, a pop-up: the score book of the series being played, nine rows
// in a scrolling table under a "Top Scores" tab. Touching a row highlights it; the close
// button and the back key close the pop-up. It reads the book once, when it is made.
class RecordLayer : public engine::ColorLayer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    static constexpr int kCloseTag = 10;
    static constexpr int kRowTag = 123;

    static RecordLayer* create();
    bool init() override;

    void menuItemCallBack(engine::Ref* sender);
    void keyBackClicked() override;

    int cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, int index) override;
    engine::TableViewCell* cellForIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    engine::TableView* gettableView() const { return tableView; }
    int getselectedIndex() const { return selectedIndex; }
    const MyDateabase::ScoresList& getscoresList() const { return scoresList; }

protected:
    friend struct engine::Construct;
    RecordLayer();

private:
    // The row of a record drawn again, if the table has a cell for it now.
    void redrawRow(int index);

    ButtonLayer* buttonLayer = nullptr;  // child
    engine::Size cellSize_;
    int selectedIndex = 0;
    MyDateabase::ScoresList scoresList;
    engine::TableView* tableView = nullptr;  // a child of the inner panel
};
