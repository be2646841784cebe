#pragma once
#include <string>

#include "kit/ButtonItem.h"

// The game's ready-made buttons: each fixes its plate, its decoration and a press style,
// and places the decoration from its own bounding box. Like every button, each factory
// returns null when the plate's frame is missing.

// The round "+" plate beside a counter: opens a shop.
class add_button : public ButtonItem {
public:
    static add_button* create();
    bool init() override;

protected:
    friend struct engine::Construct;
    add_button() = default;
};

// The small plate with a back arrow.
class back_button : public ButtonItem {
public:
    static back_button* create();
    bool init() override;

protected:
    friend struct engine::Construct;
    back_button() = default;
};

// The small plate with a house: back to the main menu.
class home_button : public ButtonItem {
public:
    static home_button* create();
    bool init() override;

protected:
    friend struct engine::Construct;
    home_button() = default;
};

// The wide orange "Play" plate.
class play_button : public ButtonItem {
public:
    static play_button* create();
    bool init() override;

protected:
    friend struct engine::Construct;
    play_button() = default;
};

// A price plate: a coin or gem icon at its left and the price (or a caption) beside it.
class upgrade_button : public ButtonItem {
public:
    static constexpr int kShadowTag = 121;
    static constexpr int kIconTag = 122;
    static constexpr int kTextTag = 123;

    static upgrade_button* create();
    bool init() override;
    // Currency 1 shows the gem icon, any other the coin; both labels show the text.
    void setData(int currency, const std::string& text);

protected:
    friend struct engine::Construct;
    upgrade_button() = default;
};

// A tab of a tabbed panel; it has no press look of its own (style 5).
class tab_item : public ButtonItem {
public:
    static constexpr int kTabStyle = 5;
    static constexpr int kShadowTag = 9;
    static constexpr int kTextTag = 10;
    static constexpr float kTitleMargin = 5;

    static tab_item* create();
    bool init() override;
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Selects (or not), then both labels show the localized text of the key.
    void setData(const std::string& textKey, bool selected);

protected:
    friend struct engine::Construct;
    tab_item() = default;

private:
    bool selected_ = false;
};

// A row of the settings dialog: a caption at its left and a check box at its right.
class SettingItem : public ButtonItem {
public:
    static constexpr int kShadowTag = 121;
    static constexpr int kCheckTag = 122;
    static constexpr int kTextTag = 123;

    static SettingItem* create();
    bool init() override;
    void setTitle(const std::string& text);
    // The check box is ticked when on.
    void setData(bool on);

protected:
    friend struct engine::Construct;
    SettingItem() = default;
};
