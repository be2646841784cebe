// The two string tables: the same keys, a text for every key, and each text in its language.
// They are the one list of the texts the game asks for by key.
#include <gtest/gtest.h>

#include "engine/assets/PropertyList.h"
#include "tests/tools/content/PackagedContent.h"
#include "tests/tools/content/Utf8.h"

namespace {

using engine::PlistValue;

class StringTables : public PackagedContent {
protected:
    static PlistValue table(const char* name) { return engine::PropertyList::load(packaged(name)); }
};

TEST_F(StringTables, ArePackagedAsWritten) {
    for (const char* name : {"strings.xml", "strings_en.xml"}) {
        const std::string source = readFile(std::string(ZEPHRAK_CONTENT_DIR) + "/strings/" + name);
        ASSERT_FALSE(source.empty()) << name;
        EXPECT_EQ(readFile(packaged(name)), source) << name;
    }
}

TEST_F(StringTables, HoldTheSameKeys) {
    const PlistValue chinese = table("strings.xml");
    const PlistValue english = table("strings_en.xml");
    ASSERT_TRUE(chinese.isDict());
    ASSERT_TRUE(english.isDict());
    EXPECT_GT(english.size(), 30u);
    for (const auto& [key, text] : english.asDict())
        EXPECT_TRUE(chinese.contains(key)) << "strings.xml lacks " << key;
    for (const auto& [key, text] : chinese.asDict())
        EXPECT_TRUE(english.contains(key)) << "strings_en.xml lacks " << key;
}

// The game copies a text into a buffer of 1000 bytes; texts must be well-formed UTF-8 for
// the font to draw them.
TEST_F(StringTables, EveryTextIsPresentAndFitsTheGamesBuffer) {
    for (const char* name : {"strings.xml", "strings_en.xml"}) {
        const PlistValue strings = table(name);
        for (const auto& [key, text] : strings.asDict()) {
            SCOPED_TRACE(std::string(name) + " " + key);
            ASSERT_TRUE(text.isString());
            EXPECT_FALSE(text.asString().empty());
            EXPECT_LE(text.asString().size(), 999u);
            EXPECT_TRUE(decodeUtf8(text.asString()).has_value());
        }
    }
}

// An untranslated text left in the Chinese table shows as English to a Chinese player, and
// the other way round. The language button is the one text written in the other language:
// it names the language it switches to.
TEST_F(StringTables, EachTextIsInItsTablesLanguage) {
    auto hasCjk = [](const std::string& text) {
        for (uint32_t point : decodeUtf8(text).value_or(std::vector<uint32_t>{}))
            if (point >= 0x4E00 && point <= 0x9FFF) return true;
        return false;
    };
    const PlistValue chinese = table("strings.xml");
    const PlistValue english = table("strings_en.xml");
    for (const auto& [key, text] : chinese.asDict())
        EXPECT_EQ(hasCjk(text.asString()), key != "Lang") << "strings.xml " << key << ": " << text.asString();
    for (const auto& [key, text] : english.asDict())
        EXPECT_EQ(hasCjk(text.asString()), key == "Lang")
            << "strings_en.xml " << key << ": " << text.asString();
}

}  // namespace
