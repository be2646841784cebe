/*
 * Checks that PropertyList reads plist XML into PlistValue trees, writes them back as stable text,
 * and answers bad input with a null value. Fixture files and inline documents go through load or
 * parse, while trees built with set and push go through toXml or save and are read again for
 * comparison. The bad-document suite and the bad-path test look for two signs together: a null
 * root and a higher Log::problemCount. That counter outlives a single call, so they compare it
 * with a value taken just before.
 */
#include "engine/assets/PropertyList.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Ends in a slash, so a bare file name can be appended directly.
const std::string kFixtures = std::string(ZEPHRAK_TEST_FIXTURES) + "/plist/";

// Binary mode keeps the bytes exactly as stored, which the truncation test needs for its offsets.
// A file that can't be opened gives an empty string, not an error.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PropertyListParse, ReadsEveryValueType) {
    PlistValue root = PropertyList::load(kFixtures + "every_type.plist");
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root["name"].asString(), "Zephrak & <friends>");
    EXPECT_EQ(root["chinese"].asString(), "设置");
    // An empty string element still has the string type; it must not turn into null.
    EXPECT_TRUE(root["empty"].isString());
    EXPECT_EQ(root["count"].asInt(), 42);
    EXPECT_EQ(root["negative"].asInt(), -7);
    EXPECT_EQ(root["beyondDouble"].asInt(), 9007199254740993);  // 2^53 + 1: kept as an integer
    EXPECT_EQ(root["count"].type(), PlistValue::Type::Integer);
    EXPECT_DOUBLE_EQ(root["scale"].asReal(), 0.1);
    EXPECT_DOUBLE_EQ(root["tiny"].asReal(), -1.5e-7);
    EXPECT_EQ(root["on"].type(), PlistValue::Type::Bool);
    EXPECT_TRUE(root["on"].asBool());
    // The fallback is true on purpose: a missing or wrongly typed value would return it and fail,
    // so just a stored false passes.
    EXPECT_FALSE(root["off"].asBool(true));
    EXPECT_EQ(root["when"].type(), PlistValue::Type::Date);
    EXPECT_DOUBLE_EQ(root["when"].asDate(), 1299215167.0);       // 2011-03-04T05:06:07Z
    EXPECT_DOUBLE_EQ(root["before2001"].asDate(), 946684799.0);  // 1999-12-31T23:59:59Z
    EXPECT_EQ(root["blob"].asData(), (PlistValue::Bytes{0x00, 0x01, 0x02, 0xff}));
    EXPECT_EQ(root["frames"]["a.png"]["frame"].asString(), "{{0,0},{32,16}}");
    EXPECT_FALSE(root["frames"]["a.png"]["rotated"].asBool(true));
    ASSERT_EQ(root["rows"].size(), 3u);
    // Text that looks like base64 stays a plain string, because the element's tag decides the type
    // and not its content.
    EXPECT_EQ(root["rows"][0][0].asString(), "MQ==");
    EXPECT_EQ(root["rows"][0][1].asInt(), 3);
    EXPECT_TRUE(root["rows"][1].isArray());
    EXPECT_TRUE(root["rows"][2].isDict());
}

TEST(PropertyListWrite, RoundTripsEveryTypeWithStableText) {
    PlistValue original = PropertyList::load(kFixtures + "every_type.plist");
    ASSERT_TRUE(original.isDict());
    std::string xml = PropertyList::toXml(original);
    PlistValue again = PropertyList::parse(xml);
    EXPECT_EQ(again, original);
    // Equal trees could still be written differently, so the second text is compared with the
    // first as well.
    EXPECT_EQ(PropertyList::toXml(again), xml);
}

TEST(PropertyListWrite, SameTreeGivesIdenticalTextWhateverTheBuildOrder) {
    PlistValue first;
    first.set("zeta", 1);
    // set returns the stored child, so the chained call puts "inner" inside "alpha" and not beside
    // it.
    first.set("alpha", PlistValue::Dict{}).set("inner", 2.5);
    first.set("when", PlistValue::date(1299215167.0));
    PlistValue second;
    second.set("when", PlistValue::date(1299215167.0));
    second.set("alpha", PlistValue::Dict{}).set("inner", 2.5);
    second.set("zeta", 1);
    ASSERT_EQ(first, second);
    std::string xml = PropertyList::toXml(first);
    EXPECT_EQ(xml, PropertyList::toXml(second));
    // The keys were added in the opposite order in the first tree, so this shows the writer sorts
    // them. A missing alpha would give npos, the largest size_t, and fail too.
    EXPECT_LT(xml.find("<key>alpha</key>"), xml.find("<key>zeta</key>"));
}

