#pragma once
#include "engine/core/Color.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene;

// A widget the keyboard or a pad can land on: a menu item, or a game's own button. It says
// whether a tap on it would do anything now (enabled, clickable, its layer listening).
class Focusable {
public:
    virtual ~Focusable() = default;
    virtual bool canTakeFocus() const = 0;
};

enum class FocusDirection { Up, Down, Left, Right };

// The frame drawn around the widget that the keyboard or pad has reached, so a screen can be
// worked without a pointer. It lives on the running scene, above everything, and knows only
// what is on stage: a widget counts while it and every node above it are running and shown
// and it can take the focus. A screen that changes (a pop-up, another scene) simply offers
// other widgets; a focused widget that goes away leaves the frame empty until the next move.
//
// Pressing the focused widget is a tap at its middle through the touch dispatcher, so it does
// exactly what a finger there would: the same priorities, swallowing and frozen layers.
class FocusRing : public Node {
public:
    static constexpr int kZOrder = 1 << 20;
    static constexpr int kTouchId = 7;  // not a finger the window or a script uses
    static constexpr float kThickness = 2;

    // The scene's ring, made on first use.
    static FocusRing* of(Scene& scene);
    bool init() override;

    // The first move shows the focus on the first widget in the scene's order; later moves go
    // to the nearest widget that way, favouring those in line with the focused one. Nothing
    // that way: the focus stays.
    void move(FocusDirection direction);
    // Taps the focused widget; false when there is none on stage.
    bool press();

    // The widget with the focus, or null when it is not on stage (or there is none).
    Node* focused() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    friend struct Construct;
    FocusRing() = default;

private:
    WeakRef<Node> focused_;
};

}  // namespace engine
