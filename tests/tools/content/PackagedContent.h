#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/ScratchDir.h"
#include "tools/tables/Content.h"

// The game's resource search set up on the packaged resources the build wrote, as the game
// sets it at launch (root + "HD"), so DataHandle reads exactly what ships.
class PackagedContent : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The content sources, read once for the whole run.
    static const tables::Content& content();
    // The full path of a packaged resource, e.g. "config/roles.plist".
    static std::string packaged(const std::string& name);
    // A whole file's bytes; empty when it cannot be read.
    static std::string readFile(const std::string& path);

private:
    // A writable directory of the test's own, so that runs side by side never share one.
    std::unique_ptr<engine::ScratchDir> writable_;
};
