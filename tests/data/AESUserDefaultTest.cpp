#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "data/AES.h"
#include "data/AESUserDefault.h"
#include "data/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

// Stored texts worked out apart from the game's cipher, with OpenSSL's command line. The key
// is the first 16 bytes of the build's default key text "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF",
// "Zp7rK2qLx9Wm4TcA", given to -K in hex:
//   printf '2000' | openssl enc -aes-128-ecb -K 5a7037724b32714c7839576d34546341 | xxd -p
// OpenSSL's own padding is the store's (PKCS#7); the same texts come out of -nopad on the
// text padded by hand, e.g. printf '2000\x0c\x0c\x0c\x0c\x0c\x0c\x0c\x0c\x0c\x0c\x0c\x0c'.
constexpr std::string_view kDefaultKeyBytes = "Zp7rK2qLx9Wm4TcA";

struct KnownText {
    const char* text;
    const char* stored;
};

constexpr KnownText kCoins{"coins", "625bc709acb89a1af6d43c72e1f349c4"};
constexpr KnownText kTwoThousand{"2000", "4c52a2d0ddc780537a684be7f06291e5"};
constexpr KnownText kKnownTexts[] = {
    kCoins,
    kTwoThousand,
    {"", "9e9732a6a3879471da60b62fd36e962e"},  // a block of sixteen pad bytes of 16
    {"0123456789abcdef",                       // a whole block, then a block of padding
     "54236d37544089df41e436fc7d8c1270"
     "9e9732a6a3879471da60b62fd36e962e"},
};
constexpr KnownText kSevenSevenSeven{"777", "0a7f92151b9ba4dcd62c2db63eb6e378"};

bool builtWithTheDefaultKey() {
    return std::string_view(build_settings::aesKeyText()).substr(0, 16) == kDefaultKeyBytes;
}

class Preferences : public DataTest {
protected:
    AESUserDefault& prefs() { return *AESUserDefault::sharedUserDefault(); }
    // The raw text the engine's store holds for a key name.
    std::string storedValue(const std::string& key) {
        return AESUserDefault::sharedUserDefault()->settings().getString(AESUserDefault::encipher(key));
    }
    void storeRaw(const std::string& key, const std::string& text) {
        AESUserDefault::sharedUserDefault()->settings().setString(AESUserDefault::encipher(key), text);
    }
};

TEST_F(Preferences, NamesAndValuesAreStoredAsTheirKnownCipherTexts) {
    if (!builtWithTheDefaultKey()) GTEST_SKIP() << "the known texts are for the default key";
    for (const KnownText& known : kKnownTexts)
        EXPECT_EQ(AESUserDefault::encipher(known.text), known.stored) << '"' << known.text << '"';

    prefs().setStringForKey(kCoins.text, kTwoThousand.text);
    EXPECT_FALSE(AESUserDefault::sharedUserDefault()->settings().has(kCoins.text));
    EXPECT_EQ(AESUserDefault::sharedUserDefault()->settings().getString(kCoins.stored), kTwoThousand.stored);
}

// Enciphered texts are kept for the next save, and dropped when many values have come and
// gone: every text, asked again before and after that, is still its cipher text.
TEST_F(Preferences, KeptCipherTextsStayTheCiphersOfTheirTexts) {
    const char* key = build_settings::aesKeyText();
    for (int round = 0; round < 2; ++round)
        for (int value = 0; value < 9000; value += 3) {
            const std::string text = std::to_string(value);
            ASSERT_EQ(AESUserDefault::encipher(text),
                      AES::s_Encryption(text.data(), static_cast<int>(text.size()), key))
                << text;
        }
}

TEST_F(Preferences, KnownCipherTextsReadBackInEitherCase) {
    if (!builtWithTheDefaultKey()) GTEST_SKIP() << "the known texts are for the default key";
    AESUserDefault::sharedUserDefault()->settings().setString(kCoins.stored, kTwoThousand.stored);
    EXPECT_EQ(prefs().getStringForKey("coins"), "2000");
    std::string upper = kTwoThousand.stored;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    AESUserDefault::sharedUserDefault()->settings().setString(kCoins.stored, upper);
    EXPECT_EQ(prefs().getIntegerForKey("coins"), 2000);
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
    const std::string valid = kSevenSevenSeven.stored;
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
