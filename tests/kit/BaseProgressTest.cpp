/*
 * Checks the progress bar's make-up, its slide to a new fraction and its drawn pixels. Each test
 * puts bars on a running scene, sets a fraction with setPercent and steps frames, because the fill
 * moves over time and not at the call. Most checks then read the percentage of the fill's timer;
 * the last test takes a screenshot and compares two bars pixel by pixel. Fractions go in as 0 to 1
 * and are read back as 0 to 100.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>

#include "engine/assets/Image.h"
#include "engine/scene/Scene.h"
#include "kit/BaseProgress.h"
#include "tests/battle/bullets/CombatStage.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

class Bar : public CombatStage {
protected:
    // The sheet is loaded before any bar is made, since the tests look up the bar's frames in the
    // cache by name. The scene must be running for the slides to advance.
    void SetUp() override {
        CombatStage::SetUp();
        SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
        stage = Scene::create();
        h().run(stage);
    }
    // The stage holds the bar; the pointer returned is only for use during the test.
    BaseProgress* addBar(Vec2 at) {
        BaseProgress* bar = BaseProgress::create();
        bar->setPosition(at);
        stage->addChild(bar);
        return bar;
    }
    // In percent, 0 to 100, whereas setPercent takes a fraction.
    static float shown(BaseProgress* bar) { return bar->getbar()->getPercentage(); }

    Scene* stage = nullptr;
};

TEST_F(Bar, ANewBarIsTheEmptyTrackWithTheFillOverItFromTheLeft) {
    BaseProgress* bar = addBar({160, 300});
    EXPECT_TRUE(bar->isFrameDisplayed(SpriteFrameCache::instance().getSpriteFrameByName("progressBG.png")));
    ProgressTimer* fill = bar->getbar();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->getParent(), bar);
    EXPECT_EQ(fill->getLocalZOrder(), 2);
    EXPECT_TRUE(fill->getSprite()->isFrameDisplayed(
        SpriteFrameCache::instance().getSpriteFrameByName("progress.png")));
    EXPECT_EQ(fill->getType(), ProgressTimer::Type::Bar);
    // Midpoint x 0 anchors the fill at its left edge, and a change rate of 1 by 0 lets only its
    // width follow the percentage.
    EXPECT_EQ(fill->getMidpoint(), (Vec2{0, 0}));
    EXPECT_EQ(fill->getBarChangeRate(), (Vec2{1, 0}));
    EXPECT_EQ(fill->getAnchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(fill->getPosition(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(shown(bar), 0);
}

// The target is listed apart from `to` because values outside 0 to 1 are held: 2.0 ends at 100 and
// -0.3 at 0.
struct SlideCase {
    float from;  // a fraction the bar already shows
    float to;
    float target;  // percent
};

void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << "from " << c.from << " to " << c.to;
}

class Slide : public Bar, public testing::WithParamInterface<SlideCase> {};

TEST_P(Slide, TheFillSlidesToTheFractionInATenthOfASecond) {
    BaseProgress* bar = addBar({160, 300});
    const SlideCase& c = GetParam();
    bar->setPercent(c.from);
    // Twice the length of a slide, so the bar rests at `from` before its start is read.
    h().stepSeconds(0.2);
    float start = shown(bar);
    bar->setPercent(c.to);
    h().stepSeconds(0.05);  // half way: on its way, not there
    // Ordered so that one check serves both directions: from 0.2 to 0.9 the middle must lie
    // strictly between 20 and 90, and from 1 to 0.5 between 50 and 100.
    float low = std::min(start, c.target), high = std::max(start, c.target);
    EXPECT_GT(shown(bar), low);
    EXPECT_LT(shown(bar), high);
    h().stepSeconds(0.05);
    // One frame more, so that rounding in the two half waits cannot leave the slide just short of
    // its end.
    h().step();
    EXPECT_FLOAT_EQ(shown(bar), c.target);
    // The fill must stay where it arrived, with nothing still moving it.
    h().stepSeconds(0.5);
    EXPECT_FLOAT_EQ(shown(bar), c.target);
}

INSTANTIATE_TEST_SUITE_P(Fractions, Slide,
                         testing::Values(SlideCase{0, 1, 100},    // a new bar fills
                                         SlideCase{1, 0.5f, 50},  // a full one halves
                                         SlideCase{0.2f, 0.9f, 90},
                                         SlideCase{0.5f, 2.0f, 100},   // held at full
                                         SlideCase{0.5f, -0.3f, 0}));  // held at empty

TEST_F(Bar, WhatIsNoFractionShowsEmptyAndInfinityShowsFull) {
    BaseProgress* bar = addBar({160, 300});
    // Starts from half, so that showing empty is a change and not the state of a new bar.
    bar->setPercent(0.5f);
    h().stepSeconds(0.2);
    // NaN fails every ordered comparison, so limits made of comparisons alone could let it
    // through.
    bar->setPercent(std::numeric_limits<float>::quiet_NaN());  // 0 health of 0
    h().stepSeconds(0.2);
    EXPECT_FLOAT_EQ(shown(bar), 0);
    bar->setPercent(std::numeric_limits<float>::infinity());  // some health of 0
    h().stepSeconds(0.2);
    EXPECT_FLOAT_EQ(shown(bar), 100);
}

TEST_F(Bar, ANewFractionTakesOverFromOneStillSliding) {
    BaseProgress* bar = addBar({160, 300});
    bar->setPercent(1.0f);
    // Two frames in, the first slide is still under way. Were it left running beside the second,
    // it would go on pulling the fill towards 100.
    h().step(2);
    bar->setPercent(0.2f);
    h().stepSeconds(0.3);
    EXPECT_FLOAT_EQ(shown(bar), 20);
}

// A boss's bar, squashed to 0.3 of its height: at half, the left half of the track is
// filled over its whole height and the right half is bare track.
TEST_F(Bar, ASquashedBarStillFillsFromTheLeftOverItsWholeHeight) {
    // The reference: the same bar with no fill, 200 points higher, so that no colour has to be
    // written into the test.
    BaseProgress* empty = addBar({160, 400});
    BaseProgress* half = addBar({160, 200});
    for (BaseProgress* bar : {empty, half})
        bar->setScale(1, 0.3f);
    half->setPercent(0.5f);
    h().stepSeconds(0.2);

    ScratchDir dir("bar");
    ASSERT_TRUE(h().screenshot(dir / "bars.png"));
    auto bytes = FileUtils::readFile(dir / "bars.png");
    ASSERT_TRUE(bytes);
    std::string error;
    auto image = decodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, error);
    ASSERT_TRUE(image) << error;
    AffineTransform toFrame = Director::instance().designToFrameTransform();
    auto pixel = [&](Vec2 design) {
        Vec2 p = toFrame.apply(design);
        // The frame's y grows upwards but the image's rows run from the top, so y is flipped. Each
        // pixel takes four bytes, of which the first three are compared.
        int x = static_cast<int>(p.x), y = image->height - 1 - static_cast<int>(p.y);
        const uint8_t* at = &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
        return std::array<uint8_t, 3>{at[0], at[1], at[2]};
    };
    // Track 180 x 12 points, 3.6 high once squashed; its fill is inset 1.5 points.
    for (float dy : {0.f, 0.9f, -0.9f}) {
        // The track's left end is at -90, so -72 is 18 points in. Squashed, the track reaches 1.8
        // points from its middle and the fill 1.8 - 0.45 = 1.35, so samples at 0.9 lie inside the
        // fill.
        for (float dx : {-72.f, -5.f})  // a tenth of the way along, and just short of half
            EXPECT_NE(pixel({160 + dx, 200 + dy}), pixel({160 + dx, 400 + dy})) << dx << ", " << dy;
        // Past the middle both bars must show the same bare track.
        for (float dx : {5.f, 72.f})
            EXPECT_EQ(pixel({160 + dx, 200 + dy}), pixel({160 + dx, 400 + dy})) << dx << ", " << dy;
    }
}

}  // namespace
