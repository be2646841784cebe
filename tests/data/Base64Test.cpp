/*
 * Holds the Base64 codec to its two directions. A table of cells goes to Parse64Data alone, sound
 * ones next to cut, padded and interrupted ones, while the encoding tests run bytes through
 * SaveDataTo64 and decode the result again. The decoder is expected to stop at the first character
 * it can't use and keep the whole bytes gathered so far.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/Base64.h"

namespace {

struct DecodeCase {
    const char* cell;
    std::string text;
};

// GoogleTest prints a parameter through this operator. A newline inside a cell is written as \n to
// keep the description on one line.
std::ostream& operator<<(std::ostream& out, const DecodeCase& c) {
    if (!*c.cell) return out << "the empty cell";
    out << "cell ";
    for (const char* p = c.cell; *p; ++p)
        out << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
    return out;
}

class Base64Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decoding, StopsWhereTheTablesExpect) {
    EXPECT_EQ(Base64::Parse64Data(GetParam().cell), GetParam().text);
}

// In "MT*Iz" the letters M and T give the twelve bits 001100 010011. The first eight are 0x31, the
// text "1", and the four left over are dropped at the star.
INSTANTIATE_TEST_SUITE_P(
    Cells, Base64Decoding,
    testing::Values(DecodeCase{"MTIz", "123"}, DecodeCase{"MTIz=", "123"}, DecodeCase{"MTIz\nNDU2", "123"},
                    DecodeCase{"MTIz NDU2", "123"}, DecodeCase{"MQ", "1"}, DecodeCase{"MQ==", "1"},
                    DecodeCase{"M", ""}, DecodeCase{"", ""}, DecodeCase{"LTU=", "-5"},
                    DecodeCase{"YWJj", "abc"}, DecodeCase{"YQ==", "a"}, DecodeCase{"YWI", "ab"},
                    DecodeCase{"MTIzN", "123"}, DecodeCase{"=MTIz", ""}, DecodeCase{"MT*Iz", "1"},
                    DecodeCase{"+/+/", "\xfb\xff\xbf"}, DecodeCase{"5Lit5paH", "\xe4\xb8\xad\xe6\x96\x87"}));

TEST(Base64Encoding, IsTheStandardOne) {
    struct Case {
        std::string data;
        const char* encoded;
    };
    // The last case passes its length, because a string built from the bare literal would end at
    // the leading zero byte.
    const Case cases[] = {{"", ""},
                          {"a", "YQ=="},
                          {"ab", "YWI="},
                          {"abc", "YWJj"},
                          {"abcd", "YWJjZA=="},
                          {"-5", "LTU="},
                          {"123", "MTIz"},
                          {std::string("\0\xff", 2), "AP8="}};
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const unsigned char*>(c.data.data());
        const std::string encoded = Base64::SaveDataTo64(data, static_cast<unsigned>(c.data.size()));
        EXPECT_EQ(encoded, c.encoded);
        EXPECT_EQ(Base64::Parse64Data(encoded), c.data);
    }
}

TEST(Base64Encoding, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Three lengths in a row cover the three remainders of a division by 3: 254 leaves 2, 255
    // leaves 0 and 256 leaves 1.
    for (size_t length : {254u, 255u, 256u}) {
        const std::string part = all.substr(0, length);
        const std::string encoded = Base64::SaveDataTo64(reinterpret_cast<const unsigned char*>(part.data()),
                                                         static_cast<unsigned>(length));
        EXPECT_EQ(
            encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
        EXPECT_EQ(Base64::Parse64Data(encoded), part);
    }
}

}  // namespace
