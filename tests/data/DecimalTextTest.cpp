/*
 * Covers the conversions between text and numbers in DecimalText. Integers and floats are read
 * from the front of a text, and whatever follows the number is ignored. Text without a leading
 * number gives 0, and integers out of range are clamped.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/DecimalText.h"

namespace {

// A sign counts only when a digit follows directly, so "- 5" gives 0. Reading is decimal only:
// "0x1A" ends at the x and gives 0.
TEST(DecimalText, ReadsTheLeadingNumberLikeAtoi) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"123", 123},
                          {"  42", 42},
                          {"\t\n-7", -7},
                          {"+8", 8},
                          {"12abc", 12},
                          {"abc", 0},
                          {"", 0},
                          {"-", 0},
                          {"- 5", 0},
                          {"3.9", 3},
                          {"0x1A", 0},
                          {"007", 7},
                          {"2147483647", INT_MAX},
                          {"-2147483648", INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(readLeadingInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalText, ClampsNumbersBeyondTheIntRange) {
    struct Case {
        const char* text;
        int value;
    };
    // The value decides about clamping, not the number of digits: 27 digits that are zeros up to a
    // final 1 still read as 1.
    const Case cases[] = {{"2147483648", INT_MAX},
                          {"99999999999999999999999999", INT_MAX},
                          {"-2147483649", INT_MIN},
                          {"-99999999999999999999999999x", INT_MIN},
                          {"000000000000000000000000001", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(readLeadingInt(c.text), c.value) << c.text;
}

TEST(DecimalText, FormatsFloatsAsAStreamDoes) {
    struct Case {
        float value;
        const char* text;
    };
    // A stream writes six significant digits by default, so 1234567 comes out as 1.23457e+06.
    const Case cases[] = {
        {0.5f, "0.5"}, {100.f, "100"}, {1234567.f, "1.23457e+06"}, {-0.25f, "-0.25"}, {0.f, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(c.value), c.text);
}

TEST(DecimalText, ReadsLeadingFloats) {
    EXPECT_FLOAT_EQ(readLeadingFloat("0.5"), 0.5f);
    // Digits lost in formatting stay lost: the text made from 1234567 reads back as 1234570.
    EXPECT_FLOAT_EQ(readLeadingFloat("  1.23457e+06xyz"), 1234570.f);
    EXPECT_FLOAT_EQ(readLeadingFloat("-3"), -3.f);
    EXPECT_FLOAT_EQ(readLeadingFloat("x1"), 0.f);
    EXPECT_FLOAT_EQ(readLeadingFloat(""), 0.f);
}

}  // namespace
