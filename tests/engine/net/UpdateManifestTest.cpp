/*
 * Checks how a signed version file is written, read back and refused, along with the version and
 * hex helpers around it. The fixture signs a manifest's text with the publisher's key, appends the
 * signature and passes the result to the reader together with the matching public key. The refusal
 * tests each disturb one part of that path: the text after signing, the key, or the signed body
 * itself. The expected problem therefore tells which check refused the file. The version and hex
 * tests need no key and call their functions directly.
 */
#include "engine/net/UpdateManifest.h"

#include <gtest/gtest.h>

#include "tools/update-server/Publisher.h"

namespace engine {
namespace {

using update_server::SigningKey;

// The versions differ, 3 to 4, which makes this an offer and gives it package lines. The hash only
// has to look right, 64 hex digits, because no package is hashed here.
UpdateManifest offer() {
    UpdateManifest manifest;
    manifest.from = "3";
    manifest.version = "4";
    manifest.size = 48213;
    manifest.sha256 = std::string(64, 'a');
    return manifest;
}

class UpdateManifestTest : public testing::Test {
protected:
    // The signature covers exactly signedText(), so the fields must be final before this call; a
    // later change to the text breaks it.
    std::string signedFile(const UpdateManifest& manifest) const {
        return manifest.withSignature(key_.sign(manifest.signedText()));
    }
    // Must stay declared above publicKey_, whose initializer reads it: members are initialized in
    // declaration order. GoogleTest builds a new fixture per test, so each test gets its own key
    // pair.
    SigningKey key_ = *SigningKey::generate();
    std::string publicKey_ = key_.publicKeyHex();
};

TEST_F(UpdateManifestTest, ASignedOfferReadsBackWithItsFields) {
    ManifestReading reading = readUpdateManifest(signedFile(offer()), publicKey_);
    ASSERT_EQ(reading.problem, ManifestProblem::None) << reading.why;
    EXPECT_EQ(reading.manifest.from, "3");
    EXPECT_EQ(reading.manifest.version, "4");
    EXPECT_EQ(reading.manifest.size, 48213u);
    EXPECT_EQ(reading.manifest.sha256, std::string(64, 'a'));
    EXPECT_TRUE(reading.manifest.offersUpdate());
}

TEST_F(UpdateManifestTest, TheNewestVersionFileHasNoPackageLines) {
    UpdateManifest newest;
    // Equal versions mean there is nothing to fetch, so the size and hash lines are left out and
    // the reader must accept their absence.
    newest.from = newest.version = "7";
    std::string text = signedFile(newest);
    EXPECT_EQ(text.find("size"), std::string::npos);
    ManifestReading reading = readUpdateManifest(text, publicKey_);
    ASSERT_EQ(reading.problem, ManifestProblem::None) << reading.why;
    EXPECT_FALSE(reading.manifest.offersUpdate());
}

TEST_F(UpdateManifestTest, AnyChangedByteOrAnotherKeyBreaksTheSignature) {
    std::string text = signedFile(offer());
    // Spelling out the first std::pair fixes the element type for the braced ones after it. Each
    // replacement still reads as a well-formed file, so BadSignature can only come from the
    // signature check, not from parsing.
    for (const auto& [from, to] : {std::pair{"version 4", "version 9"},
                                   {"size 48213", "size 48214"},
                                   {"from 3", "from 2"},
                                   {"sha256 a", "sha256 b"}}) {
        std::string tampered = text;
        // The searched text must occur in the file: a find that returns npos would make replace
        // throw. For the hash only the first of its 64 digits changes.
        tampered.replace(tampered.find(from), std::string(from).size(), to);
        EXPECT_EQ(readUpdateManifest(tampered, publicKey_).problem, ManifestProblem::BadSignature) << to;
    }
    std::string otherKey = SigningKey::generate()->publicKeyHex();
    EXPECT_EQ(readUpdateManifest(text, otherKey).problem, ManifestProblem::BadSignature);
}

TEST_F(UpdateManifestTest, WithoutAKeyNothingIsTrusted) {
    std::string text = signedFile(offer());
    EXPECT_EQ(readUpdateManifest(text, "").problem, ManifestProblem::NoKey);
    // Valid hex, but only two bytes. An unusable key is reported like an absent one, not as a bad
    // signature.
    EXPECT_EQ(readUpdateManifest(text, "abcd").problem, ManifestProblem::NoKey);
}

TEST_F(UpdateManifestTest, SignedButMalformedFilesAreRefused) {
    // The publisher's key signed them, but they are not version files the updater can act on.
    const std::string sha = std::string(64, 'a');
    const std::string bodies[] = {
        "zephrak-update 1\nfrom 3\nversion 4\n",                                // no size, no hash
        "zephrak-update 2\nfrom 3\nversion 4\nsize 1\nsha256 " + sha + "\n",    // another format
        "zephrak-update 1\nfrom 3\nversion x\n",                                // not a version
        "zephrak-update 1\nfrom 3\nversion 1234567890\n",                       // ten digits
        "zephrak-update 1\nfrom 3\nversion 4\nsize 0\nsha256 " + sha + "\n",    // empty package
        "zephrak-update 1\nfrom 3\nversion 4\nsize 12\nsha256 aa\n",            // short hash
        "zephrak-update 1\nfrom 3\nversion 3\nsize 5\n",                        // newest with extra lines
        "zephrak-update 1\nfrom 3\nversion 4\nsize 012\nsha256 " + sha + "\n",  // leading zero
    };
    for (const std::string& body : bodies) {
        // Signs the raw body instead of going through UpdateManifest, which lets the test sign
        // text that class might not produce. The signature is valid, so Malformed must come from
        // the content.
        std::string text = body + "signature " + toHex(key_.sign(body)) + "\n";
        EXPECT_EQ(readUpdateManifest(text, publicKey_).problem, ManifestProblem::Malformed) << body;
    }
}

TEST_F(UpdateManifestTest, GarbageIsMalformed) {
    // The explicit length 3 keeps the bytes after the leading NUL, where a plain literal would
    // end. The loop accepts any problem, since the last sample carries a full-length signature of
    // 128 hex digits and may fail on that instead of its form.
    for (std::string garbage :
         {std::string(), std::string("<html>404</html>"), std::string("\0\1\2", 3),
          std::string("signature zz\n"), std::string("x\nsignature ") + std::string(128, '0')})
        EXPECT_NE(readUpdateManifest(garbage, publicKey_).problem, ManifestProblem::None) << garbage;
    EXPECT_EQ(readUpdateManifest("<html>404</html>", publicKey_).problem, ManifestProblem::Malformed);
}

TEST(VersionText, IsOneToNineCharactersOfDottedNumbers) {
    // Dots count towards the limit: "1.2.3.4.5" has nine characters and passes, "1.2.3.4.56" has
    // ten and fails below.
    for (const char* good : {"0", "123456789", "1.2", "1.2.3.4.5", "01", "10.0"})
        EXPECT_TRUE(isVersionText(good)) << good;
    // The slash in "1/2" sits between '.' and '0' in ASCII, so it catches a digit range that
    // starts one too low.
    for (const char* bad : {"", "1234567890", "1.2.3.4.56", "-1", "1.", ".5", "1..2", ".", "1a", " 1", "1/2"})
        EXPECT_FALSE(isVersionText(bad)) << bad;
}

// Also holds the pairs that compare equal, where the field names carry no order.
struct VersionOrder {
    const char* older;
    const char* newer;
};

// Each pair in order; the same version written two ways compares equal.
TEST(VersionText, ComparesPartByPartAsNumbers) {
    // Missing parts count as zero, so "1" against "1.0.1" is 1.0.0 against 1.0.1. "1.9" comes
    // before "1.10" because 9 is less than 10, although plain text order would say the opposite.
    // Text that is no version ranks as 0.
    for (VersionOrder order : {VersionOrder{"0", "1"}, VersionOrder{"9", "10"}, VersionOrder{"1.9", "1.10"},
                               VersionOrder{"1.2", "2"}, VersionOrder{"1", "1.0.1"},
                               VersionOrder{"1.2.3", "1.3"}, VersionOrder{"junk", "0.1"}}) {
        EXPECT_LT(compareVersions(order.older, order.newer), 0) << order.older << " < " << order.newer;
        EXPECT_GT(compareVersions(order.newer, order.older), 0) << order.newer << " > " << order.older;
    }
    for (VersionOrder same : {VersionOrder{"010", "10"}, VersionOrder{"1", "1.0"}, VersionOrder{"2.0.0", "2"},
                              VersionOrder{"junk", "0"}, VersionOrder{"1.2", "1.2"}})
        EXPECT_EQ(compareVersions(same.older, same.newer), 0) << same.older << " = " << same.newer;
}

TEST(Hex, RoundTripsAndRefusesBadDigits) {
    EXPECT_EQ(toHex(std::string("\x00\x7f\xff", 3)), "007fff");
    // Upper-case digits are accepted, though toHex writes lower case.
    EXPECT_EQ(fromHex("007FFF"), std::string("\x00\x7f\xff", 3));
    // Three digits do not make whole bytes, so nothing is returned rather than a shortened result.
    EXPECT_FALSE(fromHex("abc"));
    EXPECT_FALSE(fromHex("zz"));
}

}  // namespace
}  // namespace engine
