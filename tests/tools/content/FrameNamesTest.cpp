// Every picture the packaged tables name is one the art generator draws, in the atlas that
// is loaded where the game shows it.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataHandle.h"
#include "tests/tools/content/PackagedContent.h"
#include "tools/artgen/Manifest.h"

namespace {

class TableFrames : public PackagedContent {
protected:
    // The atlas holding a frame, or "" when no atlas does.
    static std::string atlasOf(const std::string& frame) {
        const artgen::AtlasSpec* atlas = artgen::atlasOf(frame);
        return atlas ? atlas->plist : "";
    }
};

TEST_F(TableFrames, CraftPicturesShotsAndMissilesAreDrawn) {
    DataHandle* data = DataHandle::SharedDataHandle();
    const auto roles = data->getRoles();
    ASSERT_FALSE(roles.empty());
    const auto& battle = artgen::battleAtlases();
    // Bullets of every kind share the page of the default bullet frame, so the pools batch them.
    const std::string bulletAtlas = atlasOf("dl_pe_a_041_1.png");
    ASSERT_FALSE(bulletAtlas.empty());
    for (size_t craft = 0; craft < roles.size(); ++craft) {
        SCOPED_TRACE("craft " + std::to_string(craft));
        const std::string display = roles[craft]->getDisplayImg();
        // The craft screen (with "character.plist" loaded) shows the two portraits.
        EXPECT_EQ(atlasOf(display + "a.png"), "character.plist");
        EXPECT_EQ(atlasOf(display + "b.png"), "character.plist");
        // The battle flies the four flight frames; the first is also the life icon.
        for (int frame = 1; frame <= 4; ++frame) {
            const std::string name = display + std::to_string(frame) + ".png";
            EXPECT_TRUE(std::count(battle.begin(), battle.end(), atlasOf(name)) == 1) << name;
        }
        for (int level = 0; level < 10; ++level) {
            const RoleConfigObject* c = data->getRoleConfig(static_cast<int>(craft), level);
            for (int kind = 0; kind <= 2; ++kind)
                EXPECT_EQ(atlasOf(c->getAttackImg() + "_" + std::to_string(kind) + ".png"), bulletAtlas);
            EXPECT_EQ(atlasOf(c->getAddAttackImg() + "1.png"), bulletAtlas);
            EXPECT_EQ(atlasOf(c->getAddAttackImg() + "2.png"), bulletAtlas);
        }
    }
}

TEST_F(TableFrames, StorePackIconsAreInTheStoreAtlas) {
    const auto packs = DataHandle::SharedDataHandle()->getStoreArray();
    ASSERT_FALSE(packs.empty());
    for (const auto& pack : packs)
        EXPECT_EQ(atlasOf(pack->getIcon() + ".png"), "store.plist") << pack->getIcon();
}

}  // namespace
