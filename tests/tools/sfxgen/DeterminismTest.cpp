// The build's files must not change from one run of the generator to the next: rendering a
// sound again in this process gives exactly the bytes the build wrote.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/sfxgen/Generator.h"

namespace sfxgen {

// Test names and failure messages show the sound's name rather than the entry's bytes.
void PrintTo(const SoundEntry& entry, std::ostream* os) {
    *os << entry.name;
}

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Rebuild : public ::testing::TestWithParam<SoundEntry> {};

TEST_P(Rebuild, GivesTheBytesTheBuildWrote) {
    const SoundEntry& entry = GetParam();
    const auto onDisk =
        readFile(std::filesystem::path(ZEPHRAK_AUDIO_DIR) / (std::string(entry.name) + ".ogg"));
    ASSERT_FALSE(onDisk.empty()) << entry.name;
    const auto rebuilt = buildEntry(entry);
    ASSERT_TRUE(rebuilt.has_value());
    EXPECT_TRUE(*rebuilt == onDisk) << entry.name << ": " << rebuilt->size() << " bytes now, "
                                    << onDisk.size() << " bytes from the build";
}

INSTANTIATE_TEST_SUITE_P(EverySound, Rebuild,
                         ::testing::ValuesIn(soundCatalog().begin(), soundCatalog().end()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace sfxgen
