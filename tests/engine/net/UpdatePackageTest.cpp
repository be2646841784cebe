/*
 * Checks that a package zip is unpacked only when its entry names, types, sizes and checksums hold
 * up, and what is left on disk when it is not. The fixture writes a real archive into a scratch
 * folder and unpacks it into a folder below that does not exist yet. Tests then compare the
 * reported problem with what the disk holds. Several reuse one archive for more than one call, and
 * those must clear the target folder in between, because an existing target is itself refused.
 */
#include "engine/net/UpdatePackage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/net/FolderFiles.h"
#include "tests/support/ScratchDir.h"
#include "tools/update-server/Publisher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_files::everythingUnder;
using testing_files::readWhole;
using update_server::ZipEntry;

struct NameCase {
    const char* name;
    bool safe;
};

TEST(UnsafeEntryReason, KeepsPlainRelativePathsOnly) {
    // Dots matter only when they make up a whole part: "a..b/c" is kept, "a/.." is not. One
    // trailing slash marks a folder and is fine, while an empty part in the middle, as in "a//b",
    // is refused. Backslashes and drive prefixes are refused because Windows gives them meaning in
    // paths.
    const NameCase cases[] = {
        {"HD/config/Store.plist", true},
        {"HD/", true},
        {"a", true},
        {"a..b/c", true},
        {"../evil", false},
        {"/abs", false},
        {"a/../../b", false},
        {"a\\b", false},
        {"..", false},
        {"a/./b", false},
        {"a//b", false},
        {"", false},
        {"C:evil", false},
        {"a/\x01", false},
        {"a/..", false},
    };
    // An empty reason means the name is safe; the wording of a refusal is not checked.
    for (const NameCase& c : cases)
        EXPECT_EQ(unsafeEntryReason(c.name).empty(), c.safe) << '"' << c.name << '"';
}

