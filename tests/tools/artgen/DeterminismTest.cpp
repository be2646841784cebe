// The same sources must give the same bytes: two runs with different numbers of worker
// threads, and the packaged build, agree file for file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDir.h"
#include "tests/tools/artgen/ArtFiles.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> listStamp(const fs::path& stamp) {
    std::vector<std::string> files;
    std::ifstream in(stamp);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) files.push_back(line);
    return files;
}

int runArtgen(const fs::path& out, int jobs) {
    const std::string command = std::string("'") + ARTGEN_EXE + "' --out '" + (out / "HD").string() +
                                "' --key '" + ZEPHRAK_TEXTURE_KEY_TEXT + "' --stamp '" +
                                (out / "stamp").string() + "' --jobs " + std::to_string(jobs);
    return std::system(command.c_str());
}

TEST(ArtBuild, IsByteForByteRepeatable) {
    // A directory of its own: builds running side by side must not share one.
    engine::ScratchDir scratch("artgen-determinism");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path root = scratch.path();
    ASSERT_EQ(runArtgen(root / "first", 2), 0);
    ASSERT_EQ(runArtgen(root / "second", 5), 0);
    const auto files = listStamp(root / "first" / "stamp");
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files, listStamp(root / "second" / "stamp"));
    for (const auto& name : files) {
        const auto a = arttest::readBytes((root / "first" / "HD" / name).string());
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, arttest::readBytes((root / "second" / "HD" / name).string()))
            << name << " differs between runs";
        EXPECT_EQ(a, arttest::readBytes(arttest::artPath(name))) << name << " differs from the packaged one";
    }
}

}  // namespace
