#pragma once
#include "data/TableReader.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/TableView.h"
#include "kit/ButtonLayer.h"

// The coin shop, always a pop-up: coin packs sold for gems in a table; touching a row buys
// it at once. The scene manager opens it only while the profile's shop switch is on.
class CoinsLayer : public engine::ColorLayer,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    static constexpr int kCancelTag = 10;
    static constexpr int kRowTag = 123;

    static CoinsLayer* create();
    bool init() override;

    void menuItemCallBack(engine::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    int cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, int index) override;
    engine::TableViewCell* cellForIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    engine::TableView* gettableView() const { return tableView; }
    const RecordArray<CoinsObject>& getitems() const { return items; }
    int getselectedIndex() const { return selectedIndex; }

protected:
    friend struct engine::Construct;
    CoinsLayer() = default;

private:
    void refreshRow(int index);

    ButtonLayer* buttonLayer = nullptr;  // child
    engine::Size cellSize_;
    RecordArray<CoinsObject> items;
    int selectedIndex = 0;
    engine::TableView* tableView = nullptr;  // a child of the inner panel
};