TEST(PropertyListWrite, SavesAtomicallyAndLoadsBack) {
    ScratchDir dir;
    PlistValue atlas;
    // This reference into the tree is used just before the next set on atlas, so the test doesn't
    // rely on it staying valid after that.
    auto& frames = atlas.set("frames", PlistValue::Dict{});
    frames.set("ship.png", PlistValue::Dict{}).set("frame", "{{2,2},{64,48}}");
    atlas.set("metadata", PlistValue::Dict{}).set("format", 2);
    // The test never makes the "out" folder itself, so success here includes creating the missing
    // parent.
    ASSERT_TRUE(PropertyList::save(atlas, dir / "out/atlas.plist"));
    EXPECT_EQ(PropertyList::load(dir / "out/atlas.plist"), atlas);
    // A null root has nothing to write: save refuses it and must not leave an empty file behind.
    EXPECT_FALSE(PropertyList::save(PlistValue(), dir / "null.plist"));
    EXPECT_FALSE(fs::exists(dir / "null.plist"));
}

// Five values go in and four come back, so everything after the dropped null moves down one index.
// Dates are held as 32-bit seconds around 978307200, which is 2001-01-01T00:00:00Z: 1e15 comes
// back as 978307200 + 2147483647 = 3125790847, and -1e15 as 978307200 - 2147483648 = -1169176448.
// NaN has no nearest limit and becomes the reference date itself.
TEST(PropertyListWrite, LeavesOutNullsAndClampsDatesOutsideLibplistRange) {
    PlistValue list;
    list.push(1);
    list.push(PlistValue());
    list.push(PlistValue::date(1e15));   // far past 2069
    list.push(PlistValue::date(-1e15));  // far before 1901
    list.push(PlistValue::date(std::nan("")));
    PlistValue back = PropertyList::parse(PropertyList::toXml(list));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].asInt(), 1);
    EXPECT_DOUBLE_EQ(back[1].asDate(), 978307200.0 + std::numeric_limits<int32_t>::max());
    EXPECT_DOUBLE_EQ(back[2].asDate(), 978307200.0 + std::numeric_limits<int32_t>::min());
    EXPECT_DOUBLE_EQ(back[3].asDate(), 978307200.0);
}

// Builds well-formed XML, so depth is the one thing wrong with it. A depth of 2 gives two opening
// array tags, then two closing ones, inside plist.
std::string deeplyNested(int depth) {
    std::string xml = "<plist>";
    for (int i = 0; i < depth; ++i)
        xml += "<array>";
    for (int i = 0; i < depth; ++i)
        xml += "</array>";
    return xml + "</plist>";
}

std::string randomBytes(size_t count, unsigned seed) {
    // The standard fixes the output of mt19937 for a given seed, so a failing input is the same on
    // each run and platform.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// The label doubles as the test name suffix, so it must be unique and hold letters, digits or
// underscores. The text is a std::string so that it can carry zero bytes.
struct BadText {
    const char* what;
    std::string text;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BadText. Without
// it, failures would print the raw bytes of the struct.
void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.what;
}

class PropertyListRejects : public testing::TestWithParam<BadText> {};

TEST_P(PropertyListRejects, AsNullWithALogLine) {
    int problems = Log::problemCount();
    EXPECT_TRUE(PropertyList::parse(GetParam().text).isNull());
    // The count just has to grow, so one bad input may log several problems.
    EXPECT_GT(Log::problemCount(), problems);
}

// The two inputs with explicit lengths need them: 8 letters and digits plus 3 raw bytes make 11,
// and the embedded zero byte would otherwise end the 35-byte document right after "a". Change the
// length whenever the text changes.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PropertyListRejects,
    testing::Values(BadText{"Empty", ""}, BadText{"Blank", " \n\t "}, BadText{"NotXml", "frames = {a.png}"},
                    BadText{"Truncated", "<plist><dict><key>a</key><integer>1</inte"},
                    BadText{"MismatchedTags", "<plist><array></dict></plist>"},
                    BadText{"UnknownTag", "<plist><vector/></plist>"},
                    BadText{"ValueWithoutKey", "<plist><dict><string>x</string></dict></plist>"},
                    BadText{"BinaryPlist", std::string("bplist00\xd1\x01\x02", 11)},
                    BadText{"EmbeddedNul", std::string("<plist><string>a\0b</string></plist>", 35)},
                    BadText{"RandomBytes", randomBytes(4096, 7)},
                    BadText{"NestedTooDeep", deeplyNested(100000)}),
    [](const testing::TestParamInfo<BadText>& test) { return std::string(test.param.what); });

TEST(PropertyListLoad, MalformedMissingAndNonFilesReadAsNull) {
    ScratchDir dir;
    fs::create_directories(dir / "folder.plist");
    for (const std::string& path :
         {kFixtures + "malformed.plist", dir / "missing.plist", dir / "folder.plist", std::string()}) {
        SCOPED_TRACE(path);
        // Taken afresh for each path, so one path's log line can't cover for another that stayed
        // silent.
        int problems = Log::problemCount();
        EXPECT_TRUE(PropertyList::load(path).isNull());
        EXPECT_GT(Log::problemCount(), problems);
    }
}

