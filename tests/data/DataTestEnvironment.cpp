/*
 * Builds and drops the FreshProfile each data test runs on, and writes longer list tables for
 * tests that need more rows than the fixtures have.
 */
#include "tests/data/DataTestEnvironment.h"

#include <filesystem>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"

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

void DataTest::downloadLongerList(const std::string& name, size_t rows, const std::string& model) {
    const engine::PlistValue packaged =
        engine::PropertyList::load(std::string(ZEPHRAK_DATA_FIXTURES) + "/config/" + model);
    // Checked first because the next step copies row 0, which a missing or empty model would not
    // have.
    ASSERT_TRUE(packaged.isArray() && packaged.size() > 0) << model;
    const engine::PlistValue::Array table(rows, packaged[0]);
    const std::filesystem::path config =
        std::filesystem::path(engine::FileUtils::instance().downloadDir()) / "config";
    // Saving needs the folder to be there; one that already exists is fine.
    std::filesystem::create_directories(config);
    ASSERT_TRUE(engine::PropertyList::save(engine::PlistValue(table), (config / name).string()));
}
