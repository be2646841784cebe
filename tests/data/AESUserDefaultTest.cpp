#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "data/AES.h"
#include "data/AESUserDefault.h"
#include "data/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

class Preferences : public DataTest {
protected:
    AESUserDefault& prefs() { return *AESUserDefault::sharedUserDefault(); }
    // The raw text the engine's store holds for a key name.
    std::string storedValue(const std::string& key) {
        return engine::SettingsStore::shared().getString(AESUserDefault::encipher(key));
    }
    void storeRaw(const std::string& key, const std::string& text) {
        engine::SettingsStore::shared().setString(AESUserDefault::encipher(key), text);
    }
};

TEST_F(Preferences, NamesAndValuesAreStoredEnciphered) {
    prefs().setStringForKey("coins", "2000");
    const std::string name = AES::s_Encryption("coins", 5, build_settings::aesKeyText());
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(AESUserDefault::encipher("coins"), name);
    EXPECT_FALSE(engine::SettingsStore::shared().has("coins"));
    EXPECT_EQ(engine::SettingsStore::shared().getString(name),
              AES::s_Encryption("2000", 4, build_settings::aesKeyText()));
    EXPECT_EQ(prefs().getStringForKey("coins"), "2000");
}

TEST_F(Preferences, ValueLengthsGiveWholeBlocksOfHex) {
    struct Case {
        std::string value;
        size_t digits;
    };
    const Case cases[] = {{"", 32},
                          {"1", 32},
                          {std::string(15, 'x'), 32},
                          {std::string(16, 'x'), 64},
                          {std::string(31, 'x'), 64},
                          {std::string(32, 'x'), 96}};
    for (const Case& c : cases) {
        prefs().setStringForKey("value", c.value);
        EXPECT_EQ(storedValue("value").size(), c.digits) << c.value.size() << " characters";
        EXPECT_EQ(prefs().getStringForKey("value"), c.value);
    }
}

TEST_F(Preferences, TypedValuesAreWrittenAsText) {
    prefs().setIntegerForKey("n", -42);
    EXPECT_EQ(prefs().getStringForKey("n"), "-42");
    EXPECT_EQ(prefs().getIntegerForKey("n"), -42);

    prefs().setBoolForKey("flag", true);
    EXPECT_EQ(prefs().getStringForKey("flag"), "1");
    EXPECT_TRUE(prefs().getBoolForKey("flag"));
    prefs().setBoolForKey("flag", false);
    EXPECT_EQ(prefs().getStringForKey("flag"), "0");
    EXPECT_FALSE(prefs().getBoolForKey("flag"));

    const struct {
        float value;
        const char* text;
    } floats[] = {{0.5f, "0.5"}, {100.f, "100"}, {1234567.f, "1.23457e+06"}};
    for (const auto& f : floats) {
        prefs().setFloatForKey("f", f.value);
        EXPECT_EQ(prefs().getStringForKey("f"), f.text);
    }
    EXPECT_FLOAT_EQ(prefs().getFloatForKey("f"), 1234570.f);
}

TEST_F(Preferences, TypedReadsTakeWhatTheTextBeginsWith) {
    struct Case {
        const char* text;
        int number;
        bool flag;
        float real;
    };
    const Case cases[] = {{"1", 1, true, 1.f},
                          {"2", 2, false, 2.f},
                          {"12abc", 12, false, 12.f},
                          {" 1", 1, true, 1.f},
                          {"abc", 0, false, 0.f},
                          {"", 0, false, 0.f},
                          {"99999999999", 2147483647, false, 99999999999.f},
                          {"-0.5", 0, false, -0.5f}};
    for (const Case& c : cases) {
        prefs().setStringForKey("k", c.text);
        EXPECT_EQ(prefs().getIntegerForKey("k"), c.number) << c.text;
        EXPECT_EQ(prefs().getBoolForKey("k"), c.flag) << c.text;
        EXPECT_FLOAT_EQ(prefs().getFloatForKey("k"), c.real) << c.text;
    }
}

TEST_F(Preferences, KeysNeverWrittenReadAsNothing) {
    EXPECT_EQ(prefs().getStringForKey("never"), "");
    EXPECT_EQ(prefs().getIntegerForKey("never"), 0);
    EXPECT_FALSE(prefs().getBoolForKey("never"));
    EXPECT_EQ(prefs().getFloatForKey("never"), 0.f);
}

TEST_F(Preferences, UnreadableStoredTextsReadAsNothing) {
    const std::string valid = AES::s_Encryption("777", 3, build_settings::aesKeyText());
    // Lengths that are not a positive multiple of 32 digits.
    const std::string cases[] = {valid + valid.substr(0, 16), valid.substr(0, 31), valid + "0", ""};
    for (const std::string& text : cases) {
        storeRaw("k", text);
        EXPECT_EQ(prefs().getIntegerForKey("k"), 0) << text;
    }
    // 48 digits in particular: one block and a half.
    storeRaw("k", valid + valid.substr(0, 16));
    EXPECT_EQ(prefs().getStringForKey("k"), "");
}

// A stored value that does not decipher falls back to its default, and the log says so once
// for its key, naming the key and never the value.
TEST_F(Preferences, AValueThatDoesNotDecipherIsLoggedOnceByItsKey) {
    const std::string valid = AES::s_Encryption("777", 3, build_settings::aesKeyText());
    const std::string damaged = valid + "0";
    storeRaw("coins", damaged);
    engine::LogLevel level = engine::Log::level();
    engine::Log::setLevel(engine::LogLevel::Warn);
    int problems = engine::Log::problemCount();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(prefs().getIntegerForKey("coins"), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine::Log::problemCount(), problems + 1);
    EXPECT_NE(said.find("\"coins\""), std::string::npos) << said;
    EXPECT_EQ(said.find(damaged), std::string::npos) << said;

    // Values that do decipher say nothing: the empty text, and digits of the other case.
    prefs().setStringForKey("name", "");
    std::string upper = valid;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    storeRaw("gems", upper);
    EXPECT_EQ(prefs().getStringForKey("name"), "");
    EXPECT_EQ(prefs().getIntegerForKey("gems"), 777);
    EXPECT_EQ(prefs().getIntegerForKey("never"), 0);
    EXPECT_EQ(engine::Log::problemCount(), problems + 1);
    engine::Log::setLevel(level);
}

TEST_F(Preferences, UpperCaseHexReadsTheSame) {
    std::string hex = AES::s_Encryption("2000", 4, build_settings::aesKeyText());
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    storeRaw("coins", hex);
    EXPECT_EQ(prefs().getIntegerForKey("coins"), 2000);
}

TEST_F(Preferences, WritingAKeyAgainReplacesIt) {
    prefs().setIntegerForKey("gems", 20);
    prefs().setIntegerForKey("gems", 70);
    EXPECT_EQ(prefs().getIntegerForKey("gems"), 70);
    ASSERT_TRUE(prefs().flush());
    restart();
    EXPECT_EQ(prefs().getIntegerForKey("gems"), 70);
}

TEST_F(Preferences, FlushedValuesSurviveARestart) {
    prefs().setStringForKey("name", "pilot");
    prefs().setFloatForKey("volume", 0.25f);
    ASSERT_TRUE(prefs().flush());
    restart();
    EXPECT_EQ(prefs().getStringForKey("name"), "pilot");
    EXPECT_FLOAT_EQ(prefs().getFloatForKey("volume"), 0.25f);
}

}  // namespace
