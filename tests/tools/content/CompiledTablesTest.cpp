// The packaged configuration tables hold the content, cell for cell, as the game's reader
// sees them, and they are what the compiler makes of the content today.
#include <gtest/gtest.h>

#include "data/Base64.h"
#include "data/DataHandle.h"
#include "engine/assets/PropertyList.h"
#include "tests/tools/content/PackagedContent.h"
#include "tools/tables/Tables.h"

namespace {

using engine::PlistValue;

// Adds nothing to PackagedContent; it gives these tests a suite name of their own.
class CompiledTables : public PackagedContent {};

TEST_F(CompiledTables, CraftListReadsBackAsWritten) {
    const auto roles = DataHandle::SharedDataHandle()->getRoles();
    const auto& crafts = content().crafts;
    // The fixed number catches a craft lost from the content and the tables alike, which the
    // comparison of the two sizes would miss. It also makes roles[9] below valid.
    ASSERT_EQ(roles.size(), 10u);
    ASSERT_EQ(roles.size(), crafts.size());
    for (size_t i = 0; i < crafts.size(); ++i) {
        SCOPED_TRACE("craft " + std::to_string(i));
        const RoleObject& role = *roles[i];
        EXPECT_EQ(role.getID(), crafts[i].index);
        EXPECT_EQ(role.getMaxLife(), crafts[i].maxLife);
        EXPECT_EQ(role.getMaxAttack(), crafts[i].maxAttack);
        EXPECT_EQ(role.getMaxSpeed(), crafts[i].maxSpeed);
        EXPECT_EQ(role.getCoastGems(), crafts[i].priceGems);
        EXPECT_EQ(role.getCoastPoints(), crafts[i].priceCoins);
        EXPECT_EQ(role.getDisplayImg(), crafts[i].display);
    }
    // Written out by hand, so these two do not move along with the content. They also show that
    // craft 0 has the pictures numbered 01.
    EXPECT_EQ(roles[0]->getDisplayImg(), "dl_role_01_");
    EXPECT_EQ(roles[9]->getDisplayImg(), "dl_role_10_");
}

TEST_F(CompiledTables, EveryUpgradeLevelIsFoundUnderItsKey) {
    const auto& crafts = content().crafts;
    for (size_t craft = 0; craft < crafts.size(); ++craft) {
        for (int level = 0; level < tables::kUpgradeLevels; ++level) {
            SCOPED_TRACE("craft " + std::to_string(craft) + " level " + std::to_string(level));
            const tables::Upgrade& u = content().upgrades[craft][static_cast<size_t>(level)];
            const RoleConfigObject* c =
                DataHandle::SharedDataHandle()->getRoleConfig(static_cast<int>(craft), level);
            // Fatal, because the pointer is used right below; a missing level ends the test, and
            // the trace tells which one it was.
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->getRoleID(), static_cast<int>(craft));
            EXPECT_EQ(c->getLevelID(), level);
            EXPECT_EQ(c->getLife(), u.life);
            EXPECT_EQ(c->getAttack(), u.attack);
            EXPECT_EQ(c->getSpeed(), u.speed);
            EXPECT_EQ(c->getAttackType(), u.weapon);
            EXPECT_EQ(c->getAttackLevel(), u.gun);
            EXPECT_EQ(c->getCoast(), u.price);
            // The shot and missile images belong to the craft, not to the upgrade, so each level
            // of a craft must repeat the same two names.
            EXPECT_EQ(c->getAttackImg(), crafts[craft].shot);
            EXPECT_EQ(c->getAddAttackLevel(), u.missiles);
            EXPECT_EQ(c->getAddAttackImg(), crafts[craft].missile);
        }
    }
    // The two ends of the key scheme: "19" in the first craft's file, "100" in the last's.
    const PlistValue first = engine::PropertyList::load(packaged("config/role-0.plist"));
    const PlistValue last = engine::PropertyList::load(packaged("config/role-9.plist"));
    EXPECT_EQ(first.size(), 10u);
    EXPECT_TRUE(first.contains("19"));
    EXPECT_EQ(last.size(), 10u);
    EXPECT_TRUE(last.contains("100"));
}

TEST_F(CompiledTables, LevelListsCarryBothLanguages) {
    ASSERT_EQ(content().series.size(), 3u);
    for (int series = 0; series < 3; ++series) {
        SCOPED_TRACE("series " + std::to_string(series));
        const auto levels = DataHandle::SharedDataHandle()->getLevlesArray(series);
        const auto& entries = content().series[static_cast<size_t>(series)];
        ASSERT_EQ(levels.size(), 5u);
        for (size_t i = 0; i < levels.size(); ++i) {
            // The order number counts from 0, while the first cell of a row in the level files
            // counts from 1, as the shape test below expects.
            EXPECT_EQ(levels[i]->getorderid(), static_cast<int>(i));
            EXPECT_EQ(levels[i]->getTitle(), entries[i].titleZh);
            EXPECT_EQ(levels[i]->getIntro(), entries[i].introZh);
            EXPECT_EQ(levels[i]->getTitle_en(), entries[i].titleEn);
            EXPECT_EQ(levels[i]->getIntro_en(), entries[i].introEn);
        }
    }
    // A literal title, so reading the wrong series or language shows even if the content were
    // mixed up in the same way.
    EXPECT_EQ(DataHandle::SharedDataHandle()->getLevlesArray(0)[0]->getTitle_en(), "Starfield Gate");
}

