/*
 * Checks the art files on disk against the manifest and against what drawing them needs.
 * Enciphered pages are parsed and opened with the build key, then compared by size, checksum and
 * content, first through the test helpers and then through the engine's decoders. The tile and
 * look tests go from a manifest entry to its atlas, load that atlas's page and measure pixels
 * inside one frame's rectangle. The number strips have no atlas and are loaded directly as PNG.
 * The tests read their files anew and share no state, so their order does not matter, but the art
 * must exist before they run.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Image.h"
#include "engine/assets/ImageContainer.h"
#include "tests/tools/artgen/ArtFiles.h"
#include "tools/artgen/Manifest.h"

namespace {

using arttest::Image;

// The pointers lead into the list that atlases() hands out, so they hold only while that list
// stays in place and unchanged.
std::vector<const artgen::AtlasSpec*> enciphered() {
    std::vector<const artgen::AtlasSpec*> v;
    for (const auto& a : artgen::atlases())
        if (a.format == artgen::PageFormat::Ztex) v.push_back(&a);
    return v;
}

TEST(TextureContainer, TheSixBattleAtlasesAreEnciphered) {
    std::vector<std::string> names;
    for (const auto* a : enciphered())
        names.push_back(a->plist);
    std::vector<std::string> battle = artgen::battleAtlases();
    // Sorted because only membership counts, not manifest order. Comparing whole vectors also
    // catches a name listed twice on one side.
    std::sort(names.begin(), names.end());
    std::sort(battle.begin(), battle.end());
    EXPECT_EQ(names, battle);
}

TEST(TextureContainer, PagesOpenWithTheBuildKeyToTheirSizeAndChecksum) {
    for (const auto* spec : enciphered()) {
        SCOPED_TRACE(spec->page);
        const auto atlas = arttest::readAtlas(arttest::artPath(spec->plist));
        // An ASSERT ends the whole test, not just this turn of the loop, so pages after the first
        // unreadable one go unchecked.
        ASSERT_TRUE(atlas.ok) << atlas.error;
        arttest::Container c;
        ASSERT_TRUE(arttest::parseContainer(arttest::readBytes(arttest::artPath(spec->page)), c));
        EXPECT_EQ(c.version, 1u);
        EXPECT_EQ(c.width, static_cast<uint32_t>(atlas.width));
        EXPECT_EQ(c.height, static_cast<uint32_t>(atlas.height));
        EXPECT_EQ(c.flags & 1u, 1u);
        // Four bytes a pixel, before packing: a 4 x 2 page gives 32.
        EXPECT_EQ(c.rawSize, c.width * c.height * 4);
        EXPECT_EQ(c.packedSize, c.payload.size());
        // The IV comes from the file name, so rebuilding gives the same bytes.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // SHA-256 gives 32 bytes and the IV is the first 16. The hash covers the page name exactly
        // as the manifest spells it, so renaming a page changes its expected IV.
        EVP_Digest(spec->page.data(), spec->page.size(), digest, &length, EVP_sha256(), nullptr);
        EXPECT_EQ(c.iv, std::vector<uint8_t>(digest, digest + 16));

        std::vector<uint8_t> pixels;
        ASSERT_TRUE(arttest::openContainer(c, arttest::buildKey(), pixels));
        EXPECT_EQ(crc32(0L, pixels.data(), static_cast<uInt>(pixels.size())), c.crc);
        // Premultiplied: no colour channel above its alpha.
        size_t bad = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] > pixels[i + 3] || pixels[i + 1] > pixels[i + 3] || pixels[i + 2] > pixels[i + 3])
                ++bad;
        EXPECT_EQ(bad, 0u);

        std::vector<uint8_t> wrongKey = arttest::buildKey();
        // XOR with a non-zero value is sure to change the byte, whatever the key holds.
        wrongKey[0] ^= 0x5a;
        std::vector<uint8_t> garbage;
        // A wrong key may make opening fail or may yield other bytes, and both outcomes pass. Only
        // a successful open whose checksum also matches is an error; && skips the checksum when
        // opening failed.
        EXPECT_FALSE(arttest::openContainer(c, wrongKey, garbage) &&
                     crc32(0L, garbage.data(), static_cast<uInt>(garbage.size())) == c.crc);
    }
}

// The game's own texture loader reads every page as written.
TEST(TextureContainer, TheEngineOpensEveryPage) {
    const auto key = arttest::buildKey();
    // Packs four key bytes into one word, highest byte first: 01 02 03 04 becomes 0x01020304. The
    // cast keeps a first byte of 0x80 or more from being shifted into the sign bit of an int.
    auto word = [&](int i) {
        return static_cast<uint32_t>(key[i * 4]) << 24 | key[i * 4 + 1] << 16 | key[i * 4 + 2] << 8 |
               key[i * 4 + 3];
    };
    const engine::ContainerKey engineKey = engine::containerKeyFromWords(word(0), word(1), word(2), word(3));
    for (const auto& spec : artgen::atlases()) {
        SCOPED_TRACE(spec.page);
        const auto atlas = arttest::readAtlas(arttest::artPath(spec.plist));
        const auto bytes = arttest::readBytes(arttest::artPath(spec.page));
        std::string error;
        const auto image = spec.format == artgen::PageFormat::Ztex
                               ? engine::decodeTextureContainer(bytes, engineKey, error)
                               : engine::decodeImage(bytes, error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_EQ(image->width, atlas.width);
        EXPECT_EQ(image->height, atlas.height);
        // Only for enciphered pages must the engine report premultiplied colour and match the test
        // loader byte for byte; for the other pages the size is enough.
        if (spec.format == artgen::PageFormat::Ztex) {
            EXPECT_TRUE(image->premultiplied);
            arttest::Image ours;
            ASSERT_TRUE(arttest::loadPage(atlas, ours));
            EXPECT_EQ(image->rgba, ours.rgba);
        }
    }
}

// Mean absolute difference of two pixel rows of a frame, over the four channels.
double rowDifference(const Image& page, const arttest::PixelRect& r, int rowA, int rowB) {
    // Channels are promoted to int before the subtraction, so a negative step is safe for abs. Two
    // pixels a row with one channel off by 8 give 8 / (2 * 4) = 1.
    double sum = 0;
    for (int x = 0; x < r.width; ++x)
        for (int c = 0; c < 4; ++c)
            sum += std::abs(page.at(r.x + x, r.y + rowA)[c] - page.at(r.x + x, r.y + rowB)[c]);
    return sum / (r.width * 4.0);
}

// A tile that scrolls endlessly must run on from its last row into its first: the step
// across the seam is no bigger than the steps beside it or the picture's usual step.
TEST(SceneTiles, LastPixelRowRunsOnIntoTheFirst) {
    for (const auto& spec : artgen::atlases())
        for (const auto& f : spec.frames) {
            if (!f.tiles) continue;
            SCOPED_TRACE(f.name);
            const auto atlas = arttest::readAtlas(arttest::artPath(spec.plist));
            Image page;
            ASSERT_TRUE(arttest::loadPage(atlas, page));
            const auto& r = atlas.frames.at(f.name);
            // The mean over the height - 1 pairs of neighbouring rows inside the tile, which
            // therefore needs at least two rows. The seam itself is left out, so a bad seam cannot
            // raise its own limit.
            double typical = 0;
            for (int y = 0; y + 1 < r.height; ++y)
                typical += rowDifference(page, r, y, y + 1);
            typical /= r.height - 1;
            const double beside =
                std::max(rowDifference(page, r, r.height - 2, r.height - 1), rowDifference(page, r, 0, 1));
            const double seam = rowDifference(page, r, r.height - 1, 0);
            // With beside at 3 and typical at 1.5 the limit is 2 * 3 + 2 = 8. The added 2 leaves a
            // flat tile, whose own steps are all 0, a little room.
            EXPECT_LE(seam, 2.0 * std::max(beside, typical) + 2.0)
                << "seam " << seam << ", beside it " << beside << ", row to row " << typical;
        }
}

// The game draws a backdrop's tile without blending, so every pixel of it must be opaque,
// and so must the ring of copied edge pixels that filtering reads beside it.
TEST(SceneTiles, TheTileHasNoTransparentPixel) {
    for (int n = 1; n <= artgen::kBackgroundCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "dl_scene_%02d_a.png", n);
        SCOPED_TRACE(name);
        const auto* spec = artgen::atlasOf(name);
        ASSERT_NE(spec, nullptr);
        const auto atlas = arttest::readAtlas(arttest::artPath(spec->plist));
        Image page;
        ASSERT_TRUE(arttest::loadPage(atlas, page));
        const auto& r = atlas.frames.at(name);
        int seeThrough = 0;
        // The range is one pixel wider than the frame on each side, clamped to the page. A frame
        // at y = 1 with height 10 is read from row 0 to row 11; at y = 0 there is no row above to
        // read.
        for (int y = std::max(0, r.y - 1); y < std::min(page.height, r.y + r.height + 1); ++y)
            for (int x = std::max(0, r.x - 1); x < std::min(page.width, r.x + r.width + 1); ++x)
                seeThrough += page.at(x, y)[3] != 255;
        EXPECT_EQ(seeThrough, 0);
    }
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha is ignored, so callers must
// deal with transparency themselves.
double luminance(const uint8_t* p) {
    return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
}

// The look: backdrops stay dark and quiet, enemy bullets carry white-hot cores.
TEST(ArtDirection, BackdropsAreDarkAndEnemyBulletsGlowWhiteHot) {
    for (int n = 1; n <= artgen::kBackgroundCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "dl_scene_%02d_a.png", n);
        SCOPED_TRACE(name);
        const auto* spec = artgen::atlasOf(name);
        ASSERT_NE(spec, nullptr);
        const auto atlas = arttest::readAtlas(arttest::artPath(spec->plist));
        Image page;
        ASSERT_TRUE(arttest::loadPage(atlas, page));
        const auto& r = atlas.frames.at(name);
        double sum = 0, sq = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const double l = luminance(page.at(r.x + x, r.y + y));
                sum += l;
                sq += l * l;
            }
        const double count = static_cast<double>(r.width) * r.height;
        // Variance is the mean of the squares minus the square of the mean. Half the pixels at 0.1
        // and half at 0.3 give 0.05 - 0.04 = 0.01, a deviation of 0.1. On a flat picture rounding
        // can push the difference just below zero; without the max, sqrt would return NaN and the
        // check would fail.
        const double mean = sum / count, deviation = std::sqrt(std::max(0.0, sq / count - mean * mean));
        EXPECT_LT(mean, 0.25);
        EXPECT_LT(deviation, 0.12);
    }
    const auto bullets = arttest::readAtlas(arttest::artPath("BulletEffect.plist"));
    Image page;
    ASSERT_TRUE(arttest::loadPage(bullets, page));
    for (const char* name : {"1.png", "2.png", "3.png", "4.png", "5.png", "dl_pe_b_061.png",
                             "dl_pe_b_071.png", "dl_pe_b_081.png"}) {
        const auto& r = bullets.frames.at(name);
        double brightest = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const uint8_t* p = page.at(r.x + x, r.y + y);
                // Only nearly opaque pixels count, so white in a faint halo cannot pass for a
                // core. A frame with no such pixel keeps 0 and fails.
                if (p[3] > 240) brightest = std::max(brightest, luminance(p));
            }
        EXPECT_GT(brightest, 0.9) << name;
    }
}

// Char maps: twelve glyphs ('.', '/', '0'..'9') in fixed cells of the size the labels use.
TEST(NumberStrips, FilesHaveTheCellSizeTheLabelsExpectWithInkInEveryCell) {
    struct Strip {
        const char* name;
        int cellW, cellH;  // pixels: 10 x 14 and 5 x 6 points
    };
    for (const Strip& s : {Strip{"numbers_green_10.png", 20, 28}, Strip{"numbers_black_10.png", 10, 12}}) {
        SCOPED_TRACE(s.name);
        Image img;
        ASSERT_TRUE(arttest::loadPng(arttest::artPath(s.name), img));
        EXPECT_EQ(img.width, 12 * s.cellW);
        EXPECT_EQ(img.height, s.cellH);
        for (int cell = 0; cell < 12; ++cell) {
            // Alpha above half counts as ink, so a cell holding only faint smoothing is treated as
            // empty.
            int inked = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = cell * s.cellW; x < (cell + 1) * s.cellW; ++x)
                    inked += img.at(x, y)[3] > 128;
            EXPECT_GT(inked, 0) << "cell " << cell;
            int spill = 0;  // a glyph must not reach into its neighbour's cell edge
            // Only the first pixel column of the cell is read, where a glyph running over from the
            // left would land. Soft edges up to alpha 63 are allowed.
            for (int y = 0; y < img.height; ++y)
                spill = std::max<int>(spill, img.at(cell * s.cellW, y)[3]);
            EXPECT_LT(spill, 64) << "left edge of cell " << cell;
        }
    }
}

}  // namespace
