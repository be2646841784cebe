#pragma once
#include "engine/scene/Layer.h"
#include "kit/ButtonLayer.h"
#include "screens/DialogFrame.h"

class QoUserAppInfo;
class SettingItem;

// The settings panel, a pop-up: six rows that switch the music, the sound effects, the
// left-handed layout of the battle's tool buttons, the dark halo under enemy shots and the
// dimmed battle backdrop (both read as the next battle begins), and smooth or crisp texture
// filtering. A tap flips the profile's switch, saves it and shows it on the row at once; the
// music starts or stops with it, and the filtering changes at once. The close button and the
// back key close the panel. Where the host has keys to set (the desktop), a Controls button
// under the panel opens the controls screen.
class SettingLayer : public engine::ColorLayer {
public:
    static constexpr int kCloseTag = 10;
    static constexpr int kMusicTag = 11;
    static constexpr int kSoundTag = 12;
    static constexpr int kLeftHandTag = 13;
    static constexpr int kBulletOutlineTag = 14;
    static constexpr int kDimBackgroundTag = 15;
    static constexpr int kSmoothTexturesTag = 16;
    static constexpr int kControlsTag = 30;  // apart from the rows' tags: not a switch

    static SettingLayer* create();
    bool init() override;

    void menuItemCallBack(engine::Ref* sender);
    void keyBackClicked() override;

    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    // The row of a switch's tag, or null.
    SettingItem* getRow(int tag) const;
    // Gives the renderer the filtering the profile's switch asks for: at launch and on a tap.
    static void applyTextureFilter(const QoUserAppInfo& profile);

protected:
    friend struct engine::Construct;
    SettingLayer() = default;

private:
    void toggle(SettingItem& row);
    void addControlsButton(const dialog_frame::Panels& panels);

    ButtonLayer* buttonLayer = nullptr;  // child
};
