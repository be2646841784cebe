/*
 * Draws a four-colour panel through a NineSlice and samples the rendered stage to check where
 * corners, edges and middle land. Each test puts a slice of the painted frame on a fresh
 * RenderStage, draws it, then reads single points or counts pixels. Stage positions are in points
 * with y pointing up, while the texture is painted in pixels from its top row down, two pixels to
 * a point.
 */
#include <gtest/gtest.h>

#include "engine/widgets/NineSlice.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kGrey{128, 128, 128, 255};

// A 24 x 24 pixel panel (12 x 12 points): 8-pixel corners in four colours, grey edges, a
// white middle.
SpriteFrame* panelFrame() {
    Texture* texture = paintedTexture(24, 24, [](int x, int y) {
        bool left = x < 8, right = x >= 16, top = y < 8, bottom = y >= 16;
        // Corners are tested before edges: pixel (2, 2) is top and left, so red, while (2, 12) is
        // only left and falls through to grey.
        if (top && left) return kRed;
        if (top && right) return kGreen;
        if (bottom && left) return kBlue;
        if (bottom && right) return kYellow;
        if (left || right || top || bottom) return kGrey;
        return kWhite;
    });
    return wholeFrame(texture);
}

TEST(NineSliceDrawing, StretchingKeepsTheCornersAtTheirSize) {
    RenderStage stage;
    NineSlice* panel = NineSlice::createWithSpriteFrame(panelFrame(), {4, 4, 4, 4});
    panel->setPreferredSize({100, 60});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(50, 50);  // x 50..150, y 50..110
    stage.scene->addChild(panel);
    stage.draw();
    stage.shot("nine_slice");

    // Each corner is 4 x 4 points, as in the frame; the edge starts right after it.
    EXPECT_TRUE(colorNear(stage.at(51, 109), kRed));
    // Half a point inside the inner tip of the red corner, which spans x 50..54 and y 106..110.
    EXPECT_TRUE(colorNear(stage.at(53.5f, 106.5f), kRed));
    EXPECT_TRUE(colorNear(stage.at(55, 109), kGrey));
    EXPECT_TRUE(colorNear(stage.at(51, 105), kGrey));
    EXPECT_TRUE(colorNear(stage.at(149, 109), kGreen));
    EXPECT_TRUE(colorNear(stage.at(145, 109), kGrey));
    EXPECT_TRUE(colorNear(stage.at(51, 51), kBlue));
    EXPECT_TRUE(colorNear(stage.at(149, 51), kYellow));
    EXPECT_TRUE(colorNear(stage.at(100, 80), kWhite));
    EXPECT_TRUE(colorNear(stage.at(100, 51), kGrey));  // the bottom edge, stretched along its length
    for (Color4B corner : {kRed, kGreen, kBlue, kYellow})
        EXPECT_NEAR(countPixels(*stage.target, corner), 16, 4);
    // The middle is what the 4-point borders leave: 100 - 8 by 60 - 8.
    EXPECT_NEAR(countPixels(*stage.target, kWhite), 92 * 52, 120);
}

TEST(NineSliceDrawing, SmallerThanItsCornersShrinksThemInProportion) {
    RenderStage stage;
    NineSlice* panel = NineSlice::createWithSpriteFrame(panelFrame(), {4, 4, 4, 4});
    // Two corners need 4 + 4 = 8 points along each axis, more than 4 x 6 offers, so no white
    // middle may appear.
    panel->setPreferredSize({4, 6});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    stage.scene->addChild(panel);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(100.5f, 105.5f), kRed));
    EXPECT_TRUE(colorNear(stage.at(103.5f, 100.5f), kYellow));
    EXPECT_EQ(countPixels(*stage.target, kWhite), 0);
}

TEST(NineSliceDrawing, DefaultSizeIsTheFramesAndATintApplies) {
    RenderStage stage;
    NineSlice* panel = NineSlice::createWithSpriteFrame(panelFrame(), {4, 4, 4, 4});
    EXPECT_EQ(panel->getContentSize(), (Size{12, 12}));
    panel->setPosition(100, 100);  // centred: 94..106
    // The tint multiplies channel by channel: yellow (255, 255, 0) times (255, 0, 0) leaves red.
    panel->setColor({255, 0, 0});
    stage.scene->addChild(panel);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(100, 100), kRed));    // the white middle, tinted
    EXPECT_TRUE(colorNear(stage.at(104.5f, 95), kRed));  // yellow corner, tinted
    EXPECT_TRUE(colorNear(stage.at(95, 95), kBlack));    // blue corner, tinted red: nothing left
}

}  // namespace
}  // namespace engine::render_test
