/*
 * Enciphers and deciphers text block by block, using tables worked out at compile time. Encryption
 * and Decryption handle padding and hexadecimal text; Cipher and InvCipher load one block and the
 * key into members, run the rounds on state and return a pointer to the result member. The block,
 * state and round keys are shared members, so one object handles one block at a time and each
 * result must be used before the next call.
 */
#include "data/AES.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using bytes = AES::bytes;

// Doubles a field element: when the top bit is shifted out, 0x1b folds it back into a byte. 0x57
// gives 0xae, and 0xae gives 0x47.
constexpr bytes xtime(bytes a) {
    return static_cast<bytes>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

// Adds, by XOR, the doublings of a picked out by the bits of b. For 0x57 times 3 that is 0x57 ^
// 0xae = 0xf9.
constexpr bytes gfMultiply(bytes a, bytes b) {
    bytes product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

// Powers of the generator 3 and their logarithms, so that a product at run time is two
// look-ups and an addition: the profile's every save enciphers each of its fields.
struct GfLogTables {
    std::array<bytes, 510> power{};  // twice round the group, so a sum of logs needs no modulo
    std::array<int, 256> log{};
};

// The 255 powers of 3 run through each nonzero byte once, so those logs are all filled. Zero has
// no logarithm; its entry stays 0 and must not be used.
constexpr GfLogTables makeGfLogTables() {
    GfLogTables tables;
    bytes x = 1;
    for (int i = 0; i < 255; ++i) {
        tables.power[static_cast<size_t>(i)] = x;
        tables.power[static_cast<size_t>(i + 255)] = x;
        tables.log[x] = i;
        x = gfMultiply(x, 3);
    }
    return tables;
}

constexpr GfLogTables kGfLog = makeGfLogTables();
// Stops the build if the tables disagree with the bit-by-bit product.
static_assert(kGfLog.power[kGfLog.log[0x57] + kGfLog.log[0x83]] == gfMultiply(0x57, 0x83));

// The multiplicative inverse in GF(2^8): a^254, since a^255 = 1 for every a other than 0
// (and 0 maps to 0).
constexpr bytes gfInverse(bytes a) {
    bytes result = 1;
    bytes square = a;
    // Square and multiply: 254 has every bit but the lowest set, so the result gathers a^2, a^4
    // and so on up to a^128, whose exponents add up to 254.
    for (int exponent = 254; exponent > 0; exponent >>= 1) {
        if (exponent & 1) result = gfMultiply(result, square);
        square = gfMultiply(square, square);
    }
    return result;
}

// The substitution table: the inverse followed by the affine map of the cipher, worked out
// once at compile time.
constexpr std::array<bytes, 256> makeSBox() {
    std::array<bytes, 256> box{};
    for (int x = 0; x < 256; ++x) {
        const bytes inverse = gfInverse(static_cast<bytes>(x));
        bytes s = inverse;
        // XORs the inverse with itself rotated left by 1 to 4 bits. For x = 1 the inverse is 1,
        // the XOR gives 0x1f, and 0x63 turns that into 0x7c.
        for (int shift = 1; shift <= 4; ++shift) {
            s ^= static_cast<bytes>((inverse << shift) | (inverse >> (8 - shift)));
        }
        box[static_cast<size_t>(x)] = static_cast<bytes>(s ^ 0x63);
    }
    return box;
}

// The substitution is one-to-one, so swapping index and value fills the whole table: 0x53 maps to
// 0xed, hence entry 0xed holds 0x53.
constexpr std::array<bytes, 256> makeInvSBox(const std::array<bytes, 256>& box) {
    std::array<bytes, 256> inverse{};
    for (int x = 0; x < 256; ++x)
        inverse[box[static_cast<size_t>(x)]] = static_cast<bytes>(x);
    return inverse;
}

constexpr std::array<bytes, 256> kSBox = makeSBox();
constexpr std::array<bytes, 256> kInvSBox = makeInvSBox(kSBox);
static_assert(kSBox[0x00] == 0x63 && kSBox[0x53] == 0xed && kSBox[0xff] == 0x16);

constexpr bytes kMix[4][4] = {{2, 3, 1, 1}, {1, 2, 3, 1}, {1, 1, 2, 3}, {3, 1, 1, 2}};
// The inverse of kMix in the field; changing one matrix without the other breaks the round trip.
constexpr bytes kInvMix[4][4] = {{14, 11, 13, 9}, {9, 14, 11, 13}, {13, 9, 14, 11}, {11, 13, 9, 14}};
// Each constant is the double of the one before, so 0x80 is followed by 0x1b.
constexpr bytes kRcon[10] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};

constexpr int kBlock = 16;

}  // namespace

AES::AES(const char* keyText) {
    // strnlen stops at the terminator or at 16 bytes, so a longer text cannot overrun key.
    if (keyText) std::memcpy(key, keyText, strnlen(keyText, sizeof key));
    BuildSBox();
    BuildInvSBox();
}

