/*
 * Creates a FreshProfile over the data fixtures before each test and drops it afterwards.
 */
#include "tests/data/DataTestEnvironment.h"

void DataTest::SetUp() {
    profile_ = std::make_unique<FreshProfile>(ZEPHRAK_DATA_FIXTURES, "data");
    ASSERT_FALSE(profile_->writableDir().empty());
}

void DataTest::TearDown() {
    profile_.reset();
}

void DataTest::restart() {
    profile_->restart();
}
