/*
 * Checks how floats are read from and written to the settings as text. Strings are stored under
 * one key and read back as floats, first in the usual number format and then with a comma as the C
 * library's decimal separator; the object that switches the format must live as long as the second
 * test does.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "data/AESUserDefault.h"
#include "tests/data/DataTestEnvironment.h"
#include "tests/support/ScratchDir.h"

namespace {

class StoredFloat : public DataTest {
protected:
    float readBack(const std::string& text) {
        AESUserDefault* prefs = AESUserDefault::sharedUserDefault();
        prefs->setStringForKey("volume", text);
        return prefs->getFloatForKey("volume");
    }
};

// Only a decimal number that a float holds is read; anything else gives 0, never an
// infinity or NaN.
TEST_F(StoredFloat, ReadsAFiniteDecimalNumberOrNothing) {
    struct Case {
        const char* text;
        float value;
    };
    // The longest leading decimal number counts and the rest is ignored: 2e-3xyz gives 0.002, and
    // 1e gives 1, its exponent having no digits. 0x10 stops at the x and gives 0, not 16, and 1e40
    // lies beyond a float's range of about 3.4e38, so it gives 0 too.
    const Case cases[] = {{"0.25", 0.25f},     {"  -3", -3.f},   {"+1.5", 1.5f},
                          {".5", 0.5f},        {"7.", 7.f},      {"1.23457e+06", 1234570.f},
                          {"2e-3xyz", 0.002f}, {"1e", 1.f},      {"12abc", 12.f},
                          {"0x10", 0.f},       {"0X1p4", 0.f},   {"inf", 0.f},
                          {"-infinity", 0.f},  {"nan", 0.f},     {"-nan(1)", 0.f},
                          {"1e40", 0.f},       {"-3.5e38", 0.f}, {"3.4e38", 3.4e38f},
                          {"1e-50", 0.f},      {"+-1", 0.f},     {"++1", 0.f},
                          {"- 1", 0.f},        {"1,5", 1.f},     {"", 0.f},
                          {".", 0.f},          {"e5", 0.f}};
    for (const Case& c : cases)
        EXPECT_EQ(readBack(c.text), c.value) << '"' << c.text << '"';
}

// Switches the C library's number format to one whose decimal separator is a comma for as
// long as it lives, compiling the locale into a scratch folder when the system has none.
class CommaDecimals {
public:
    CommaDecimals() {
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
            if (use(name)) return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + dir_ / "de_DE.UTF-8" + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1) return;
        // The C library looks in LOCPATH for compiled locales, so it must be set before use()
        // tries again; if localedef failed, that try fails and active() stays false.
        setenv("LOCPATH", dir_.path().c_str(), 1);
        use("de_DE.UTF-8");
    }
    // Puts the number format back, since the locale is shared by the whole process.
    ~CommaDecimals() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    CommaDecimals(const CommaDecimals&) = delete;
    CommaDecimals& operator=(const CommaDecimals&) = delete;
    bool active() const { return active_; }

private:
    bool use(const char* name) {
        active_ = std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",";
        return active_;
    }
    engine::ScratchDir dir_{"locale"};
    bool active_ = false;
};

TEST_F(StoredFloat, ReadsTheSameInALocaleWithDecimalCommas) {
    CommaDecimals comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma here, nor localedef to make one";
    EXPECT_EQ(readBack("0.25"), 0.25f);
    // Reading stops at the comma even in this locale, so only the 0 before it counts.
    EXPECT_EQ(readBack("0,25"), 0.f);
    AESUserDefault::sharedUserDefault()->setFloatForKey("volume", 0.75f);
    EXPECT_EQ(AESUserDefault::sharedUserDefault()->getStringForKey("volume"), "0.75");
    EXPECT_EQ(AESUserDefault::sharedUserDefault()->getFloatForKey("volume"), 0.75f);
}

}  // namespace
