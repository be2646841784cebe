// What the store's packs say they do is what buying them does.
#include <gtest/gtest.h>

#include <string>

#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "tests/tools/content/PackagedContent.h"

namespace {

class StorePacks : public PackagedContent {
protected:
    void TearDown() override {
        shared_state::resetAll();
        PackagedContent::TearDown();
    }
};

// Lives are a stock with no ceiling: a pack adds its lives whatever the stock holds, so no
// pack may promise to fill the stock up to some number.
TEST_F(StorePacks, TheSpareCraftAddsALifeToAFullStockAndSaysNoMore) {
    const auto store = DataHandle::SharedDataHandle()->getStoreArray();
    ASSERT_FALSE(store.empty());
    StoreObject& spare = *store[0];
    ASSERT_EQ(spare.getTitle_en(), "Spare Craft");

    QoUserAppInfo& profile = *QoUserAppInfo::ShareUserAppInfo();  // a first run: three lives
    ASSERT_EQ(profile.life, 3);
    ASSERT_EQ(profile.buyTools({.life = spare.getlife()}, spare.getcoins()), QoUserAppInfo::Purchase::Bought);
    EXPECT_EQ(profile.life, 4);

    for (const auto& pack : store) {
        SCOPED_TRACE(pack->getTitle_en());
        for (const char* cap : {"up to", "top up", "Top up"})
            EXPECT_EQ(pack->getIntro_en().find(cap), std::string::npos) << pack->getIntro_en();
        EXPECT_EQ(pack->getIntro().find("补满"), std::string::npos) << pack->getIntro();  // "filled up"
    }
}

}  // namespace
