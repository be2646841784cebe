/*
 * Checks the AES class at three levels: single 16-byte blocks, whole texts enciphered to hex and
 * back, and the hex conversions on their own. Expected results come from published examples, from
 * OpenSSL run on the same input, or from blocks built by hand with a chosen last byte. The helpers
 * fromHex and toHex go through the class's own conversions, so a mistake there also shows up in
 * the block and text tests. Random inputs come from generators with fixed seeds, so a failing case
 * comes back on the next run.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/AES.h"

namespace {

using bytes = AES::bytes;

// Two digits make one byte, so 32 digits fill 16 bytes. The count handed to HexStringToBytes is in
// digits, not bytes.
std::vector<bytes> fromHex(const std::string& hex) {
    std::vector<bytes> out(hex.size() / 2);
    AES::HexStringToBytes(reinterpret_cast<const bytes*>(hex.data()), reinterpret_cast<char*>(out.data()),
                          static_cast<int>(hex.size()));
    return out;
}

std::string toHex(const bytes* data, int count) {
    // BytesToHexString ends its output with a terminator, hence the extra character. The resize to
    // the returned digit count drops it again: 16 bytes take 33 characters here and leave a string
    // of 32.
    std::string out(static_cast<size_t>(2 * count) + 1, '\0');
    out.resize(static_cast<size_t>(AES::BytesToHexString(data, out.data(), count)));
    return out;
}

// AES-128-ECB with PKCS#7 padding as OpenSSL computes it, in lower-case hex.
std::string opensslEncrypt(const std::string& data, const std::string& keyText) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    // This cipher reads exactly 16 key bytes, so keyText must hold at least that many; the rest of
    // a longer key is ignored. OpenSSL pads by default, so nothing has to switch it on.
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, reinterpret_cast<const bytes*>(keyText.data()),
                       nullptr);
    // Padding adds between 1 and 16 bytes, so 16 spare bytes are enough for every length.
    std::vector<bytes> out(data.size() + 16);
    int written = 0;
    int last = 0;
    // Only full blocks come out here, and the tail is held back for the final call, which appends
    // the padded block at offset written. For 20 bytes, 16 are written now and 16 more at the end.
    EVP_EncryptUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const bytes*>(data.data()),
                      static_cast<int>(data.size()));
    EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &last);
    return toHex(out.data(), written + last);
}

std::string randomPrintable(std::mt19937& rng, size_t length) {
    // Both bounds are included. No zero byte can occur, so a key passed on through c_str() keeps
    // its full length.
    std::uniform_int_distribution<int> printable(0x20, 0x7e);
    std::string text(length, ' ');
    for (char& c : text)
        c = static_cast<char>(printable(rng));
    return text;
}

TEST(AESBlock, MatchesTheStandardsWorkedExamples) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
    };
    for (const Vector& v : vectors) {
        const auto key = fromHex(v.key);
        const auto plain = fromHex(v.plain);
        const auto cipher = fromHex(v.cipher);
        AES aes("");
        EXPECT_EQ(toHex(aes.Cipher(plain.data(), key.data(), 16), 16), v.cipher);
        EXPECT_EQ(toHex(aes.InvCipher(cipher.data(), key.data(), 16), 16), v.plain);
    }
}

// One cipher object keeps its key schedule between blocks: a block under another key, either
// way, must be ciphered with that key's schedule, and the first key's again after it.
TEST(AESBlock, OneObjectFollowsEachChangeOfKey) {
    const auto first = fromHex("000102030405060708090a0b0c0d0e0f");
    const auto second = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto plainOfFirst = fromHex("00112233445566778899aabbccddeeff");
    const auto cipherOfSecond = fromHex("3925841d02dc09fbdc118597196a0b32");
    AES aes("");
    // The return from the second key to the first happens only at the start of the second pass, so
    // a single pass would not reach it.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(toHex(aes.Cipher(plainOfFirst.data(), first.data(), 16), 16),
                  "69c4e0d86a7b0430d8cdb78070b4c55a");
        EXPECT_EQ(toHex(aes.InvCipher(cipherOfSecond.data(), second.data(), 16), 16),
                  "3243f6a8885a308d313198a2e0370734");
    }
}

TEST(AESText, AgreesWithOpenSslOnRandomKeysAndLengths) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 4; ++round) {
        // Lengths 0 to 40 cover the empty text, exact multiples of 16 and partial blocks on either
        // side of them.
        for (int length = 0; length <= 40; ++length) {
            const std::string keyText = randomPrintable(rng, 32);
            // The data may contain zero bytes, so its length is passed explicitly and the
            // comparison covers the whole string.
            std::string data(static_cast<size_t>(length), '\0');
            for (char& c : data)
                c = static_cast<char>(anyByte(rng));

            const std::string hex = AES::s_Encryption(data.data(), length, keyText.c_str());
            ASSERT_EQ(hex, opensslEncrypt(data, keyText)) << "length " << length;
            // A text that fills its last block still gains a block of padding: 15 bytes give 32
            // digits, 16 give 64 and 40 give 96.
            EXPECT_EQ(hex.size(), static_cast<size_t>(32 * (length / 16 + 1)));
            EXPECT_EQ(AES::s_Decryption(hex.data(), static_cast<int>(hex.size()), keyText.c_str()), data);
        }
    }
}

TEST(AESText, OnlyTheFirstSixteenKeyCharactersCount) {
    const std::string a = AES::s_Encryption("coins", 5, "0123456789abcdefXXXXXXXXXXXXXXXX");
    const std::string b = AES::s_Encryption("coins", 5, "0123456789abcdefYYYYYYYYYYYYYYYY");
    // Only the sixteenth character differs from the first key, which shows that the last one
    // within the limit still counts.
    const std::string c = AES::s_Encryption("coins", 5, "0123456789abcdeZXXXXXXXXXXXXXXXX");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(AESText, ReadsUpperCaseHexTheSameAsLowerCase) {
    const char* key = "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF";
    std::string hex = AES::s_Encryption("2000", 4, key);
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(AES::s_Decryption(hex.data(), static_cast<int>(hex.size()), key), "2000");
}

// A stored text that is not whole blocks of hex reads as nothing.
TEST(AESText, RejectsTextsThatAreNotWholeBlocks) {
    const char* key = "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF";
    const std::string valid = AES::s_Encryption("a value of twenty chars", 23, key);  // 64 digits
    // 48 digits are whole bytes but only a block and a half; the odd lengths do not even end on a
    // whole byte.
    for (size_t length : {0u, 1u, 31u, 33u, 48u, 63u}) {
        EXPECT_EQ(AES::s_Decryption(valid.data(), static_cast<int>(length), key), "") << length;
    }
    EXPECT_EQ(AES::s_Decryption(valid.data(), 64, key), "a value of twenty chars");
}

// The last deciphered byte says how many pad bytes to drop; a value outside 1..16 means
// the text is corrupt or was written with another key.
TEST(AESText, AnImpossiblePadByteGivesTheEmptyText) {
    struct Case {
        int padByte;
        size_t keptBytes;  // of the last block, when the pad is acceptable
        bool readable;
    };
    // The row with 9 has letters, not nines, before its last byte and must still be readable: only
    // the last byte is judged. It keeps 16 + 7 = 23 characters.
    const Case cases[] = {{0, 0, false}, {17, 0, false}, {128, 0, false}, {255, 0, false},
                          {1, 15, true}, {16, 0, true},  {9, 7, true}};
    const char* key = "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF";
    for (const Case& c : cases) {
        bytes block[32];
        for (int i = 0; i < 32; ++i)
            block[i] = static_cast<bytes>('A' + i % 26);
        block[31] = static_cast<bytes>(c.padByte);
        AES aes(key);
        const bytes* keyBytes = reinterpret_cast<const bytes*>(key);
        // The blocks go through Cipher one at a time because s_Encryption would add valid padding
        // of its own after the chosen byte.
        std::string hex = toHex(aes.Cipher(block, keyBytes, 16), 16);
        hex += toHex(aes.Cipher(block + 16, keyBytes, 16), 16);

        const std::string text = AES::s_Decryption(hex.data(), 64, key);
        if (!c.readable) {
            EXPECT_EQ(text, "") << "pad byte " << c.padByte;
        } else {
            EXPECT_EQ(text, std::string(reinterpret_cast<const char*>(block), 16 + c.keptBytes))
                << "pad byte " << c.padByte;
        }
    }
}

TEST(AESText, AnotherKeyNeverReadsOutsideTheText) {
    // Under the sanitizers this walks the pad handling with arbitrary deciphered bytes.
    std::mt19937 rng(7);
    const std::string hex = AES::s_Encryption("the player's coins", 18, "Zp7rK2qLx9Wm4TcA8vNe3HsB6yJd5UgF");
    int unreadable = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string text =
            AES::s_Decryption(hex.data(), static_cast<int>(hex.size()), randomPrintable(rng, 32).c_str());
        // The 18 characters were padded to 32 bytes, and an accepted pad drops at least one of
        // them.
        EXPECT_LE(text.size(), 31u);
        // Even the largest accepted pad, 16, leaves 16 characters, so an empty result can only
        // mean a rejected pad byte.
        if (text.empty()) ++unreadable;
    }
    // That share of 300 is about 281, so the bound leaves ample room for chance.
    EXPECT_GT(unreadable, 200);  // about 15 in 16 wrong keys give an impossible pad byte
}

TEST(AESHex, DigitsOfBothCasesAndOtherCharactersFollowOneRule) {
    struct Case {
        char c;
        int value;
    };
    // Letters past f keep counting, so g is 16 and z is 10 + 25 = 35, while a character that is
    // neither letter nor digit yields its own code.
    const Case cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10},  {'F', 15},
                          {'g', 16}, {'z', 35}, {'G', 16}, {'Z', 35}, {'#', '#'}, {' ', ' '}};
    for (const Case& c : cases)
        EXPECT_EQ(AES::GetHex(c.c), c.value) << c.c;

    const bytes hex[] = {'f', 'F', '0', 'a', 'g', '0', 'z', 'z'};
    char out[4];
    AES::HexStringToBytes(hex, out, 8);
    EXPECT_EQ(static_cast<bytes>(out[0]), 0xff);
    EXPECT_EQ(static_cast<bytes>(out[1]), 0x0a);
    EXPECT_EQ(static_cast<bytes>(out[2]), 0x00);  // 16 * 16 + 0 kept to 8 bits
    EXPECT_EQ(static_cast<bytes>(out[3]), (35 * 16 + 35) & 0xff);
}

TEST(AESHex, WritesTwoLowerCaseDigitsPerByte) {
    const bytes data[] = {0x00, 0x0f, 0xa0, 0xff};
    // Eight digits and the terminator that the string comparison relies on; the returned count
    // leaves the terminator out.
    char out[9];
    EXPECT_EQ(AES::BytesToHexString(data, out, 4), 8);
    EXPECT_STREQ(out, "000fa0ff");
}

}  // namespace
