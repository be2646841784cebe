#pragma once
#include "engine/scene/Layer.h"
#include "kit/ButtonLayer.h"
#include "screens/StorePopLayer.h"

// The store screen between the level select and the battle: the store panel (not as a
// pop-up) with the way back, home and the play button, which needs at least one life.
class StoreLayer : public engine::Layer {
public:
    static constexpr int kBackTag = 10;
    static constexpr int kPlayTag = 11;
    static constexpr int kHomeTag = 12;

    static StoreLayer* create();
    bool init() override;
    ~StoreLayer() override;

    void menuItemCallBack(engine::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    StorePopLayer* getstorePanel() const { return storePanel; }

protected:
    friend struct engine::Construct;
    StoreLayer() = default;

private:
    ButtonLayer* buttonLayer = nullptr;   // child
    StorePopLayer* storePanel = nullptr;  // child
};