std::string AES::s_Encryption(const char* data, int length, const char* keyText) {
    AES aes(keyText);
    return aes.Encryption(data, length);
}

std::string AES::s_Decryption(const char* hex, int length, const char* keyText) {
    AES aes(keyText);
    return aes.Decryption(hex, length);
}

std::string AES::Encryption(const char* data, int length) {
    // A negative length counts as empty, which still yields one block of padding. With 20 bytes
    // there is one whole block, a rest of 4 and a pad of 12, giving 64 digits.
    const int n = std::max(length, 0);
    const int wholeBlocks = n / kBlock;
    const int rest = n - wholeBlocks * kBlock;
    const int pad = kBlock - rest;  // 1..16: a full block of 16s when n fills whole blocks

    std::string hex;
    hex.reserve(static_cast<size_t>(2 * kBlock * (wholeBlocks + 1)));
    char digits[2 * kBlock + 1];
    const auto* input = reinterpret_cast<const bytes*>(data);
    for (int b = 0; b < wholeBlocks; ++b) {
        // Cipher returns the member cipherText, so the digits are taken before the next block
        // overwrites it.
        BytesToHexString(Cipher(input + b * kBlock, key, kBlock), digits, kBlock);
        hex += digits;
    }
    bytes last[kBlock];
    if (rest > 0) std::memcpy(last, input + wholeBlocks * kBlock, static_cast<size_t>(rest));
    std::memset(last + rest, pad, static_cast<size_t>(pad));
    BytesToHexString(Cipher(last, key, kBlock), digits, kBlock);
    hex += digits;
    return hex;
}

std::string AES::Decryption(const char* hex, int length) {
    if (length <= 0 || length % (2 * kBlock) != 0) return {};
    std::vector<char> raw(static_cast<size_t>(length / 2));
    HexStringToBytes(reinterpret_cast<const bytes*>(hex), raw.data(), length);

    const int blocks = length / (2 * kBlock);
    std::string text;
    text.reserve(raw.size());
    for (int b = 0; b < blocks; ++b) {
        const bytes* plain = InvCipher(reinterpret_cast<const bytes*>(raw.data()) + b * kBlock, key, kBlock);
        int keep = kBlock;
        if (b == blocks - 1) {
            // The last byte tells how many bytes to drop: 12 keeps the first 4, and 16 keeps none
            // of this block.
            const int pad = plain[kBlock - 1];
            if (pad < 1 || pad > kBlock) return {};
            keep = kBlock - pad;
        }
        text.append(reinterpret_cast<const char*>(plain), static_cast<size_t>(keep));
    }
    return text;
}

AES::bytes* AES::Cipher(const bytes* block, const bytes* cipherKeyIn, const int& keyLength) {
    std::memcpy(plainText, block, kBlock);
    // Clearing first leaves zeros after a key shorter than 16 bytes. KeyExpansion then compares
    // this copy with the key it last expanded.
    std::memset(cipherKey, 0, sizeof cipherKey);
    std::memcpy(cipherKey, cipherKeyIn, static_cast<size_t>(std::clamp(keyLength, 0, kBlock)));
    EncryptionProcess();
    return cipherText;
}

AES::bytes* AES::InvCipher(const bytes* block, const bytes* cipherKeyIn, const int& keyLength) {
    std::memcpy(cipherText, block, kBlock);
    std::memset(cipherKey, 0, sizeof cipherKey);
    std::memcpy(cipherKey, cipherKeyIn, static_cast<size_t>(std::clamp(keyLength, 0, kBlock)));
    DecryptionProcess();
    return plainText;
}

// The caller's buffer needs 2 * count + 1 characters, the last for the terminator.
int AES::BytesToHexString(const bytes* input, char* out, int count) {
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < count; ++i) {
        out[2 * i] = kDigits[input[i] >> 4];
        out[2 * i + 1] = kDigits[input[i] & 0x0f];
    }
    out[2 * count] = '\0';
    return 2 * count;
}

char* AES::HexStringToBytes(const bytes* hex, char* out, int length) {
    for (int i = 0; i < length / 2; ++i) {
        const int value =
            GetHex(static_cast<char>(hex[2 * i])) * 16 + GetHex(static_cast<char>(hex[2 * i + 1]));
        out[i] = static_cast<char>(value & 0xff);
    }
    return out;
}

int AES::GetHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // 'a' is 97 and 'A' is 65, so both offsets give 10.
    if (c >= 'a' && c <= 'z') return c - 87;
    if (c >= 'A' && c <= 'Z') return c - 55;
    return c;
}

void AES::BuildSBox() {
    std::copy(kSBox.begin(), kSBox.end(), sBox);
}

void AES::BuildInvSBox() {
    std::copy(kInvSBox.begin(), kInvSBox.end(), invSBox);
}

