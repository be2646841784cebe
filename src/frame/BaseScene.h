#pragma once
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "frame/BaseLayer.h"
#include "frame/PlayerControls.h"

// A game scene: a main layer for the screen, a pop-up layer over it for dialogs, and a tips
// layer on top for floating messages, added in that order so each draws over the one before.
class BaseScene : public engine::Scene {
public:
    static BaseScene* create();
    bool init() override;

    virtual BaseLayer* getmainLayer() { return mainLayer.get(); }
    virtual void setmainLayer(BaseLayer* layer) { mainLayer = layer; }
    virtual BaseLayer* getpopLayer() { return popLayer.get(); }
    virtual void setpopLayer(BaseLayer* layer) { popLayer = layer; }
    virtual BaseLayer* gettipsLayer() { return tipsLayer.get(); }
    virtual void settipsLayer(BaseLayer* layer) { tipsLayer = layer; }

    // The end of a floating message: it leaves the stage with clean-up.
    virtual void cleanTipsLayer(engine::Node* node);
    // The main layer shows only this node from now on.
    virtual void showLayer(engine::Node* node);
    // The pop-up layer shows only this node: a new pop-up replaces the one shown.
    virtual void showPopLayer(engine::Node* node);
    virtual void hidePopLayer();
    // A message that waits a second, floats up, fades and removes itself.
    virtual void showTipsLayer(const std::string& text);

    // A key or pad press: the directions move the focus over the screen's buttons and Press
    // taps the focused one. A screen with other uses for them (the battle) says so.
    virtual void controlPressed(ControlCommand command);

    bool hasPopUp() { return popLayer && popLayer->getChildrenCount() > 0; }

protected:
    friend struct engine::Construct;
    BaseScene() = default;

    engine::RefPtr<BaseLayer> mainLayer;
    engine::RefPtr<BaseLayer> popLayer;
    engine::RefPtr<BaseLayer> tipsLayer;
};
