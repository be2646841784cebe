#pragma once
#include "data/TableReader.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/TableView.h"
#include "kit/ButtonLayer.h"
#include "kit/CurrencyCounters.h"
#include "screens/StoreToolIcon.h"

// The store panel: the five stocks (lives, bombs, shields, magnets, weapon boosts) over a
// table of tool packs sold for coins; touching a row buys it at once. On the store screen it
// is part of the screen; over a battle it is a pop-up that dims what lies behind it and has
// a cancel button and the coin counter of the store screen's top bar, so that the player sees
// what the packs are bought from. Lives bought reach a running battle too
// (kLifeBoughtNotification).
class StorePopLayer : public engine::Layer,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    static constexpr int kCancelTag = 10;
    static constexpr int kOfferWallTag = 11;
    static constexpr int kDimTag = 61;
    static constexpr int kRowTag = 123;
    static constexpr int kCoinsTag = 12;

    // A panel as a pop-up (dimmed, with its cancel button).
    static StorePopLayer* create();
    bool init() override;

    // A pop-up shows the dim layer, a clickable cancel button and its coin counter; the store
    // screen's panel none of them (its counter is taken away: the screen's own bar shows the
    // coins).
    void isInPop(bool inPop);
    void menuItemCallBack(engine::Ref* sender);
    // As a pop-up, the back key closes it as its cancel button does.
    void keyBackClicked() override;

    int cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, int index) override;
    engine::TableViewCell* cellForIndex(engine::TableView& table, int index) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    engine::TableView* gettableView() const { return tableView; }
    const RecordArray<StoreObject>& getitems() const { return items; }
    int getselectedIndex() const { return selectedIndex; }
    StoreToolIcon* getlifeIcon() const { return lifeIcon; }
    StoreToolIcon* getbombIcon() const { return bombIcon; }
    StoreToolIcon* getshieldIcon() const { return shieldIcon; }
    StoreToolIcon* getmagnetIcon() const { return magnetIcon; }
    StoreToolIcon* getweaponIcon() const { return weaponIcon; }
    // The pop-up's coin counter; null on the store screen.
    coins* getcoinsCounter() const { return coinsCounter; }

protected:
    friend struct engine::Construct;
    StorePopLayer() = default;

private:
    void close();
    void showStocks();
    void refreshRow(int index);
    void buy(const StoreObject& pack);

    ButtonLayer* buttonLayer = nullptr;  // child
    engine::Size cellSize_;
    RecordArray<StoreObject> items;
    int selectedIndex = 0;
    engine::TableView* tableView = nullptr;  // a child of the inner panel
    StoreToolIcon* lifeIcon = nullptr;       // children of the inner panel
    StoreToolIcon* bombIcon = nullptr;
    StoreToolIcon* shieldIcon = nullptr;
    StoreToolIcon* magnetIcon = nullptr;
    StoreToolIcon* weaponIcon = nullptr;
    coins* coinsCounter = nullptr;  // child, while a pop-up
};