// Bytes fill the state column by column: byte 4 lands in row 0, column 1. The two copy-out methods
// use the same order.
void AES::InitialState(const bytes* block) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            state[row][col] = block[row + 4 * col];
}

void AES::KeyExpansion() {
    // The schedule depends on the key alone: a text of many blocks under one key expands it once.
    if (scheduleReady && std::memcmp(scheduleKey, cipherKey, sizeof cipherKey) == 0) return;
    std::memcpy(scheduleKey, cipherKey, sizeof cipherKey);
    scheduleReady = true;
    // Words are columns: word i of the schedule is column i % 4 of round key i / 4.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            roundKeys[0][row][col] = cipherKey[row + 4 * col];
    // Each round key is built from the one before it, so the rounds must run upward.
    for (int round = 1; round <= 10; ++round) {
        const auto& before = roundKeys[round - 1];
        auto& next = roundKeys[round];
        bytes word[4];
        for (int row = 0; row < 4; ++row)
            word[row] = sBox[before[(row + 1) % 4][3]];  // RotWord, SubWord
        // The round constant touches only the top byte of the word and differs from round to
        // round.
        word[0] ^= kRcon[round - 1];
        for (int row = 0; row < 4; ++row)
            next[row][0] = before[row][0] ^ word[row];
        // Each column uses the new column to its left, so column 0 must be ready and the rest
        // follow in order.
        for (int col = 1; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                next[row][col] = before[row][col] ^ next[row][col - 1];
    }
}

// XOR undoes itself, so enciphering and deciphering share this step.
void AES::AddRoundKey(int round) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            state[row][col] ^= roundKeys[round][row][col];
}

void AES::SubBytes() {
    for (auto& row : state)
        for (auto& cell : row)
            cell = sBox[cell];
}

// Row 0 stays; row r turns left by r places, so row 1 goes from a b c d to b c d a.
void AES::ShiftRows() {
    for (int row = 1; row < 4; ++row)
        std::rotate(state[row], state[row] + row, state[row] + 4);
}

void AES::MixColumns() {
    GFMultplyBytesMatrix(kMix, state);
}

void AES::Round(int round) {
    SubBytes();
    ShiftRows();
    MixColumns();
    AddRoundKey(round);
}

// The last round has no column mixing, which is why it is not a call to Round.
void AES::FinalRound() {
    SubBytes();
    ShiftRows();
    AddRoundKey(10);
}

void AES::EncryptionProcess() {
    InitialState(plainText);
    KeyExpansion();
    AddRoundKey(0);
    for (int round = 1; round <= 9; ++round)
        Round(round);
    FinalRound();
    InitialCipherText();
}

void AES::InitialCipherText() {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            cipherText[row + 4 * col] = state[row][col];
}

void AES::InvSubBytes() {
    for (auto& row : state)
        for (auto& cell : row)
            cell = invSBox[cell];
}

void AES::InvShiftRows() {
    // Starting at element 4 - row makes this a right turn by row places, undoing ShiftRows.
    for (int row = 1; row < 4; ++row)
        std::rotate(state[row], state[row] + 4 - row, state[row] + 4);
}

void AES::InvMixColumns() {
    GFMultplyBytesMatrix(kInvMix, state);
}

// Undoes Round step by step in reverse, so the key comes off before the columns are unmixed.
void AES::InvRound(int round) {
    AddRoundKey(round);
    InvMixColumns();
    InvShiftRows();
    InvSubBytes();
}

void AES::InvFinalRound() {
    AddRoundKey(10);
    InvShiftRows();
    InvSubBytes();
}

// Takes the round keys from 10 down to 0. The key expansion is the same as for enciphering, so
// this direction needs sBox as well as invSBox.
void AES::DecryptionProcess() {
    InitialState(cipherText);
    KeyExpansion();
    InvFinalRound();
    for (int round = 9; round >= 1; --round)
        InvRound(round);
    AddRoundKey(0);
    InitialplainText();
}

void AES::InitialplainText() {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            plainText[row + 4 * col] = state[row][col];
}

AES::bytes AES::GFMultplyByte(bytes a, bytes b) {
    // Zero has no logarithm, so it is answered here. For 2 times 3 the logs 25 and 1 add to 26,
    // and power 26 is 6. The largest sum, 508, still fits the doubled table.
    if (a == 0 || b == 0) return 0;
    return kGfLog.power[static_cast<size_t>(kGfLog.log[a] + kGfLog.log[b])];
}

void AES::GFMultplyBytesMatrix(const bytes matrix[4][4], bytes target[4][4]) {
    // The product is gathered apart because each column of target is still being read while its
    // new values are worked out.
    bytes product[4][4] = {};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            for (int k = 0; k < 4; ++k)
                product[row][col] ^= GFMultplyByte(matrix[row][k], target[k][col]);
    std::memcpy(target, product, sizeof product);
}
