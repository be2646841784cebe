#pragma once
#include <string>

// AES-128 (FIPS-197) with the block handling the preference store needs: ECB over whole
// blocks, PKCS#7 padding, and lower-case hexadecimal text on the outside. The stored
// format of every saved profile depends on these exact steps, so they stay as they are:
// no salt, no chaining. The key schedule is kept while the key stays the same.
class AES {
public:
    using bytes = unsigned char;

    // Only the first 16 bytes of the key text are used (a shorter text is zero-filled).
    explicit AES(const char* keyText);

    static std::string s_Encryption(const char* data, int length, const char* keyText);
    static std::string s_Decryption(const char* hex, int length, const char* keyText);

    // The padded encipherment of `length` bytes as 32 hex digits per block.
    std::string Encryption(const char* data, int length);
    // The reverse. Empty when `length` is not a positive multiple of 32, and when the last
    // block's pad byte is not 1..16 (corrupt text or another key).
    std::string Decryption(const char* hex, int length);

    // One block each way; the key length is always 16.
    bytes* Cipher(const bytes* block, const bytes* key, const int& keyLength);
    bytes* InvCipher(const bytes* block, const bytes* key, const int& keyLength);

    // Two lower-case digits per byte and a terminating zero; returns 2 * count.
    static int BytesToHexString(const bytes* input, char* out, int count);
    // length / 2 pairs of digits to bytes; digits of either case are read.
    static char* HexStringToBytes(const bytes* hex, char* out, int length);
    static int GetHex(char c);

private:
    void BuildSBox();
    void BuildInvSBox();

    void InitialState(const bytes* block);
    void KeyExpansion();
    void AddRoundKey(int round);
    void SubBytes();
    void ShiftRows();
    void MixColumns();
    void Round(int round);
    void FinalRound();
    void EncryptionProcess();
    void InitialCipherText();

    void InvSubBytes();
    void InvShiftRows();
    void InvMixColumns();
    void InvRound(int round);
    void InvFinalRound();
    void DecryptionProcess();
    void InitialplainText();

    static bytes GFMultplyByte(bytes a, bytes b);
    // The 4 x 4 product matrix * target in GF(2^8), written back into `target`.
    static void GFMultplyBytesMatrix(const bytes matrix[4][4], bytes target[4][4]);

    bytes key[16] = {};
    bytes plainText[16] = {};
    bytes state[4][4] = {};
    bytes cipherKey[16] = {};
    bytes roundKeys[11][4][4] = {};
    bytes scheduleKey[16] = {};  // the key roundKeys were expanded from
    bool scheduleReady = false;
    bytes cipherText[16] = {};
    bytes sBox[256] = {};
    bytes invSBox[256] = {};
};