TEST(Sha256OfFile, MatchesTheKnownDigest) {
    ScratchDir dir;
    // The temporary stream closes at the end of the statement, so the three bytes are on disk
    // before they are hashed. No newline is written, since it would change the digest.
    std::ofstream(dir / "abc") << "abc";
    EXPECT_EQ(sha256OfFile(dir / "abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256OfFile(dir / "missing"), "");
}

class UnpackPackageTest : public testing::Test {
protected:
    std::string zipOf(const std::vector<ZipEntry>& entries) {
        std::string path = dir_ / "package.zip";
        std::string why;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a string.
        EXPECT_TRUE(update_server::writeZip(path, entries, why)) << why;
        return path;
    }
    ScratchDir dir_;
    // Two levels below dir_, so unpacking has to create "work" too, and tests can tell whether it
    // touched the disk at all. It reads dir_, which must stay declared first.
    std::string out_ = dir_ / "work/staging";
};

TEST_F(UnpackPackageTest, UnpacksFilesAndFolders) {
    // HD/config has no entry of its own, so its folder has to come from the path of the file
    // inside it. Modes are octal Unix modes; 040755 is a folder.
    std::string zip =
        zipOf({{"HD/", "", 040755}, {"HD/config/Store.plist", "<plist/>"}, {"HD/empty.txt", ""}});
    UnpackResult result = unpackPackage(zip, out_);
    ASSERT_EQ(result.problem, UnpackProblem::None) << result.why;
    EXPECT_EQ(everythingUnder(out_),
              (std::vector<std::string>{"HD", "HD/config", "HD/config/Store.plist", "HD/empty.txt"}));
    EXPECT_EQ(readWhole(fs::path(out_) / "HD/config/Store.plist"), "<plist/>");
    // Only files are reported, not the folders made for them.
    EXPECT_EQ(result.files, (std::vector<std::string>{"HD/config/Store.plist", "HD/empty.txt"}));
}

struct CraftedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    ZipEntry bad;
};

class CraftedArchive : public UnpackPackageTest, public testing::WithParamInterface<CraftedCase> {};

// A good entry first, so a reader that wrote entries as it checked them would be caught.
TEST_P(CraftedArchive, IsRejectedBeforeAnythingIsWritten) {
    std::string zip = zipOf({{"HD/good.txt", "good"}, GetParam().bad});
    UnpackResult result = unpackPackage(zip, out_);
    EXPECT_EQ(result.problem, UnpackProblem::UnsafeEntry) << result.why;
    EXPECT_FALSE(fs::exists(dir_ / "work"));
    // Looks at the whole scratch folder, since an escaping name would land outside out_:
    // "a/../../b" under work/staging resolves to work/b.
    EXPECT_EQ(everythingUnder(dir_.path()), (std::vector<std::string>{"package.zip"}));
}

// The file type sits in the top bits of the mode: 0120777 is a symbolic link and 010644 a FIFO.
// The last case has a harmless name by itself and fails because it reuses the good entry's path as
// a folder.
INSTANTIATE_TEST_SUITE_P(
    Entries, CraftedArchive,
    testing::Values(CraftedCase{"ParentFolder", {"../evil", "x"}}, CraftedCase{"Absolute", {"/abs", "x"}},
                    CraftedCase{"ClimbsOutHalfway", {"a/../../b", "x"}},
                    CraftedCase{"Symlink", {"HD/link", "../../../etc/passwd", 0120777}},
                    CraftedCase{"Backslash", {"..\\evil", "x"}}, CraftedCase{"Fifo", {"HD/pipe", "", 010644}},
                    CraftedCase{"FileAndFolderOfOneName", {"HD/good.txt/", "", 040755}}),
    [](const testing::TestParamInfo<CraftedCase>& c) { return std::string(c.param.label); });

TEST_F(UnpackPackageTest, TruncatedOrForeignFilesAreUnreadable) {
    std::string zip = zipOf({{"HD/a.bin", std::string(20000, 'a') + "tail"}, {"HD/b.bin", "b"}});
    std::string whole = readWhole(zip);
    // A zip ends with a directory record of at least 22 bytes, so losing just the last ten already
    // makes it incomplete.
    for (size_t keep : {whole.size() / 2, whole.size() - 10, size_t{0}}) {
        std::ofstream(zip, std::ios::binary | std::ios::trunc) << whole.substr(0, keep);
        EXPECT_EQ(unpackPackage(zip, out_).problem, UnpackProblem::Unreadable) << keep;
        // Clears what a failed attempt may have left; otherwise the next call could fail with
        // Write because the folder exists.
        fs::remove_all(dir_ / "work");
    }
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << "<html>not found</html>";
    EXPECT_EQ(unpackPackage(zip, out_).problem, UnpackProblem::Unreadable);
}

TEST_F(UnpackPackageTest, ADamagedEntryFailsAndStaysInsideTheFolder) {
    // Stored uncompressed, so flipping a byte of the data keeps the archive readable but
    // breaks the entry's checksum.
    std::string data(4000, 'q');
    std::string zip = zipOf({{"HD/q.bin", data, 0100644, true}});
    std::string whole = readWhole(zip);
    // The entry name holds a single q, so four in a row can only match the data. Offset 100 stays
    // well within its 4000 bytes, and the archive's length and offsets do not change.
    size_t at = whole.find("qqqq");
    ASSERT_NE(at, std::string::npos);
    whole[at + 100] = 'Q';
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << whole;
    EXPECT_EQ(unpackPackage(zip, out_).problem, UnpackProblem::Unreadable);
    EXPECT_EQ(everythingUnder(dir_.path()).front(), "package.zip");
}

TEST_F(UnpackPackageTest, LimitsBoundTheUnpackedSizeAndEntries) {
    std::string zip = zipOf({{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}});
    // The limit applies to the sum: each entry has 600 bytes and would fit in 1000 alone, but
    // together they make 1200. The last call shows that exactly 1200 is still allowed.
    EXPECT_EQ(unpackPackage(zip, out_, {.maxBytes = 1000}).problem, UnpackProblem::TooLarge);
    EXPECT_EQ(unpackPackage(zip, out_, {.maxEntries = 1}).problem, UnpackProblem::TooLarge);
    // Both refusals come before the folder is made, which also lets the last call use the same
    // path.
    EXPECT_FALSE(fs::exists(out_));
    EXPECT_EQ(unpackPackage(zip, out_, {.maxBytes = 1200}).problem, UnpackProblem::None);
}

TEST_F(UnpackPackageTest, AStopRequestEndsTheUnpackingBeforeTheNextEntry) {
    std::string zip = zipOf({{"a", "a"}, {"HD/b", "b"}});
    std::atomic<bool> stop{true};
    UnpackResult result = unpackPackage(zip, out_, {}, &stop);
    EXPECT_EQ(result.problem, UnpackProblem::Stopped);
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(everythingUnder(out_), std::vector<std::string>{});
    // The stopped call may leave an empty folder behind, which would make the second call fail.
    fs::remove_all(out_);
    stop = false;  // a flag that stays clear changes nothing
    EXPECT_EQ(unpackPackage(zip, out_, {}, &stop).files, (std::vector<std::string>{"a", "HD/b"}));
}

TEST_F(UnpackPackageTest, AnExistingFolderIsNotUnpackedInto) {
    std::string zip = zipOf({{"a", "a"}});
    // Even an empty folder is enough for a refusal, so callers must remove an old one first.
    fs::create_directories(out_);
    EXPECT_EQ(unpackPackage(zip, out_).problem, UnpackProblem::Write);
}

}  // namespace
}  // namespace engine
