#pragma once
#include <string>
#include <vector>

#include "data/CoinsObject.h"
#include "data/LevelObject.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "data/StoreObject.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/RefPtr.h"

// The records of one table, in file order; the array holds a reference to each.
template <typename Record>
using RecordArray = std::vector<engine::RefPtr<Record>>;

// Turns the parsed property list of a configuration table into records. Every cell is a
// text; all but column 0 of a level list hold Base64. A table that is not the expected
// shape (wrong root, a row that is not a list, a row too short) is reported once per file
// and read with 0 and the empty text for whatever is missing (a missing number takes the
// packaged table's cell first, see below); nothing here reads outside the data. `file`
// names the table in those reports.
//
// Every number column has a range (listed beside the readers, with the reasons): a cell
// outside it is reported once and reads as the same cell of `packaged`, the packaged copy
// of a table that came from the downloads folder, when that one is in range, else as the
// column's documented fallback. A null `packaged` (the table is the packaged one) goes
// straight to the fallback.
class TableReader {
public:
    static RecordArray<LevelObject> levels(const engine::PlistValue& root, const std::string& file);
    static RecordArray<RoleObject> roles(const engine::PlistValue& root, const std::string& file,
                                         const engine::PlistValue* packaged = nullptr);
    static RecordArray<CoinsObject> coins(const engine::PlistValue& root, const std::string& file,
                                          const engine::PlistValue* packaged = nullptr);
    static RecordArray<StoreObject> store(const engine::PlistValue& root, const std::string& file,
                                          const engine::PlistValue* packaged = nullptr);
    // The row under `key` of a craft's upgrade-level dictionary, as a new auto-released
    // record; a record of zeros when the key is missing.
    static RoleConfigObject* roleConfig(const engine::PlistValue& root, const std::string& key,
                                        const std::string& file,
                                        const engine::PlistValue* packaged = nullptr);

    // The text of a cell: a string as it is, an integer or real element as its decimal
    // text, anything else empty.
    static std::string cellText(const engine::PlistValue& cell);
};