// Parses each proper prefix of the fixture. Cut anywhere before the root's closing tag is
// complete, it must be null; from there on it may be null or the whole tree, but never a partial
// one.
TEST(PropertyListLoad, EveryTruncationBeforeTheRootClosesIsRejected) {
    std::string whole = readWhole(kFixtures + "every_type.plist");
    PlistValue full = PropertyList::parse(whole);
    ASSERT_FALSE(full.isNull());
    // Nested dicts close earlier, so the search runs from the back to find the root's own closing
    // tag.
    size_t rootEnd = whole.rfind("</dict>");
    ASSERT_NE(rootEnd, std::string::npos);
    // Now one past the ">": a prefix of rootEnd - 1 bytes lacks that character and must fail,
    // while one of rootEnd bytes may pass.
    rootEnd += std::string_view("</dict>").size();
    for (size_t length = 0; length < whole.size(); ++length) {
        PlistValue part = PropertyList::parse(std::string_view(whole).substr(0, length));
        if (length < rootEnd) {
            ASSERT_TRUE(part.isNull()) << length;
        } else if (!part.isNull()) {  // libplist forgives a missing </plist>
            ASSERT_EQ(part, full) << length;
        }
    }
}

TEST(PropertyListValues, WrongTypesGiveTheFallback) {
    // Looks like a number, yet no accessor converts text: each one returns the caller's fallback
    // or its own empty default.
    const PlistValue text("12");
    EXPECT_FALSE(text.asBool(false));
    EXPECT_TRUE(text.asBool(true));
    EXPECT_EQ(text.asInt(-1), -1);
    EXPECT_DOUBLE_EQ(text.asReal(0.5), 0.5);
    EXPECT_EQ(text.asDate(), 0);
    EXPECT_TRUE(text.asData().empty());
    EXPECT_TRUE(text.asArray().empty());
    EXPECT_TRUE(text.asDict().empty());
    EXPECT_EQ(text.size(), 0u);

    // Bool, integer, real and date stay apart even where the stored values would convert easily.
    // Integer to real is allowed, as the last line shows with 2^40.
    EXPECT_EQ(PlistValue(true).asInt(9), 9);
    EXPECT_EQ(PlistValue(int64_t{3}).asString(), "");
    EXPECT_EQ(PlistValue::date(5).asReal(1.5), 1.5);
    EXPECT_EQ(PlistValue(2.5).asDate(), 0);
    EXPECT_DOUBLE_EQ(PlistValue(int64_t{1} << 40).asReal(), 1099511627776.0);
}

TEST(PropertyListValues, RealsTruncateToIntegersWithinRange) {
    EXPECT_EQ(PlistValue(2.9).asInt(), 2);
    EXPECT_EQ(PlistValue(-2.9).asInt(), -2);
    // Casting a double outside the int64_t range is undefined behaviour in C++, so huge values and
    // infinity must be clamped before the cast.
    EXPECT_EQ(PlistValue(1e300).asInt(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(PlistValue(-1e300).asInt(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(PlistValue(std::numeric_limits<double>::infinity()).asInt(),
              std::numeric_limits<int64_t>::max());
    // NaN is neither too large nor too small, so there is no limit to clamp to and the fallback is
    // used.
    EXPECT_EQ(PlistValue(std::nan("")).asInt(7), 7);
}

TEST(PropertyListValues, MissingKeysAndIndexesReadAsNull) {
    PlistValue root = PropertyList::parse(
        "<plist><dict><key>rows</key><array><integer>1</integer></array>"
        "<key>name</key><string>x</string></dict></plist>");
    // Stops here if parsing failed, since a null root would let the many isNull checks below pass
    // for the wrong reason.
    ASSERT_TRUE(root.isDict());
    EXPECT_TRUE(root.contains("rows"));
    EXPECT_FALSE(root.contains("missing"));
    EXPECT_TRUE(root["missing"].isNull());
    // Looking inside a null gives null again, so a long chain needs no check at each step.
    EXPECT_TRUE(root["missing"]["deeper"][3].isNull());
    // The array holds one element, so index 1 is the first one past its end.
    EXPECT_TRUE(root["rows"][1].isNull());
    EXPECT_TRUE(root["rows"]["key"].isNull());  // an array has no keys
    EXPECT_TRUE(root[0].isNull());              // a dict has no indexes
    EXPECT_TRUE(root["name"]["x"].isNull());
    EXPECT_FALSE(root["name"].contains("x"));
    EXPECT_EQ(root["missing"].asInt(5), 5);
}

TEST(PropertyListBuilders, BuildersTurnNullIntoContainersAndReturnTheChild) {
    PlistValue list;
    // The child is filled before the next push, so the test makes no claim that the reference
    // survives a growing array.
    PlistValue& first = list.push(PlistValue::Dict{});
    first.set("x", 1);
    list.push("two");
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list[0]["x"].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");

    PlistValue table;
    table.set("a", 1);
    table.set("a", 2);  // replaces
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table["a"].asInt(), 2);
}

}  // namespace
}  // namespace engine