TEST_F(CompiledTables, ShopPacksReadBackAsWritten) {
    const auto coins = DataHandle::SharedDataHandle()->getCoinsArray();
    // Asserted before the loop because the same index is used on both lists.
    ASSERT_EQ(coins.size(), content().coinPacks.size());
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(coins[i]->getcoins(), content().coinPacks[i].coins);
        EXPECT_EQ(coins[i]->getgems(), content().coinPacks[i].gems);
    }

    const auto store = DataHandle::SharedDataHandle()->getStoreArray();
    ASSERT_EQ(store.size(), content().storePacks.size());
    for (size_t i = 0; i < store.size(); ++i) {
        SCOPED_TRACE("pack " + std::to_string(i));
        const tables::StorePack& p = content().storePacks[i];
        EXPECT_EQ(store[i]->getTitle(), p.titleZh);
        EXPECT_EQ(store[i]->getTitle_en(), p.titleEn);
        EXPECT_EQ(store[i]->getIntro(), p.introZh);
        EXPECT_EQ(store[i]->getIntro_en(), p.introEn);
        EXPECT_EQ(store[i]->getlife(), p.life);
        EXPECT_EQ(store[i]->getmagnet(), p.magnet);
        EXPECT_EQ(store[i]->getshield(), p.shield);
        EXPECT_EQ(store[i]->getbomb(), p.bomb);
        // For a store pack getcoins() is what the pack costs, whereas for the coin packs above it
        // is compared with the coins in the pack.
        EXPECT_EQ(store[i]->getcoins(), p.price);
        EXPECT_EQ(store[i]->getIcon(), p.icon);
        EXPECT_EQ(store[i]->getaddweapon(), p.weapon);
    }
    EXPECT_EQ(store[0]->getTitle_en(), "Spare Craft");
    EXPECT_EQ(store[0]->getlife(), 1);
}

// The files on disk, read as the property-list reader sees them: every cell a string, the
// encoded cells plain Base64 that decodes completely (no padding or stray character that
// the game's forgiving decoder would stop at).
TEST_F(CompiledTables, CellsAreStringsInTheExpectedShape) {
    // What one file must look like. plainFirstCell marks the files whose first cell is a bare row
    // number and not Base64.
    struct Shape {
        const char* file;
        size_t rows;
        size_t cells;
        bool plainFirstCell;
    };
    // The cell counts belong with the fixed positions used by the readers: a craft row of 7 ends
    // with cell 6, the display prefix, and a store row of 11 has its icon in cell 9. A new column
    // means changing the count here.
    const Shape shapes[] = {{"config/roles.plist", 10, 7, false},
                            {"config/levels-0.plist", 5, 5, true},
                            {"config/levels-2.plist", 5, 5, true},
                            {"config/Coins.plist", 5, 2, false},
                            {"config/Store.plist", 8, 11, false}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.file);
        const PlistValue root = engine::PropertyList::load(packaged(shape.file));
        ASSERT_TRUE(root.isArray());
        // Fatal, like the checks around it, since the loops index rows and cells by the expected
        // shape.
        ASSERT_EQ(root.size(), shape.rows);
        for (size_t r = 0; r < root.size(); ++r) {
            ASSERT_EQ(root[r].size(), shape.cells) << "row " << r;
            for (size_t c = 0; c < shape.cells; ++c) {
                const PlistValue& cell = root[r][c];
                ASSERT_TRUE(cell.isString()) << "row " << r << " cell " << c;
                if (c == 0 && shape.plainFirstCell) {
                    // Row 0 holds "1", row 1 holds "2", and so on; such a cell is not put through
                    // the decoder.
                    EXPECT_EQ(cell.asString(), std::to_string(r + 1));
                    continue;
                }
                const std::string decoded = Base64::Parse64Data(cell.asString());
                // Needed beside the round trip below, because an empty cell would decode and
                // encode to itself and pass.
                EXPECT_FALSE(decoded.empty()) << "row " << r << " cell " << c;
                const auto* bytes = reinterpret_cast<const unsigned char*>(decoded.data());
                // Encoding the decoded bytes again has to give the same text. If the decoder
                // stopped at the '*' in "QUJD*REVG", it would return "ABC", which encodes to
                // "QUJD" and not to the whole cell.
                EXPECT_EQ(Base64::SaveDataTo64(bytes, static_cast<unsigned int>(decoded.size())),
                          cell.asString())
                    << "row " << r << " cell " << c;
            }
        }
    }
}

// Compiling the content again gives exactly the bytes the build packaged: the output is
// deterministic and the packaged files are up to date with content/.
TEST_F(CompiledTables, RebuildingGivesThePackagedBytes) {
    // The first build uses the content the fixture holds, the second loads it from the directory
    // again, so loading has to be repeatable as well as compiling.
    const auto first = tables::buildTables(content());
    const auto second = tables::buildTables(tables::loadContent(ZEPHRAK_CONTENT_DIR));
    // 1 + 10 + 3 + 2 + 5 = 21. The loop below visits only the tables that were built, so this
    // count is what notices one that has dropped out; a new table has to be added to it.
    ASSERT_EQ(first.size(), 21u);  // the crafts, ten upgrade ladders, three series, two shops, five levels
    for (const auto& [name, table] : first) {
        SCOPED_TRACE(name);
        const std::string xml = engine::PropertyList::toXml(table);
        // at() throws when the second build lacks a table of this name, and that fails the test
        // too.
        EXPECT_EQ(xml, engine::PropertyList::toXml(second.at(name)));
        // Compared as text, so a change in how the XML is written fails here just as an edit to
        // the content without a new build does.
        EXPECT_EQ(xml, readFile(packaged(name)));
    }
}

}  // namespace
