#pragma once
#include "battle/Base.h"
#include "engine/core/RefPtr.h"

// The short spark where a shot or a body hits: four frames, then it removes itself.
class DamageEffect : public Base {
public:
    static DamageEffect* create();
    bool init() override;
    void onEnter() override;
    void Death() override;

    virtual engine::Animate* getef_action() { return ef_action.get(); }
    virtual void setef_action(engine::Animate* action) { ef_action = action; }

protected:
    friend struct engine::Construct;
    DamageEffect() = default;

private:
    engine::RefPtr<engine::Animate> ef_action;
};
