#pragma once
#include "engine/core/Create.h"

#include "data/RecordField.h"
#include "engine/core/Ref.h"

// One coin pack of the coin shop, bought with gems.
class CoinsObject : public engine::Ref {
public:
    static CoinsObject* create() { return engine::autoreleased<CoinsObject>(); }

    RECORD_FIELD(int, orderid);
    RECORD_FIELD(bool, Selected);
    RECORD_FIELD(bool, IsEnable);
    RECORD_FIELD(int, coins);
    RECORD_FIELD(int, gems);
};
