/*
 * Checks how FileUtils turns a name into a file, reads it, picks the writable directory and writes
 * files whole. FileUtils is one shared instance, so the fixture resets it before and after each
 * test and points both roots into a scratch directory. Lookups go through the download directory
 * under the writable one and then the resource root, trying the search paths in each. The
 * FileUtilsWrite tests call static functions and so need no fixture.
 */
#include "engine/assets/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/core/Log.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& contents) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // Keeps a copy, since setenv may invalidate the pointer getenv gave. An unset variable leaves
    // saved_ empty, which differs from one set to an empty string and makes the destructor unset
    // it again.
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedEnv() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    void set(const std::string& value) { setenv(name_, value.c_str(), 1); }
    void unset() { unsetenv(name_); }

private:
    // Held as a pointer and not copied, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> saved_;
};

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        FileUtils::resetForTests();
        files().setResourceRoot(dir / "res");
        files().setWritableDir(dir / "data");
        files().setSearchPaths({"HD"});
    }
    // Without this the shared instance would carry this test's paths into whichever test runs
    // next.
    void TearDown() override { FileUtils::resetForTests(); }
    static FileUtils& files() { return FileUtils::instance(); }

    ScratchDir dir;
};

struct LookupCase {
    const char* what;
    std::vector<std::string> present;  // files made under the scratch directory
    std::string expected;              // the winner, or empty for none
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.what;
}

class FileUtilsLookup : public FileUtilsTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(FileUtilsLookup, FindsTheFirstFileInRootAndSearchPathOrder) {
    files().setSearchPaths({"HD", "SD"});
    for (const std::string& name : GetParam().present)
        writeFile(dir / name, name);
    std::string found = files().fullPathFor("ui/menu.plist");
    if (GetParam().expected.empty()) {
        EXPECT_EQ(found, "");
    } else {
        EXPECT_EQ(found, dir / GetParam().expected);
    }
}

// Together the cases fix this order: downloads/HD, downloads, res/HD, res/SD, res. A file straight
// in the downloads thus beats a packaged one in a search path, and the writable directory counts
// through its downloads folder alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileUtilsLookup,
    testing::Values(
        LookupCase{"PackagedBare", {"res/ui/menu.plist"}, "res/ui/menu.plist"},
        LookupCase{"SearchPathBeforeBareRoot",
                   {"res/ui/menu.plist", "res/HD/ui/menu.plist"},
                   "res/HD/ui/menu.plist"},
        LookupCase{
            "SearchPathsInOrder", {"res/SD/ui/menu.plist", "res/HD/ui/menu.plist"}, "res/HD/ui/menu.plist"},
        LookupCase{"LaterSearchPath", {"res/ui/menu.plist", "res/SD/ui/menu.plist"}, "res/SD/ui/menu.plist"},
        LookupCase{"DownloadBeatsPackaged",
                   {"res/HD/ui/menu.plist", "data/downloads/ui/menu.plist"},
                   "data/downloads/ui/menu.plist"},
        LookupCase{"DownloadSearchPathFirst",
                   {"data/downloads/ui/menu.plist", "data/downloads/HD/ui/menu.plist"},
                   "data/downloads/HD/ui/menu.plist"},
        LookupCase{"WritableRootItselfIsNotSearched", {"data/ui/menu.plist"}, ""},
        LookupCase{"Missing", {"res/HD/ui/other.plist"}, ""}),
    [](const testing::TestParamInfo<LookupCase>& test) { return std::string(test.param.what); });

TEST_F(FileUtilsTest, SkipsDirectoriesWithTheName) {
    // The directory stands in the place searched first, so the lookup has to pass over it to reach
    // the packaged file.
    fs::create_directories(dir / "data/downloads/HD/ui/menu.plist");
    writeFile(dir / "res/ui/menu.plist", "packaged");
    EXPECT_EQ(files().fullPathFor("ui/menu.plist"), dir / "res/ui/menu.plist");
    EXPECT_FALSE(files().exists("ui"));
}

TEST_F(FileUtilsTest, RefusesNamesThatClimbOutOfARoot) {
    writeFile(dir / "secret.txt", "outside");
    writeFile(dir / "res/HD/ui/menu.plist", "inside");
    writeFile(dir / "res/HD/..hidden", "a dotted name, not a parent");
    // A name with a parent step is refused even where it would end inside the root, as
    // ui/../ui/menu.plist does.
    for (const char* name : {"../secret.txt", "HD/../../secret.txt", "ui/../ui/menu.plist", "..", "ui/.."}) {
        SCOPED_TRACE(name);
        int problems = Log::problemCount();
        EXPECT_EQ(files().fullPathFor(name), "");
        EXPECT_GT(Log::problemCount(), problems);
    }
    EXPECT_EQ(files().fullPathFor("..hidden"), dir / "res/HD/..hidden");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre) {
    writeFile(dir / "elsewhere/table.plist", "x");
    EXPECT_EQ(files().fullPathFor(dir / "elsewhere/table.plist"), dir / "elsewhere/table.plist");
    EXPECT_EQ(files().fullPathFor(dir / "elsewhere/none.plist"), "");
    EXPECT_EQ(files().fullPathFor(""), "");
}

