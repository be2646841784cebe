#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The rotating spray: one bullet a frame for shootCountMax frames (at least one), each
// turned about 30 degrees from the last, clockwise when leftOrRight is set. It starts
// straight up and pays no attention to the craft.
class XuanZhuanBulletEmitter : public EnemyBulletEmitter {
public:
    static XuanZhuanBulletEmitter* create();

    virtual bool getleftOrRight() { return leftOrRight; }
    virtual void setleftOrRight(bool clockwise) { leftOrRight = clockwise; }

protected:
    friend struct engine::Construct;
    XuanZhuanBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;

    bool leftOrRight = false;
};
