/*
 * Checks the order in which chooseResourceRoot picks a resource directory: the environment's, the
 * one under the executable's own prefix, the build tree's, then the configured install path. SetUp
 * creates only the build tree's directory and an empty bin, and each test changes that layout.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "host/desktop/ResourceRoot.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class ResourceRootChoice : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("zephrak-host-resources-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix" / "bin");
        fs::create_directories(root_ / "build" / "res");
        // Only the path matters: no executable is created, and its prefix is two levels up.
        places_.executable = (root_ / "prefix" / "bin" / "zephrak").string();
        places_.buildTree = (root_ / "build" / "res").string();
        places_.installed = "/usr/local/share/zephrak/res";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    ResourcePlaces places_;
};

TEST_F(ResourceRootChoice, BuildTreeWhenNotInstalled) {
    EXPECT_EQ(chooseResourceRoot(places_), places_.buildTree);
}

TEST_F(ResourceRootChoice, AnInstalledBinaryUsesItsOwnPrefix) {
    fs::create_directories(root_ / "prefix" / "share" / "zephrak" / "res");
    EXPECT_EQ(fs::path(chooseResourceRoot(places_)), root_ / "prefix" / "share" / "zephrak" / "res");
}

TEST_F(ResourceRootChoice, TheEnvironmentWinsEvenWhenTheOthersExist) {
    fs::create_directories(root_ / "prefix" / "share" / "zephrak" / "res");
    // Expected back unchanged, although the test never creates it.
    places_.environment = "/somewhere/else";
    EXPECT_EQ(chooseResourceRoot(places_), "/somewhere/else");
}

// With the build tree gone too, the configured path is returned without having been created here.
TEST_F(ResourceRootChoice, TheConfiguredPrefixWhenNothingIsFound) {
    fs::remove_all(root_ / "build");
    EXPECT_EQ(chooseResourceRoot(places_), places_.installed);
}

}  // namespace
}  // namespace host
