#pragma once
#include "data/LevelObject.h"
#include "engine/scene/Sprite.h"

// One row of the level list: the level's number on a disc, its name over its one-line
// description, and a go arrow at the right that is grey while the level is locked, when a
// padlock also hangs on the disc. The row shows the record's Selected and IsEnable flags as
// the level screen set them.
class levels_item : public engine::Sprite {
public:
    static constexpr int kTitleShadowTag = 133;
    static constexpr int kTitleTag = 123;
    static constexpr int kIntroTag = 120;
    static constexpr int kNumberTag = 122;
    static constexpr int kGoTag = 121;
    static constexpr int kLockTag = 124;

    static levels_item* create();
    bool init() override;
    // The record's texts in the player's language, its number, and the look of its flags.
    void setData(const LevelObject& row);
    // The blue row with a yellow name and number only when chosen and playable.
    void hightLight(bool selected, bool enabled);

protected:
    friend struct engine::Construct;
    levels_item() = default;
};
