#pragma once
#include <gtest/gtest.h>

#include <string>

// A clean slate for every test of the data layer: a fresh writable directory (and so an
// empty settings store), the data fixtures as the packaged resources, no profile loaded.
class DataTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What a new run of the game sees: the settings store reopened from its file and the
    // profile forgotten, so that it loads again.
    void restart();

    const std::string& writableDir() const { return writableDir_; }
    std::string settingsPath() const { return writableDir_ + "/settings.sqlite"; }

private:
    std::string writableDir_;
};
