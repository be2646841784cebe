/*
 * Compares each atlas in the artgen manifest with the plist and page packaged for it. The fixture
 * reads one plist per case in SetUp, and the test bodies set the result against the manifest entry
 * of the same plist name: frame names, page size, gaps, scale, and at last a load through the
 * engine's own frame cache. A separate test at the end reads the atlases together, because a name
 * used by two of them cannot show up in a case that sees only one.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "tests/support/Harness.h"
#include "tests/tools/artgen/ArtFiles.h"
#include "tools/artgen/Manifest.h"

namespace {

using arttest::AtlasFile;
using arttest::PixelRect;

// GoogleTest accepts only letters, digits and underscores in a case name and rejects duplicates.
// The extension is cut at the first dot and other characters become '_', so "a-b.plist" turns into
// "a_b"; plist names that differ only in such characters would collide.
std::string caseName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::vector<std::string> allAtlases() {
    std::vector<std::string> v;
    for (const auto& a : artgen::atlases())
        v.push_back(a.plist);
    return v;
}

// Returns a reference to an element of the manifest list, so it relies on that list outliving the
// call. An unknown name throws, which GoogleTest reports as a failure of the running test.
const artgen::AtlasSpec& specOf(const std::string& plist) {
    for (const auto& a : artgen::atlases())
        if (a.plist == plist) return a;
    throw std::logic_error("no atlas " + plist);
}

// A power of two has a single bit set, and subtracting one clears it: 1024 & 1023 is 0, while 1536
// & 1535 leaves 1024. Zero would pass the bit test too, hence the v > 0 in front.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

class EveryAtlas : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        atlas_ = arttest::readAtlas(arttest::artPath(GetParam()));
        // A fatal failure in SetUp keeps the test body from running, so the bodies use atlas_
        // without checking ok again.
        ASSERT_TRUE(atlas_.ok) << atlas_.error;
    }
    const artgen::AtlasSpec& spec() const { return specOf(GetParam()); }
    // Not const, because the tests index its maps with operator[]. A missing frame then gives an
    // empty value that fails the comparison, and the entry it adds is gone with the next test's
    // new fixture.
    AtlasFile atlas_;
};

TEST_P(EveryAtlas, ReadsBackWithExactlyTheManifestFrames) {
    const auto& spec = this->spec();
    EXPECT_EQ(atlas_.format, 2);
    EXPECT_EQ(atlas_.page, spec.page);
    EXPECT_EQ(atlas_.premultiplied, spec.format == artgen::PageFormat::Ztex);
    // Equal counts plus the presence of each manifest name below leave no room for extra frames. A
    // name listed twice in the manifest would also break the count, as the map holds it once.
    EXPECT_EQ(atlas_.frames.size(), spec.frames.size());
    for (const auto& f : spec.frames)
        EXPECT_TRUE(atlas_.frames.count(f.name)) << f.name << " missing from " << spec.plist;
}

TEST_P(EveryAtlas, PageIsAPowerOfTwoAtMost2048AndMatchesItsPixels) {
    EXPECT_TRUE(isPowerOfTwo(atlas_.width)) << atlas_.width;
    EXPECT_TRUE(isPowerOfTwo(atlas_.height)) << atlas_.height;
    EXPECT_LE(atlas_.width, 2048);
    EXPECT_LE(atlas_.height, 2048);
    arttest::Image page;
    ASSERT_TRUE(arttest::loadPage(atlas_, page)) << atlas_.page;
    EXPECT_EQ(page.width, atlas_.width);
    EXPECT_EQ(page.height, atlas_.height);
}

TEST_P(EveryAtlas, FramesLieInsideThePageTwoPixelsApart) {
    std::vector<std::pair<std::string, PixelRect>> rects(atlas_.frames.begin(), atlas_.frames.end());
    for (const auto& [name, r] : rects) {
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.width, atlas_.width) << name;
        EXPECT_LE(r.y + r.height, atlas_.height) << name;
    }
    // Grown by one pixel on every side, no two frames may touch: that is the 2-pixel gutter.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const PixelRect& a = rects[i].second;
            const PixelRect& b = rects[j].second;
            // Being clear along one axis is enough. With a at x 0 and width 10, b at x 12 passes
            // (11 <= 11) and b at x 11 fails (11 <= 10).
            const bool apart = a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1 ||
                               a.y + a.height + 1 <= b.y - 1 || b.y + b.height + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first << " overlap or touch";
        }
}

TEST_P(EveryAtlas, FramesAreUntrimmedAtContentScaleTwo) {
    for (const auto& f : spec().frames) {
        const PixelRect& r = atlas_.frames[f.name];
        // The manifest sizes are in points and the page has two pixels per point. Doubling comes
        // before the cast, so 12.5 would give 25, not 24.
        EXPECT_EQ(r.width, static_cast<int>(f.width * 2)) << f.name;
        EXPECT_EQ(r.height, static_cast<int>(f.height * 2)) << f.name;
        int w = 0, h = 0;
        ASSERT_TRUE(arttest::parseSize(atlas_.sourceSizes[f.name], w, h)) << f.name;
        EXPECT_EQ(w, r.width) << f.name;
        EXPECT_EQ(h, r.height) << f.name;
        EXPECT_EQ(atlas_.offsets[f.name], "{0,0}") << f.name;
        EXPECT_FALSE(atlas_.rotated[f.name]) << f.name;
    }
}

TEST_P(EveryAtlas, LoadsThroughTheSpriteFrameCache) {
    engine::Harness h;
    engine::FileUtils::resetForTests();
    // The root is the parent of the HD folder and "HD" is the search path, so the plist is asked
    // for by its bare name.
    engine::FileUtils::instance().setResourceRoot(arttest::artDir() + "/..");
    engine::FileUtils::instance().setSearchPaths({"HD"});
    auto& cache = engine::SpriteFrameCache::instance();
    const auto& spec = this->spec();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(spec.plist));
    for (const auto& f : spec.frames) {
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(f.name);
        ASSERT_NE(frame, nullptr) << f.name;
        const PixelRect& r = atlas_.frames[f.name];
        EXPECT_EQ(frame->getRectInPixels(),
                  (engine::Rect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                                static_cast<float>(r.height)}))
            << f.name;
        // The rectangle above is in pixels, but this size is in points, so the manifest numbers go
        // in without doubling.
        EXPECT_EQ(frame->getOriginalSize(),
                  (engine::Size{static_cast<float>(f.width), static_cast<float>(f.height)}))
            << f.name;
        // Only the tail is compared, since the path may have directories in front of the page
        // name.
        const std::string& path = frame->getTexture()->getPath();
        EXPECT_EQ(path.substr(path.size() - spec.page.size()), spec.page) << f.name;
    }
    cache.removeSpriteFramesFromFile(spec.plist);
    engine::FileUtils::resetForTests();
}

// The cases come from the manifest, so an atlas added there is covered by the tests above without
// a change here.
INSTANTIATE_TEST_SUITE_P(Art, EveryAtlas, testing::ValuesIn(allAtlases()), caseName);

// The frame cache is one namespace for all atlases: a name in two atlases would be shadowed
// by whichever loaded first, and removing one atlas would take it from the other.
TEST(AtlasNames, EveryFrameNameLivesInExactlyOneAtlas) {
    std::map<std::string, std::string> owner;
    for (const auto& spec : artgen::atlases()) {
        const AtlasFile a = arttest::readAtlas(arttest::artPath(spec.plist));
        ASSERT_TRUE(a.ok) << a.error;
        for (const auto& [name, rect] : a.frames) {
            // emplace leaves an existing entry alone, so on a clash it->second still names the
            // atlas that had the frame first. Keys within one atlas are unique, so a clash means
            // two atlases.
            auto [it, fresh] = owner.emplace(name, spec.plist);
            EXPECT_TRUE(fresh) << name << " is in both " << it->second << " and " << spec.plist;
        }
    }
}

}  // namespace
