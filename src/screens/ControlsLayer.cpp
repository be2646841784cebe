/*
 * Lets the player rebind keys and step through the dead zone and drag offset settings. The host's
 * ControlsSetup holds the values; rows are found by tag and refresh() copies the current values
 * into them. Tapping an action's row starts listening, and the key heard comes back through
 * heardKey; the other rows change a value at once. Successful changes end in changed(), which
 * redraws and saves. Without a setup the rows are disabled and nothing can be changed.
 */
#include "screens/ControlsLayer.h"

#include <cmath>

#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/BuildButtonItem.h"
#include "kit/Caption.h"
#include "screens/DialogFrame.h"

using namespace engine;

namespace {

constexpr float kOuterHeight = 500;
constexpr float kRowScale = 0.75f;
constexpr float kRowGap = 31;
constexpr float kFirstRowBelowTop = 21;
constexpr float kFontSize = 16;
constexpr float kTextMargin = 12;  // between a row's texts and its plate's edges

// The title's text key of each action's row, in kBindableActions' order.
constexpr const char* kActionTitles[] = {"MoveUp",   "MoveDown",   "MoveLeft",   "MoveRight", "SlowFlight",
                                         "ToolBomb", "ToolShield", "ToolMagnet", "ToolBoost", "PauseGame"};
// Titles are matched to actions by position, so a new action without a title stops the build
// instead of reading past the array.
static_assert(std::size(kActionTitles) == std::size(kBindableActions));

ControlsSetup* setup() {
    return ControlsSetup::current();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The reverse of tagOf: the first action's tag gives index 0. Tags outside the range, such as
// those of the other rows, give nullopt, which is how menuItemCallBack tells the two kinds of row
// apart.
std::optional<BindableAction> actionOf(int tag) {
    const int index = tag - ControlsLayer::kFirstActionTag;
    if (index < 0 || index >= static_cast<int>(std::size(kBindableActions))) return std::nullopt;
    return kBindableActions[index];
}

// A row of the screen: the settings row's plate, a little smaller, with its title at the left
// and its value at the right.
ButtonItem* makeRow(int tag, const std::string& title) {
    ButtonItem* row = ButtonItem::createItem("table_item_bg_normal.png", ButtonItem::kStyleNone);
    if (!row) return nullptr;
    row->setTag(tag);
    row->setScale(kRowScale);
    const Size plate = row->getContentSize();
    // The title is anchored at its left end and the value at its right, so each grows towards the
    // middle; refresh() shrinks the value when the two would meet.
    if (Label* text =
            caption::add(row, title, kFontSize, {kTextMargin, plate.height / 2}, ControlsLayer::kTitleTag))
        text->setAnchorPoint({0, 0.5f});
    if (Label* value = caption::add(row, "", kFontSize, {plate.width - kTextMargin, plate.height / 2},
                                    ControlsLayer::kValueTag))
        value->setAnchorPoint({1, 0.5f});
    return row;
}

}  // namespace

int ControlsLayer::tagOf(BindableAction action) {
    for (size_t i = 0; i < std::size(kBindableActions); ++i)
        if (kBindableActions[i] == action) return kFirstActionTag + static_cast<int>(i);
    return kInvalidTag;
}

ControlsLayer* ControlsLayer::create() {
    return engine::create<ControlsLayer>();
}

bool ControlsLayer::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    const Size win = getContentSize();
    dialog_frame::Panels panels = dialog_frame::addFrame(this, kOuterHeight, "Controls");
    buttonLayer = panels.buttons;

    if (ButtonItem* close = ButtonItem::createItem("btn_cancel.png", ButtonItem::kStyleShrink)) {
        close->setTag(kCloseTag);
        close->setPosition(win.width - 25, panels.innerSize.height / 2 + panels.outerCentre.y + 20);
        close->setTarget(this, &ControlsLayer::menuItemCallBack);
        buttonLayer->addChild(close);
    }

