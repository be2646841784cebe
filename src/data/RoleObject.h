#pragma once
#include <string>

#include "data/RecordField.h"
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// One craft: its ceilings for life, attack and speed, its unlock price (gems when
// CoastGems is above 0, else coins) and the frame-name prefix of its pictures.
class RoleObject : public engine::Ref {
public:
    static RoleObject* create() { return engine::autoreleased<RoleObject>(); }

    RECORD_FIELD(int, ID);
    RECORD_FIELD(int, MaxLife);
    RECORD_FIELD(int, MaxAttack);
    RECORD_FIELD(int, MaxSpeed);
    RECORD_FIELD(int, CoastGems);
    RECORD_FIELD(int, CoastPoints);
    RECORD_FIELD(std::string, DisplayImg);
};
