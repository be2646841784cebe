/*
 * Menus, their tappable items and items drawn from images: building them, laying them out in a row
 * or column, and turning one touch into one callback. A touch runs from onTouchBegan, through any
 * moves, to an end or a cancel; at each step but the cancel, itemAt finds the item under the
 * finger and select passes the highlight to it. The tracking flag and the selected item are the
 * state these handlers share, and forgetTouch clears both. Image items hook into the same calls,
 * choosing afresh which of their images is visible whenever their state changes.
 */
#include "engine/widgets/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
namespace {

// Ends two-phase creation: the init call has already run as the argument `ok`. A failed object is
// released and null returned; a good one is autoreleased, so a caller that wants to keep it must
// retain it or add it to a parent.
template <typename T>
T* finish(T* object, bool ok) {
    if (!ok) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace

// ---- MenuItem ----

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    return finish(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::init() {
    return initWithCallback({});
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);    // the callback may take the item off the stage
    Callback callback = callback_;  // ... or replace its own callback
    callback(this);
}

// The point is brought into the item's own space, so the test is against a plain unscaled
// rectangle starting at (0, 0).
bool MenuItem::containsWorldPoint(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    Size size = getContentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(local);
}

// The item must be a direct child of the menu; inside any other node it cannot take the focus. The
// menu must also be listening for touches.
bool MenuItem::canTakeFocus() const {
    auto* menu = dynamic_cast<const Menu*>(getParent());
    return enabled_ && menu && menu->isEnabled() && menu->isTouchEnabled();
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemImage();
    return finish(item, item->initWithImages(normal, selected, disabled, std::move(callback)));
}

MenuItemImage* MenuItemImage::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normal,
                                                         const std::string& selected,
                                                         const std::string& disabled, Callback callback) {
    // An empty name gives null, which for the normal image makes the whole creation return null.
    auto sprite = [](const std::string& name) -> Node* {
        return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
    };
    return create(sprite(normal), sprite(selected), sprite(disabled), std::move(callback));
}

bool MenuItemImage::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the child in one slot. The old image is removed while the slot still refers to it, and
// visibility is worked out last so that a new image does not show on top of the current one.
void MenuItemImage::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    showCurrentImage();
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only the normal image sets the touchable size; clearing it leaves the last size in place.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}
void MenuItemImage::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

// Disabled wins over selected: a disabled item without a disabled image shows the normal one, even
// while selected.
Node* MenuItemImage::getShownImage() const {
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isEnabled() && isSelected() && selected_) return selected_.get();
    return normal_.get();
}

void MenuItemImage::showCurrentImage() {
    Node* shown = getShownImage();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemImage::setEnabled(bool enabled) {
    // The state changes first, because showCurrentImage reads it.
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

// ---- Menu ----

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return finish(menu, menu->initWithItems(items));
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size win = Director::instance().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Gathered from the children on each call, in child order; children that are not items are
// skipped.
std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> found;
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child)) found.push_back(item);
    return found;
}

// Widths 40 and 60 with padding 5 total 105, so the row starts at -52.5; with centred anchors the
// items land at x = -32.5 and 22.5. Hidden items take up room too.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    auto row = items();
    // With no items, size() - 1 would wrap round to a huge number.
    if (row.empty()) return;
    float total = padding * static_cast<float>(row.size() - 1);
    for (MenuItem* item : row)
        total += item->getContentSize().width * item->getScaleX();
    float left = -total / 2;
    for (MenuItem* item : row) {
        float width = item->getContentSize().width * item->getScaleX();
        item->setPosition(left + width * item->getAnchorPoint().x, 0);
        left += width + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    auto column = items();
    if (column.empty()) return;
    float total = padding * static_cast<float>(column.size() - 1);
    for (MenuItem* item : column)
        total += item->getContentSize().height * item->getScaleY();
    float top = total / 2;
    for (MenuItem* item : column) {
        float height = item->getContentSize().height * item->getScaleY();
        // Anchors count from the bottom, so the distance down from the top edge is the remaining
        // share of the height.
        item->setPosition(0, top - height * (1 - item->getAnchorPoint().y));
        top -= height + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Items scrolled out of a clipping view's window are not drawn there, so not touched there.
    if (!isInsideClippingAncestors(*this, world)) return nullptr;
    auto all = items();
    // Backwards, since later children are drawn over earlier ones.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (selectedItem_.get() == item) return;
    // Keeps the old item alive until its unselected() has run, as the next line drops the menu's
    // own reference.
    RefPtr<MenuItem> previous = selectedItem_;
    selectedItem_ = item;
    if (previous) previous->unselected();
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch& touch) {
    // Refusing while tracking keeps a second finger from taking over the selection.
    if (tracking_ || !enabled_ || !isRunning() || !isShownOnScreen()) return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (!tracking_) return;
    // Sliding off every item selects null but tracking goes on, so the finger can slide back.
    select(itemAt(touch.getLocation()));
}

void Menu::onTouchEnded(Touch& touch) {
    if (!tracking_) return;
    select(itemAt(touch.getLocation()));  // the finger may have moved once more as it lifted
    // Held here because forgetTouch clears the selection; the menu is thus ready for a new touch
    // before the callback runs.
    RefPtr<MenuItem> item = selectedItem_;
    forgetTouch();
    // Last: the callback may remove this menu or the layer holding it.
    if (item && item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch&) {
    forgetTouch();
}

// Without clearing the flag, onTouchBegan would refuse every later touch. With no touch under way
// this changes nothing.
void Menu::forgetTouch() {
    tracking_ = false;
    select(nullptr);
}

void Menu::onExit() {
    // A menu leaving the stage mid-touch never hears that touch end: let it go now.
    forgetTouch();
    Layer::onExit();
}

}  // namespace engine
