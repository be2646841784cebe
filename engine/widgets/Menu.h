#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/widgets/FocusRing.h"

namespace engine {

// One tappable entry of a menu. It does not hear touches itself: the menu holding it
// selects it while a finger rests on it and activates it when the finger is lifted there.
// Anchored at its centre, like a sprite.
class MenuItem : public Node, public Focusable {
public:
    // The item that was activated; its tag tells callers which entry it was.
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = {});
    bool init() override;
    virtual bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled item ignores touches (they pass on to whatever lies below it).
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The look while a finger rests on the item, and back again.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls the callback when enabled. The callback may remove the item or its menu.
    virtual void activate();

    // Whether a point on the screen (design points) lies on the item's own rectangle,
    // scale and rotation included.
    bool containsWorldPoint(Vec2 world) const;
    // Enabled, in an enabled menu.
    bool canTakeFocus() const override;

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by one of three images: normal, selected (while pressed) and disabled.
// A missing selected or disabled image falls back to the normal one. The item measures
// what its normal image measures; the images sit at its bottom-left corner.
class MenuItemImage : public MenuItem {
public:
    // Any nodes will do as images (sprites, or sprites with labels on them); selected and
    // disabled may be null. Null when there is no normal image.
    static MenuItemImage* create(Node* normal, Node* selected, Node* disabled, Callback callback = {});
    static MenuItemImage* create(Node* normal, Node* selected, Callback callback = {});
    // The same from sprite-frame names; an empty name means no such image. A frame that
    // is not in the cache gives an empty sprite (the frame cache logs it).
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Callback callback = {});

    virtual bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    // The image on show now.
    Node* getShownImage() const;

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemImage() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showCurrentImage();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

// A layer of menu items that drives them by touch. It listens as a targeted handler at
// priority kDefaultTouchPriority (below every ordinary handler, so it hears first) and
// swallows the touches it claims; it claims only a touch that lands on an enabled, visible
// item. While the finger is down the item under it is selected; sliding onto another item
// selects that one instead, sliding off every item selects none; lifting the finger
// activates the selected item, a cancelled touch activates nothing. A hidden, disabled or
// off-stage menu hears nothing. One finger at a time.
//
// Like every layer the menu is placed by its bottom-left corner; it starts at the centre of
// the screen, so items at (0, 0) sit in the middle and the align functions centre the items
// on the menu's position.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Lines the items up in child order, left to right or top to bottom, each `padding`
    // points from the next (scaled sizes count), the row centred on the menu's origin.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    // The enabled, visible item at a screen point; the one drawn on top wins. Null if none,
    // and null where a clipping scroll view holding the menu hides it.
    MenuItem* itemAt(Vec2 world) const;
    // The item the finger rests on, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    std::vector<MenuItem*> items() const;
    void select(MenuItem* item);
    void forgetTouch();

    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
