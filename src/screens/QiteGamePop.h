#pragma once
#include <cstdint>

#include "engine/scene/Layer.h"
#include "kit/ButtonLayer.h"

namespace engine {
class Label;
class Menu;
}  // namespace engine

// The quit dialog of the main menu, a pop-up: "Tips" over the question whether to leave the
// game, with "Cancel" and "Done". Done saves the profile and ends the director, which ends
// the application; Cancel and the back key hide the host's banner and close the dialog.
class QiteGamePop : public engine::ColorLayer {
public:
    static constexpr int kCancelTag = 10;
    static constexpr int kDoneTag = 11;

    static QiteGamePop* create();
    bool init() override;

    void menuItemCallBack(engine::Ref* sender);
    void onEnter() override;
    void keyBackClicked() override;

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    // The engine menu holding Cancel and Done.
    engine::Menu* getMenu() const { return menu_; }
    engine::Label* getMessage() const { return message_; }

protected:
    friend struct engine::Construct;
    QiteGamePop() = default;

private:
    ButtonLayer* buttonLayer = nullptr;  // child
    engine::Menu* menu_ = nullptr;       // a child of the inner panel
    engine::Label* message_ = nullptr;   // a child of the inner panel
    uint64_t shownAtFrame_ = 0;
};