TEST_F(FileUtilsTest, ReadsTextAndBytesByNameOrPath) {
    // The length is given because the zero byte would otherwise end the string after one
    // character; with it, all five bytes must come back unchanged.
    const std::string bytes("a\0b\xff\n", 5);
    writeFile(dir / "res/HD/blob.bin", bytes);
    EXPECT_EQ(files().readText("blob.bin"), bytes);
    EXPECT_EQ(files().readText(dir / "res/HD/blob.bin"), bytes);
    EXPECT_EQ(files().readBytes("blob.bin"), (std::vector<uint8_t>{'a', 0, 'b', 0xff, '\n'}));

    int problems = Log::problemCount();
    EXPECT_EQ(files().readText("absent.txt"), std::nullopt);
    EXPECT_EQ(files().readBytes(dir / "absent.bin"), std::nullopt);
    EXPECT_GT(Log::problemCount(), problems);
    EXPECT_EQ(FileUtils::readFile(dir / "res/HD/blob.bin", 4), std::nullopt);  // over the limit
}

TEST_F(FileUtilsTest, WritableDirIsCreatedOnFirstUseAndHoldsDownloads) {
    files().setWritableDir(dir / "player/data/");
    // Setting the directory creates nothing; the first call of writableDir() makes it, parents
    // included, and the trailing slash is gone from the answer.
    EXPECT_FALSE(fs::exists(dir / "player"));
    EXPECT_EQ(files().writableDir(), dir / "player/data");
    EXPECT_TRUE(fs::is_directory(dir / "player/data"));
    EXPECT_EQ(files().downloadDir(), dir / "player/data/downloads");
}

TEST_F(FileUtilsTest, WritableDirFallsBackOnXdgThenHome) {
    // Environment variables belong to the whole process; these two objects put them back even when
    // an assertion fails. HOME then points into the scratch directory, so the fallback creates
    // nothing in the real one.
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    home.set(dir / "home");

    xdg.set(dir / "xdg");
    // An empty setting leaves the choice to the environment.
    files().setWritableDir("");
    EXPECT_EQ(files().writableDir(), dir / "xdg/zephrak");
    EXPECT_TRUE(fs::is_directory(dir / "xdg/zephrak"));

    for (const char* unusable : {"", "relative/xdg"}) {  // the XDG rules ignore both
        SCOPED_TRACE(unusable);
        xdg.set(unusable);
        files().setWritableDir("");
        EXPECT_EQ(files().writableDir(), dir / "home/.local/share/zephrak");
    }

    xdg.unset();
    files().setWritableDir("");
    EXPECT_EQ(files().writableDir(), dir / "home/.local/share/zephrak");
    EXPECT_TRUE(fs::is_directory(dir / "home/.local/share/zephrak"));

    xdg.set(dir / "xdg");
    files().setWritableDir(dir / "chosen");  // --data-dir wins over both
    EXPECT_EQ(files().writableDir(), dir / "chosen");
}

TEST_F(FileUtilsTest, ResetForgetsEverySetting) {
    FileUtils::resetForTests();
    // SetUp gave both a value, so empty answers here come from the reset.
    EXPECT_EQ(files().resourceRoot(), "");
    EXPECT_TRUE(files().searchPaths().empty());
}

TEST(FileUtilsWrite, ReplacesTheFileWholeAndLeavesNoTemporary) {
    ScratchDir dir;
    std::string path = dir / "nested/store.plist";
    // The first text is the longer one, so writing the second over it in place would leave a tail.
    // The missing parent directory is made by the call.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first version, longer than the second"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
    EXPECT_EQ(FileUtils::readFile(path), "second");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "nested"))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"store.plist"});
}

TEST(FileUtilsWrite, FailsCleanlyWhereNoFileCanBe) {
    ScratchDir dir;
    writeFile(dir / "plain", "a file, not a directory");
    fs::create_directories(dir / "occupied");
    // The parent here is a regular file, so no directory can be made for the child.
    EXPECT_FALSE(FileUtils::writeFileAtomically(dir / "plain/child.txt", "x"));
    EXPECT_FALSE(FileUtils::writeFileAtomically(dir / "occupied", "x"));  // a directory stands there
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted before comparing; a leftover
    // temporary would add a name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"occupied", "plain"}));
}

}  // namespace
}  // namespace engine
