#pragma once
#include <optional>
#include <string>

#include "engine/scene/Layer.h"
#include "frame/ControlsSetup.h"
#include "kit/ButtonLayer.h"

// The controls screen, a pop-up reached from the settings panel: a row for each action a
// key can be bound to, with its keys; the left stick's dead zone and the mouse's drag offset,
// each stepped by a press; and Defaults. Pressing an action's row waits for a key, which
// becomes that action's only key (Esc or the back key cancels). Every change works at once
// and is saved through the host's ControlsSetup; when this run saves nothing the screen says
// so under its rows, and a save that fails says so once. The close button and the back key go
// back to the settings panel.
class ControlsLayer : public engine::ColorLayer {
public:
    static constexpr int kCloseTag = 10;
    static constexpr int kFirstActionTag = 20;  // then one a row, in kBindableActions' order
    static constexpr int kDeadZoneTag = 40;
    static constexpr int kDragOffsetTag = 41;
    static constexpr int kDefaultsTag = 42;
    static constexpr int kNoticeTag = 43;  // the line that says nothing will be saved
    // A row's labels: its title at the left, what it is set to at the right.
    static constexpr int kTitleTag = 123;
    static constexpr int kValueTag = 124;

    static constexpr float kDeadZoneSteps[] = {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f};
    // The drag offsets a press steps through after the phone's drag: this far above the pointer.
    static constexpr float kDragSteps[] = {20, 40, 60, 80};

    static int tagOf(BindableAction action);

    static ControlsLayer* create();
    bool init() override;
    void onExit() override;

    void menuItemCallBack(engine::Ref* sender);
    void keyBackClicked() override;

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    // The row or button of a tag, or null.
    ButtonItem* getRow(int tag) const;
    // What a row shows at its right now.
    std::string valueOf(int tag) const;
    bool isListening() const { return listening_.has_value(); }

protected:
    friend struct engine::Construct;
    ControlsLayer() = default;

private:
    void listenFor(BindableAction action);
    void heardKey(BindableAction action, const std::string& keyName);
    void stopListening();
    void stepDeadZone();
    void stepDragOffset();
    // Saves what changed and shows it.
    void changed();
    void refresh();

    ButtonLayer* buttonLayer = nullptr;  // child
    std::optional<BindableAction> listening_;
    bool toldSaveFailed_ = false;
};
