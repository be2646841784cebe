#pragma once
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"

// A timed notice in the head-up display: a picture that a dark cover sweeps over while its
// time runs, hidden when it is over. The weapon notice (tag 31) is the stronger weapon of a
// pickup, which ends with its time. As large as its picture and centred on its position.
class TipIcon : public engine::Sprite {
public:
    static constexpr int kPictureTag = 2;
    static constexpr int kWeaponTip = 31;

    static TipIcon* create();
    bool init() override;

    // The picture and the notice's time in seconds.
    void setImg(const std::string& frameName, float seconds);
    // Shows the notice and runs its full time from now, a running one included.
    void startTimer();
    void timerEnd();
    void pauseTimer();
    void resumeTimer();

    virtual float gettime() { return time; }
    virtual void settime(float value) { time = value; }
    virtual engine::ProgressTimer* getaddWeaponTimer() { return addWeaponTimer; }
    virtual void setaddWeaponTimer(engine::ProgressTimer* timer) { addWeaponTimer = timer; }
    virtual bool getisInCooding() { return isInCooding; }
    virtual void setisInCooding(bool counting) { isInCooding = counting; }

protected:
    friend struct engine::Construct;
    TipIcon() = default;

private:
    float time = 1;
    engine::ProgressTimer* addWeaponTimer = nullptr;  // child
    bool isInCooding = false;
};
