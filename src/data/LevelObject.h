#pragma once
#include <string>

#include "data/RecordField.h"
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// One level of a series, as the level select screen lists it.
class LevelObject : public engine::Ref {
public:
    static LevelObject* create() { return engine::autoreleased<LevelObject>(); }

    RECORD_FIELD(int, orderid);
    RECORD_FIELD(int, levelid);
    RECORD_FIELD(bool, Selected);
    RECORD_FIELD(bool, IsEnable);
    RECORD_FIELD(std::string, Title);
    RECORD_FIELD(std::string, Intro);
    RECORD_FIELD(std::string, Title_en);
    RECORD_FIELD(std::string, Intro_en);
};