    float below = kFirstRowBelowTop;
    auto addRow = [&](int tag, const char* titleKey) {
        if (ButtonItem* row = makeRow(tag, LangText::LocalString(titleKey))) {
            row->setPosition(win.width / 2, panels.innerTop() - below);
            row->setTarget(this, &ControlsLayer::menuItemCallBack);
            // Without the host's keys there is nothing to change.
            row->setClicked(setup() != nullptr);
            buttonLayer->addChild(row);
        }
        // Advances even when a row could not be made, so the rows after it keep their places. The
        // third row lies 21 + 2 * 31 = 83 below the inner top.
        below += kRowGap;
    };
    for (size_t i = 0; i < std::size(kBindableActions); ++i)
        addRow(tagOf(kBindableActions[i]), kActionTitles[i]);
    addRow(kDeadZoneTag, "DeadZone");
    addRow(kDragOffsetTag, "DragOffset");

    if (ButtonItem* defaults =
            global::BuildButtonItem("common_btn_07.png", LangText::LocalString("Defaults"), kFontSize)) {
        defaults->setTag(kDefaultsTag);
        defaults->setScale(0.9f);  // room under it for the notice
        defaults->setPosition(win.width / 2, panels.innerTop() - below - 3);
        defaults->setTarget(this, &ControlsLayer::menuItemCallBack);
        defaults->setClicked(setup() != nullptr);
        buttonLayer->addChild(defaults);
    }
    // Shown both without a setup and with one that can't save, since in either case changes won't
    // last.
    if (!setup() || !setup()->canSave()) {
        const float bottom = panels.innerCentre.y - panels.innerSize.height / 2;
        Label* notice = Label::create(LangText::LocalString("ControlsNotSaved"), global::GetFontFamaliy(), 11,
                                      {panels.innerSize.width - 20, 0}, Label::Alignment::Center);
        if (notice) {
            notice->setTag(kNoticeTag);
            notice->setAnchorPoint({0.5f, 0});
            notice->setPosition(win.width / 2, bottom + 3);
            addChild(notice, dialog_frame::kButtonsZOrder);
        }
    }
    // Has to follow the rows, which are made with empty values and found by tag.
    refresh();
    setKeyEnabled(true);
    return true;
}

void ControlsLayer::onExit() {
    // A key pressed after the screen has gone acts in the game again.
    if (listening_) stopListening();
    ColorLayer::onExit();
}

ButtonItem* ControlsLayer::getRow(int tag) const {
    return buttonLayer ? dynamic_cast<ButtonItem*>(buttonLayer->getChildByTag(tag)) : nullptr;
}

std::string ControlsLayer::valueOf(int tag) const {
    ButtonItem* row = getRow(tag);
    auto* value = row ? dynamic_cast<Label*>(row->getChildByTag(kValueTag)) : nullptr;
    return value ? value->getString() : std::string();
}

// Safe to call at any time after init, as missing rows and labels are passed over. Without a setup
// the action rows read "NoKey" in the local language and the last two values stay as they are.
void ControlsLayer::refresh() {
    auto show = [this](int tag, const std::string& text) {
        ButtonItem* row = getRow(tag);
        if (!row) return;
        auto* value = dynamic_cast<Label*>(row->getChildByTag(kValueTag));
        auto* title = dynamic_cast<Label*>(row->getChildByTag(kTitleTag));
        if (!value) return;
        value->setString(text);
        // A long list of keys shrinks rather than run into the title.
        const float titleWidth = title ? title->getContentSize().width : 0;
        // The three margins are left of the title, between the texts and right of the value: on a
        // plate 400 wide with a title of 100, the value gets 400 - 100 - 36 = 264.
        caption::fitWidth(value, row->getContentSize().width - titleWidth - 3 * kTextMargin);
    };
    ControlsSetup* host = setup();
    for (BindableAction action : kBindableActions) {
        std::string keys = host ? joined(host->keysOf(action)) : std::string();
        if (listening_ == action)
            keys = LangText::LocalString("PressAKey");
        else if (keys.empty())
            keys = LangText::LocalString("NoKey");
        show(tagOf(action), keys);
    }
    if (!host) return;
    show(kDeadZoneTag, format("%.2f", host->deadZone()));
    std::optional<Vec2> offset = host->dragOffset();
    show(kDragOffsetTag,
         offset ? format("%g, %g", offset->x, offset->y) : LangText::LocalString("PhoneDrag"));
}

