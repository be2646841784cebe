#pragma once
#include <string>

#include "data/RecordField.h"
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// One record of the score book: a score at a difficulty (the level series), when it was
// made, the place it holds, and whether its row is highlighted on the records screen.
class UserScores : public engine::Ref {
public:
    static UserScores* create() { return engine::autoreleased<UserScores>(); }

    RECORD_FIELD(int, orderid);
    RECORD_FIELD(int, NanDu);
    RECORD_FIELD(std::string, date);
    RECORD_FIELD(int, iScores);
    RECORD_FIELD(bool, Selected);

protected:
    friend struct engine::Construct;
    UserScores() = default;
};
