#pragma once
#include "engine/scene/Layer.h"
#include "kit/ButtonLayer.h"

class SettingItem;

// The settings panel, a pop-up: three rows that switch the music, the sound effects and the
// left-handed layout of the battle's tool buttons. A tap flips the profile's switch, saves
// it and shows it on the row at once; the music starts or stops with it. The close button
// and the back key close the panel.
class SettingLayer : public engine::ColorLayer {
public:
    static constexpr int kCloseTag = 10;
    static constexpr int kMusicTag = 11;
    static constexpr int kSoundTag = 12;
    static constexpr int kLeftHandTag = 13;

    static SettingLayer* create();
    bool init() override;

    void menuItemCallBack(engine::Ref* sender);
    void keyBackClicked() override;

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    // The row of a switch's tag, or null.
    SettingItem* getRow(int tag) const;

protected:
    friend struct engine::Construct;
    SettingLayer() = default;

private:
    void toggle(SettingItem& row);

    ButtonLayer* buttonLayer = nullptr;  // child
};