void ControlsLayer::menuItemCallBack(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    if (tag == kCloseTag) {
        // Needs no stop of its own while a key is awaited, because onExit does that when the
        // screen goes.
        SceneManager::showSetting();
        return;
    }
    ControlsSetup* host = setup();
    if (!host) return;
    // Tapping another action while listening moves the prompt to that row. The remaining buttons
    // below end the listening first, so that a later key isn't bound to an action the player has
    // left.
    if (std::optional<BindableAction> action = actionOf(tag)) {
        listenFor(*action);
        return;
    }
    if (listening_) stopListening();
    if (tag == kDeadZoneTag) stepDeadZone();
    if (tag == kDragOffsetTag) stepDragOffset();
    if (tag == kDefaultsTag) host->restoreDefaults();
    // The tag is tested again so that a button with some other tag doesn't cause a save.
    if (tag == kDeadZoneTag || tag == kDragOffsetTag || tag == kDefaultsTag) changed();
}

// Callers must have checked that there is a setup. The callback holds a weak reference, so a key
// that arrives after the layer is destroyed does nothing.
void ControlsLayer::listenFor(BindableAction action) {
    listening_ = action;
    WeakRef<ControlsLayer> self(this);
    setup()->listenForKey([self, action](const std::string& keyName) {
        if (ControlsLayer* layer = self.get()) layer->heardKey(action, keyName);
    });
    refresh();
}

void ControlsLayer::heardKey(BindableAction action, const std::string& keyName) {
    // Cleared before any refresh, or the row would go on showing the prompt instead of its keys.
    listening_.reset();
    ControlsSetup* host = setup();
    // Escape backs out and leaves the binding alone, so it can't be bound from this screen.
    if (!host || keyName == "Escape") {
        refresh();
        return;
    }
    if (!host->bindKey(action, keyName)) {
        SceneManager::showTips(LangText::LocalString("KeyNotBindable"));
        refresh();
        return;
    }
    changed();
}

void ControlsLayer::stopListening() {
    listening_.reset();
    // An empty function takes the callback back from the host.
    if (ControlsSetup* host = setup()) host->listenForKey({});
    refresh();
}

void ControlsLayer::stepDeadZone() {
    const float now = setup()->deadZone();
    float next = kDeadZoneSteps[0];
    for (float step : kDeadZoneSteps) {
        if (step > now + 0.001f) {
            next = step;
            break;
        }
    }
    setup()->setDeadZone(next);
}

void ControlsLayer::stepDragOffset() {
    // The phone's drag, then ever further above the pointer, then the phone's drag again.
    std::optional<Vec2> now = setup()->dragOffset();
    // Left empty when the present offset is at or beyond the last step, and an empty offset is the
    // phone's drag; that closes the cycle.
    std::optional<Vec2> next;
    for (float step : kDragSteps) {
        if (!now || step > now->y + 0.001f) {
            next = Vec2{0, step};
            break;
        }
    }
    setup()->setDragOffset(next);
}

void ControlsLayer::changed() {
    refresh();
    // A failed save is told once for the life of this screen, so stepping through values doesn't
    // bring up the same message at every tap.
    if (setup()->save() == ControlsSetup::Saved::No && !toldSaveFailed_) {
        toldSaveFailed_ = true;
        SceneManager::showTips(LangText::LocalString("ControlsSaveFailed"));
    }
}

// While a key is awaited, back only ends the waiting; a second press leaves the screen.
void ControlsLayer::keyBackClicked() {
    if (listening_) {
        stopListening();
        return;
    }
    SceneManager::showSetting();
}
