#pragma once
#include <utility>

// A field of a table record with its virtual accessor pair, named after the field in its
// own letter case: RECORD_FIELD(int, orderid) gives getorderid() and setorderid(int).
// A new record holds 0, false or the empty text in every field. Leaves the class private.
#define RECORD_FIELD(Type, name)         \
public:                                  \
    virtual Type get##name() const {     \
        return name##_;                  \
    }                                    \
    virtual void set##name(Type value) { \
        name##_ = std::move(value);      \
    }                                    \
                                         \
private:                                 \
    Type name##_ {}
