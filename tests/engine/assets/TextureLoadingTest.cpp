/*
 * Loads textures from encrypted container files, PNG files and memory, and checks what they report
 * and draw, for good input and for bad. The fixture gives a test its own scratch folder and
 * installs the container key, and the helpers build a container byte by byte, so the loader is
 * held to a layout written independently of it. Creating a texture from a file reads nothing yet;
 * the first request for its size or pixels does. Checks on the loaded state or on the problem
 * count therefore depend on the order of the calls around them.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

// A key for these tests only; the game's comes from its build settings.
constexpr uint32_t kKeyWords[4] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210};

// Appends the lowest byte first: 0x01234567 goes out as 67 45 23 01.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

// The container written the way the art generator writes it, with OpenSSL and zlib directly.
std::vector<uint8_t> encodeContainer(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height,
                                     const uint32_t (&words)[4], uint32_t flags = 1) {
    // Key bytes are taken from the highest end of each word, the opposite of the header's numbers:
    // 0x01234567 gives 01 23 45 67. Swapping this order would make a different key.
    uint8_t key[16];
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<uint8_t>(words[i / 4] >> (24 - 8 * (i % 4)));
    const uint8_t iv[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    // compressBound gives the worst case, so the buffer cannot be too small; compress2 then puts
    // the real length into packedSize, and the resize drops the unused tail. Without it the
    // leftover bytes would be encrypted and counted as payload.
    uLongf packedSize = compressBound(static_cast<uLong>(rgba.size()));
    std::vector<uint8_t> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, rgba.data(), static_cast<uLong>(rgba.size()), 9), Z_OK);
    packed.resize(packedSize);
    std::vector<uint8_t> payload(packed.size());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, tail = 0;
    // Counter mode works as a stream cipher: there is no padding, so the payload is exactly as
    // long as the packed data and the final call adds nothing.
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, key, iv);
    EVP_EncryptUpdate(ctx, payload.data(), &written, packed.data(), static_cast<int>(packed.size()));
    EVP_EncryptFinal_ex(ctx, payload.data() + written, &tail);
    EVP_CIPHER_CTX_free(ctx);

    // The header puts the version at byte 4, width at 8, height at 12, flags at 16, the
    // uncompressed size at 20, the payload size at 24 and the checksum at 28. The initial counter
    // block fills 32 to 47 and the payload starts at 48. The damage tests use these offsets as
    // bare numbers, so a change here must be carried over to them.
    std::vector<uint8_t> out{'Z', 'T', 'E', 'X'};
    putU32(out, 1);
    putU32(out, width);
    putU32(out, height);
    putU32(out, flags);
    putU32(out, static_cast<uint32_t>(rgba.size()));
    putU32(out, static_cast<uint32_t>(payload.size()));
    // The checksum covers the raw pixels, not the payload, so it can be compared only after
    // decrypting and unpacking.
    putU32(out, static_cast<uint32_t>(crc32(0L, rgba.data(), static_cast<uInt>(rgba.size()))));
    out.insert(out.end(), iv, iv + 16);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// A 16 x 8 picture: left half orange, right half half-covered cyan (premultiplied).
std::vector<uint8_t> samplePixels() {
    // 16 x 8 pixels of four bytes make 512 bytes, the uncompressed size the containers below
    // record.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            if (x < 8)
                rgba.insert(rgba.end(), {255, 128, 0, 255});
            else
                rgba.insert(rgba.end(), {0, 100, 100, 128});
        }
    return rgba;
}

class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("zephrak-textures-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        Texture::setContainerKey(kKeyWords[0], kKeyWords[1], kKeyWords[2], kKeyWords[3]);
    }
    void TearDown() override {
        // The key is set on the class, not on one texture, so it would otherwise outlive this
        // test.
        Texture::clearContainerKey();
        std::filesystem::remove_all(dir_);
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is handed back. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    RenderStage stage;  // a clean engine per test

private:
    std::filesystem::path dir_;
};

TEST_F(TextureFiles, ContainerLoadsLazilyWithTheRightKey) {
    std::vector<uint8_t> pixels = samplePixels();
    std::string path = write("page.ztex", encodeContainer(pixels, 16, 8, kKeyWords));
    Texture* texture = TextureCache::instance().addImage(path);
    ASSERT_NE(texture, nullptr);
    // This has to come before the size is asked for, because that question is what makes the
    // texture read its file.
    EXPECT_FALSE(texture->isLoaded()) << "read before anything needed the pixels";
    EXPECT_EQ(texture->getPixelSize(), (Size{16, 8}));
    ASSERT_TRUE(texture->isLoaded());
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), texture->getPixels()));

    // Drawn, the premultiplied half comes out as it was meant: cyan at half strength.
    Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(texture));
    sprite->setScale(4);  // 8 x 4 points, scaled to 32 x 16: x 144..176, y 152..168
    sprite->setPosition(160, 160);
    stage.scene->addChild(sprite);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(150, 160), {255, 128, 0, 255}));
    // Premultiplied colour is added to the black behind it as it stands, so 100 stays 100.
    // Multiplying by the alpha a second time would give about 100 x 128 / 255 = 50.
    EXPECT_TRUE(colorNear(stage.at(170, 160), {0, 100, 100, 255}));
}

// After the graphics context is lost every cached texture reads its file again, and a
// renderer that lived through the loss draws the fresh pixels, not its old copy.
TEST_F(TextureFiles, ReloadAllReadsEveryFileAgainAndTheRendererDrawsWhatItRead) {
    auto writeSolid = [&](const std::string& name, Color4B c) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16 * 8; ++i)
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        // Writing no bytes serves only to get the path inside the scratch folder; savePng then
        // fills the file.
        const std::string path = write(name, {});
        EXPECT_TRUE(savePng(path, 16, 8, rgba.data()));
        return path;
    };
    const std::string path = writeSolid("page.png", {255, 0, 0, 255});
    Texture* texture = TextureCache::instance().addImage(path);
    ASSERT_NE(texture, nullptr);
    Texture* painted = solidTexture(4, 4, {0, 255, 0, 255});  // from memory: nothing to read
    // Balanced by the release at the end of the test, so the texture stays valid through the draws
    // and reloads in between.
    painted->retain();
    Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(texture));
    sprite->setScale(4);
    sprite->setPosition(160, 160);
    stage.scene->addChild(sprite);
    stage.draw();
    ASSERT_TRUE(colorNear(stage.at(160, 160), {255, 0, 0, 255}));

    // The file turns blue on disk while the texture still holds the red pixels it read, so the
    // next draw must stay red.
    writeSolid("page.png", {0, 0, 255, 255});
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(160, 160), {255, 0, 0, 255})) << "a file is read once until a reload";
    const uint64_t idBefore = texture->getId();
    // The count is of files read successfully: one here, and zero further down, when the texture
    // is still cached but its file is gone.
    EXPECT_EQ(TextureCache::instance().reloadAll(), 1u);
    EXPECT_TRUE(texture->isLoaded()) << "read at once, not when next drawn";
    // A new id tells the fresh pixels apart from a copy made under the old one.
    EXPECT_NE(texture->getId(), idBefore);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(160, 160), {0, 0, 255, 255}));
    EXPECT_TRUE(painted->isLoaded());
    EXPECT_EQ(painted->reload(), true) << "pixels made in memory are kept";

    // A file gone meanwhile leaves an empty texture that draws nothing, and no crash.
    std::filesystem::remove(path);
    EXPECT_EQ(TextureCache::instance().reloadAll(), 0u);
    EXPECT_EQ(texture->getPixels(), nullptr);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(160, 160), kBlack));
    painted->release();
}

TEST_F(TextureFiles, ContainerWithAWrongKeyYieldsNoTextureAndIsReported) {
    // Differs from the installed key in the last bit only. Counter mode decrypts with any key and
    // reports no error, so the mistake shows up only as bytes that fail to unpack or to match the
    // checksum.
    const uint32_t wrong[4] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543211};
    std::string path = write("wrong.ztex", encodeContainer(samplePixels(), 16, 8, wrong));
    Log::resetProblemCount();
    Texture* texture = Texture::create(path);
    EXPECT_EQ(texture->getPixels(), nullptr);
    EXPECT_EQ(texture->getPixelSize(), (Size{}));
    EXPECT_EQ(Log::problemCount(), 1);
    // Asking again after a failure must not log a second problem.
    texture->getPixels();
    EXPECT_EQ(Log::problemCount(), 1) << "a bad file is reported once";

    // The frame states its 16 x 8 rectangle itself, since the failed texture reports an empty
    // size. The sprite thus has an area to cover and still must leave every pixel black.
    Sprite* sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create(texture, {0, 0, 16, 8}, false, {}, {16, 8}));
    sprite->setPosition(160, 160);
    stage.scene->addChild(sprite);
    stage.draw();
    EXPECT_EQ(countPixels(*stage.target, kBlack), RenderStage::kSide * RenderStage::kSide);
}

TEST_F(TextureFiles, ContainerWithoutAnInstalledKeyFailsCleanly) {
    std::string path = write("nokey.ztex", encodeContainer(samplePixels(), 16, 8, kKeyWords));
    // SetUp has installed the key and the file is a good one, so its removal is the only cause of
    // failure. The texture object is still returned; the failure shows in its null pixels.
    Texture::clearContainerKey();
    EXPECT_EQ(Texture::create(path)->getPixels(), nullptr);
}

// Damage done to a good file, and what must then happen: no texture, never a bad read.
struct Damage {
    const char* what;
    // Changes the file's bytes in place, and may change their number.
    std::function<void(std::vector<uint8_t>&)> apply;
};

// Overwrites four bytes in putU32's order. It checks no bounds, so the file must reach at least to
// at + 4.
void setU32(std::vector<uint8_t>& file, size_t at, uint32_t v) {
    for (size_t b = 0; b < 4; ++b)
        file[at + b] = static_cast<uint8_t>(v >> (8 * b));
}

TEST_F(TextureFiles, DamagedContainersYieldNoTexture) {
    const Damage damages[] = {
        {"empty file", [](auto& f) { f.clear(); }},
        {"magic only", [](auto& f) { f.resize(4); }},
        {"header cut short", [](auto& f) { f.resize(30); }},
        {"payload cut short", [](auto& f) { f.resize(f.size() - 5); }},
        {"extra bytes after the payload", [](auto& f) { f.push_back(0); }},
        {"payload byte flipped", [](auto& f) { f[60] ^= 0x40; }},
        {"last payload byte flipped", [](auto& f) { f.back() ^= 0x01; }},
        {"checksum wrong", [](auto& f) { f[28] ^= 0x01; }},
        {"version 2", [](auto& f) { setU32(f, 4, 2); }},
        {"width disagrees with the sizes", [](auto& f) { setU32(f, 8, 17); }},
        {"absurd size",
         [](auto& f) {
             // 100000 x 100000 x 4 is 40,000,000,000 bytes, more than the 32-bit size field can
             // express.
             setU32(f, 8, 100000);
             setU32(f, 12, 100000);
             setU32(f, 20, 0);
         }},
        {"zero width",
         [](auto& f) {
             // The size field is zeroed along with the width, so that 0 x 8 x 4 = 0 agrees with it
             // and comparing the two is not enough to refuse the file.
             setU32(f, 8, 0);
             setU32(f, 20, 0);
         }},
        {"uncompressed size too small for the pixels", [](auto& f) { setU32(f, 20, 16); }},
        {"compressed size beyond the file", [](auto& f) { setU32(f, 24, 0x7fffffff); }},
        {"compressed size zero", [](auto& f) { setU32(f, 24, 0); }},
        {"all 1s header", [](auto& f) { std::fill(f.begin() + 4, f.begin() + 32, uint8_t{0xff}); }},
    };
    const std::vector<uint8_t> good = encodeContainer(samplePixels(), 16, 8, kKeyWords);
    int index = 0;
    for (const Damage& damage : damages) {
        // Each case starts from a fresh copy, so one damage never adds to another.
        std::vector<uint8_t> file = good;
        damage.apply(file);
        std::string path = write("damaged" + std::to_string(index++) + ".ztex", file);
        Log::resetProblemCount();
        Texture* texture = Texture::create(path);
        // This call triggers the read, so it must stand between resetting the problem count and
        // checking it.
        EXPECT_EQ(texture->getPixels(), nullptr) << damage.what;
        EXPECT_EQ(texture->getPixelsWide(), 0) << damage.what;
        EXPECT_EQ(Log::problemCount(), 1) << damage.what;
    }
    // And the good one still loads.
    EXPECT_NE(Texture::create(write("good.ztex", good))->getPixels(), nullptr);
}

TEST_F(TextureFiles, PngLoadsAsRgbaAndGarbageFailsCleanly) {
    std::vector<uint8_t> pixels = samplePixels();
    std::string path =
        (std::filesystem::temp_directory_path() / ("zephrak-png-" + std::to_string(::getpid()) + ".png"))
            .string();
    // The file lies outside the scratch folder, so each round removes it itself. Both compressions
    // must give back the same pixels, as PNG is lossless.
    for (PngCompression compression : {PngCompression::Small, PngCompression::Fast}) {
        ASSERT_TRUE(savePng(path, 16, 8, pixels.data(), compression));
        Texture* texture = Texture::create(path);
        EXPECT_FALSE(texture->isLoaded());
        EXPECT_EQ(texture->getPixelSize(), (Size{16, 8}));
        EXPECT_FALSE(texture->hasPremultipliedAlpha());
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), texture->getPixels()));
        std::filesystem::remove(path);
    }
    // Saving into a folder that does not exist reports failure instead of creating the folder.
    EXPECT_FALSE(savePng((std::filesystem::temp_directory_path() / "zephrak-no-such-dir" / "x.png").string(),
                         16, 8, pixels.data()));

    EXPECT_EQ(Texture::create(write("noise.png", {0x89, 'P', 'N', 'G', 1, 2, 3}))->getPixels(), nullptr);
    // A PNG header announcing a picture far too large is refused before it is decoded.
    std::vector<uint8_t> huge{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                              'R',  0,   1,   0,   0,    0,    1,    0,    0, 8, 6, 0,  0,   0};
    // Width and height are each the bytes 0, 1, 0, 0, highest first, which is 65536; four bytes a
    // pixel would come to 16 GiB.
    EXPECT_EQ(Texture::create(write("huge.png", huge))->getPixels(), nullptr);
    EXPECT_EQ(Texture::create((std::filesystem::temp_directory_path() / "zephrak-no-such.png").string())
                  ->getPixels(),
              nullptr);
}

TEST_F(TextureFiles, MemoryTexturesCheckTheirSize) {
    // 4 x 4 pixels need 64 bytes, so 63 is one short. In the next case no bytes match a width of 0
    // exactly, and it is refused all the same. Unlike a bad file, bad memory input gives a null
    // texture.
    EXPECT_EQ(Texture::createWithPixels(4, 4, std::vector<uint8_t>(63)), nullptr);
    EXPECT_EQ(Texture::createWithPixels(0, 4, {}), nullptr);
    Texture* texture = Texture::createWithPixels(2, 2, std::vector<uint8_t>(16, 7));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isLoaded());
    // Index 15 is the last of the 2 x 2 x 4 = 16 bytes.
    EXPECT_EQ(texture->getPixels()[15], 7);
}

}  // namespace
}  // namespace engine::render_test
