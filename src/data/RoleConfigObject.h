#pragma once
#include <string>

#include "data/RecordField.h"
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// One upgrade level of one craft: percentages of the craft's ceilings, its weapons at this
// level and the coins the step up to it costs.
class RoleConfigObject : public engine::Ref {
public:
    static RoleConfigObject* create() { return engine::autoreleased<RoleConfigObject>(); }

    RECORD_FIELD(int, RoleID);
    RECORD_FIELD(int, LevelID);
    RECORD_FIELD(int, Life);
    RECORD_FIELD(int, Attack);
    RECORD_FIELD(int, Speed);
    RECORD_FIELD(int, AttackType);
    RECORD_FIELD(int, AttackLevel);
    RECORD_FIELD(int, Coast);
    RECORD_FIELD(std::string, AttackImg);
    RECORD_FIELD(int, AddAttackLevel);
    RECORD_FIELD(std::string, AddAttackImg);
};
