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
        for (const char* cap : {"up to", "top up", "Top up", "full", "Full"})
            EXPECT_EQ(pack->getIntro_en().find(cap), std::string::npos) << pack->getIntro_en();
        // "filled up", "full strength"
        for (const char* cap : {"补满", "满员"})
            EXPECT_EQ(pack->getIntro().find(cap), std::string::npos) << pack->getIntro();
    }
}

// The Full Squadron is three lives more, however many the stock holds: its name is the
// squadron it flies out, not a stock it fills.
TEST_F(StorePacks, TheFullSquadronAddsThreeLivesAndSaysSo) {
    const auto store = DataHandle::SharedDataHandle()->getStoreArray();
    ASSERT_GE(store.size(), 2u);
    StoreObject& squadron = *store[1];
    ASSERT_EQ(squadron.getTitle_en(), "Full Squadron");
    EXPECT_NE(squadron.getIntro_en().find("Three more lives"), std::string::npos) << squadron.getIntro_en();
    EXPECT_NE(squadron.getIntro().find("生命+3"), std::string::npos) << squadron.getIntro();

    QoUserAppInfo& profile = *QoUserAppInfo::ShareUserAppInfo();  // a first run: three lives
    ASSERT_EQ(profile.life, 3);
    profile.coins = squadron.getcoins();
    ASSERT_EQ(profile.buyTools({.life = squadron.getlife()}, squadron.getcoins()),
              QoUserAppInfo::Purchase::Bought);
    EXPECT_EQ(profile.life, 6);
}

}  // namespace
