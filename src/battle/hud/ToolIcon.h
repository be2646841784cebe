#pragma once
#include <string>

#include "engine/widgets/ProgressTimer.h"
#include "kit/ButtonItem.h"

// A battle tool's button: its picture on a plate with a count badge, dimmed while it cools
// down and swept back to colour clockwise as the cooldown runs; an empty tool shows its
// "add" picture (the way to the store). The shield's and the magnet's cooldowns are also
// how long they last: the button turns them off when it ends.
//
// The icon is centred on its position like any sprite. In the head-up display the tools
// stand in one column at the screen's edge: placeInColumn keeps every icon, with its sweep
// and badge, whole on screen, 10 points inside the right edge, or mirrored 10 points inside
// the left edge in the left-handed layout.
class ToolIcon : public ButtonItem {
public:
    // Children.
    static constexpr int kAddPictureTag = 1;
    static constexpr int kDimPictureTag = 2;
    static constexpr int kCountTag = 10;
    static constexpr int kBadgeTag = 11;
    static constexpr int kBadgeZ = 5;
    // The icon's own tag says which tool it is (what its cooldown's end turns off).
    static constexpr int kShieldTool = 1;
    static constexpr int kMagnetTool = 2;
    static constexpr int kNukeTool = 3;
    static constexpr int kAddWeaponTool = 4;
    // From the screen's edge to the column's outer edge.
    static constexpr float kColumnMargin = 10;

    static ToolIcon* create();
    bool init() override;

    // The pictures "<name>_add.png", "<name>_de.png" and "<name>.png" (swept), and the
    // cooldown in seconds.
    void setImg(const std::string& name, float seconds);
    // The count to show, and the look that goes with it.
    void setData(int count);
    // Starts the cooldown, unless one runs: the sweep from nothing to full in `time` s.
    void startTimer();
    void timerEnd();
    // Holds the cooldown where it stands (the battle paused), and lets it go on.
    void pauseTimer();
    void resumeTimer();

    // Stands the icon in the tool column at height y (see above).
    void placeInColumn(bool leftHanded, float y);

    virtual int getval() { return val; }
    virtual void setval(int value) { val = value; }
    virtual int getshowNumber() { return showNumber; }
    virtual void setshowNumber(int value) { showNumber = value; }
    virtual float gettime() { return time; }
    virtual void settime(float value) { time = value; }
    virtual engine::ProgressTimer* getaddWeaponTimer() { return addWeaponTimer; }
    virtual void setaddWeaponTimer(engine::ProgressTimer* timer) { addWeaponTimer = timer; }
    virtual bool getisInCooding() { return isInCooding; }
    virtual void setisInCooding(bool cooling) { isInCooding = cooling; }

protected:
    friend struct engine::Construct;
    ToolIcon() = default;

private:
    void showChild(int tag, bool shown);

    int val = 0;
    int showNumber = 1;
    float time = 1;
    engine::ProgressTimer* addWeaponTimer = nullptr;  // child
    bool isInCooding = false;
};
