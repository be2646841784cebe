#pragma once
#include <string>

#include "data/RecordField.h"
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// One tool pack of the store, bought with coins: what it adds and how it is shown.
class StoreObject : public engine::Ref {
public:
    static StoreObject* create() { return engine::autoreleased<StoreObject>(); }

    RECORD_FIELD(int, orderid);
    RECORD_FIELD(bool, Selected);
    RECORD_FIELD(bool, IsEnable);
    RECORD_FIELD(std::string, Title);
    RECORD_FIELD(std::string, Title_en);
    RECORD_FIELD(std::string, Intro);
    RECORD_FIELD(std::string, Intro_en);
    RECORD_FIELD(int, life);
    RECORD_FIELD(int, magnet);
    RECORD_FIELD(int, shield);
    RECORD_FIELD(int, bomb);
    RECORD_FIELD(int, coins);
    RECORD_FIELD(int, addweapon);
    RECORD_FIELD(std::string, Icon);
};
