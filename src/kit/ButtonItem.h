#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/FocusRing.h"
#include "engine/widgets/Label.h"

// Every tappable control of the game, in menus, dialogs and the head-up display: a sprite
// that changes its look while pressed and, on release, plays its click sound and calls its
// target. It hears no touches of its own: a ButtonLayer finds the button under the finger
// and drives it. A button made single (setSingle) listens for itself instead.
//
// A press that is already held changes nothing, so a second finger (or a press the layer
// never released) cannot overwrite the scale to come back to: a button never stays shrunk.
class ButtonItem : public engine::Sprite, public engine::Focusable {
public:
    // What a press and its release do (pressStyle). Tabs use 5, which, like any value not
    // listed, does nothing.
    static constexpr int kStyleNone = 0;
    static constexpr int kStyleShrink = 1;      // 85 % of the scale while pressed
    static constexpr int kStyleSwapFrame = 2;   // the second frame while pressed
    static constexpr int kStyleToggle = 3;      // each press flips between the two frames
    static constexpr int kStyleTextColour = 4;  // the label goes green while pressed, blue after
    static constexpr float kPressedScale = 0.85f;
    static constexpr int kSinglePriority = -128;

    // A button showing the frame; null when the frame cache has no such frame.
    static ButtonItem* createItem(const std::string& frameName, int style);
    // Shows the first frame; the second is the pressed or toggled look. Null when either
    // frame is missing.
    static ButtonItem* createItem(const std::string& firstFrameName, const std::string& secondFrameName,
                                  int style);
    // A button made of a text label, as large as the label.
    static ButtonItem* createItemText(const std::string& text, int style);

    // Sprite set-up, then the toggle style until a factory says otherwise.
    bool init() override;

    // The click call-back: `selector` on `target`, with the button as the sender. The
    // target is held weakly (a click after it is gone only sounds) and kept alive for the
    // length of the call, so a click may close the layer or pop-up that holds the button.
    template <typename T>
    void setTarget(T* target, void (T::*selector)(engine::Ref*)) {
        static_assert(std::is_base_of_v<engine::Ref, T>, "a button's target is an engine object");
        target_ = target;
        hasTarget_ = target != nullptr;
        selector_ = [target, selector](ButtonItem* sender) { (target->*selector)(sender); };
    }

    // A button that is not clickable ignores touches and is tinted grey.
    void setClicked(bool clickable);
    bool getisClickable() const { return isClickable; }
    // Clickable and heard: single, or in a listening button layer.
    bool canTakeFocus() const override;
    // Shown and clickable, or hidden and not.
    void setButtonVise(bool visible);
    // The click's sound effect; empty for silence.
    void setPlaySound(const std::string& sound) { playSound = sound; }
    const std::string& getPlaySound() const { return playSound; }
    // At most one click a second while set.
    void setJoinOpen(bool open) { joinOpen = open; }
    // The toggle's state, and the frame that goes with it.
    void setOverturn(int state);

    // Whether the touch lies on the button's own rectangle (edges included).
    bool isTouchItem(const engine::Touch& touch) const;
    // The press and release looks of the button's style.
    void setButtonPressed();
    void setButtonUP();
    // The click: sound, then the call-back (subject to the once-a-second gate).
    void excuteFunc();
    void freshButton() { isFresh = true; }

    // A single button listens for itself (priority -128, swallowing the touches it claims)
    // while it is on the stage: pressed by a touch that lands on it, clicked when that touch
    // lifts wherever it is, released without a click when the touch is cancelled. Setting
    // it again changes nothing; false stops it listening.
    void setSingle(bool single);
    bool getisSingle() const { return isSingle; }
    void setPriority(int priority);

    // Attention animations, repeated forever.
    void setButtonShake(int n);  // n >= 1 shakes sideways, else up and down
    void setButtonSizeChange();
    void setButtonRotate();

    int getpressStyle() const { return pressStyle; }
    void setpressStyle(int style) { pressStyle = style; }
    int getpressState() const { return pressState; }
    float getsavedScale() const { return savedScale; }
    // Between a press and its release.
    bool isHeld() const { return held; }
    engine::Label* getlabel() const { return label.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    friend struct engine::Construct;
    ButtonItem() = default;

    // The frames of the two looks; the first is shown. An empty second name means none.
    // False (and nothing changed) when a named frame is not in the frame cache.
    bool setFrames(const std::string& firstFrameName, const std::string& secondFrameName = "");

    // The single button's own touch handlers.
    virtual bool onTouchBegan(engine::Touch& touch);
    virtual void onTouchMoved(engine::Touch& touch);
    virtual void onTouchEnded(engine::Touch& touch);
    virtual void onTouchCancelled(engine::Touch& touch);

private:
    void showFrame(engine::SpriteFrame* frame);
    void startListening();
    void stopListening();

    int pressStyle = kStyleToggle;
    int pressState = 0;
    bool isClickable = true;
    bool isSingle = false;
    bool joinOpen = false;
    bool isFresh = true;
    float savedScale = 1;
    std::string playSound = "ef_click";
    engine::WeakRef<engine::Ref> target_;
    bool hasTarget_ = false;
    std::function<void(ButtonItem*)> selector_;
    engine::RefPtr<engine::SpriteFrame> firstFrame;
    engine::RefPtr<engine::SpriteFrame> secondFrame;
    engine::RefPtr<engine::Label> label;

    bool held = false;
    int priority_ = kSinglePriority;
    int singleTouch_ = -1;  // the touch a single button holds, or -1
    engine::RefPtr<engine::TouchListener> listener_;
};
