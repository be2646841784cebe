#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "tests/support/game/FreshProfile.h"

// A clean slate for every test of the data layer: a fresh writable directory (and so an
// empty settings store), the data fixtures as the packaged resources, no profile loaded.
class DataTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What a new run of the game sees: the settings store reopened from its file and the
    // profile forgotten, so that it loads again.
    void restart();

    // A game whose tables are longer than the fixtures': the list table `name` (under
    // config/) written to the downloads folder, where it is read before the packaged one, as
    // `rows` copies of the first row of the packaged fixture table `model`.
    static void downloadLongerList(const std::string& name, size_t rows, const std::string& model);

    const std::string& writableDir() const { return profile_->writableDir(); }
    std::string settingsPath() const { return writableDir() + "/settings.sqlite"; }

private:
    std::unique_ptr<FreshProfile> profile_;
};
