// Any bytes as a level file ("config/level-1N.plist"): the loader keeps two arrays or empty
// ones, and every row the level script would fly passes the same checks the script relies on
// (an enemy kind of 1..10, a placement rule of 1..5, elite only for a cell of exactly "1").
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "battle/enemies/level/EnemySpawnDetail.h"
#include "data/DataHandle.h"
#include "data/DecimalText.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::setLevel(engine::LogLevel::Off);
        engine::FileUtils::instance().setResourceRoot((fuzzScratchDir() / "res").string());
        engine::FileUtils::instance().setWritableDir((fuzzScratchDir() / "player").string());
        return true;
    }();
    (void)ready;
    writeFuzzFile(fuzzScratchDir() / "res" / DataHandle::levelFileName(0), data, size);

    engine::RefPtr<DataHandle> tables = engine::adopt<DataHandle>();
    tables->loadWhichLevelDate(0);
    auto times = tables->getTimeArray();
    auto rows = tables->getEnemyArray();
    if (!times || !rows || !times->isArray() || !rows->isArray()) __builtin_trap();

    for (size_t i = 0; i < times->size(); ++i)
        (void)readLeadingFloat(TableReader::cellText((*times)[i]));
    for (size_t i = 0; i < rows->size(); ++i) {
        EnemySpawnDetail row;
        std::string whyNot;
        if (!EnemySpawnDetail::fromRow((*rows)[i], row, whyNot)) {
            if (whyNot.empty()) __builtin_trap();
            continue;
        }
        if (row.enemyType < 1 || row.enemyType > 10 || row.spawnKind < 1 || row.spawnKind > 5)
            __builtin_trap();
        if (row.elite != (TableReader::cellText((*rows)[i][8]) == "1")) __builtin_trap();
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
