/*
 * Draws small scenes into an offscreen picture and checks single pixels, colour counts and
 * draw-call statistics. Most tests fill a RenderStage's scene, call draw and read the result at
 * points measured from the bottom-left corner. Textures are painted in code so that each expected
 * colour is known, and two texture pixels make one point there. The first half covers placement,
 * atlas frames, flips, tint, blending and clipping. The second half checks that sprites share draw
 * calls where they may, without changing the picture, and ends with one large frame drawn at
 * window size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/render/CountingRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

TEST(SpriteDrawing, RedSquareIsRedWhereItStandsAndNowhereElse) {
    RenderStage stage;
    Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(solidTexture(20, 20, kRed)));
    sprite->setPosition(100, 60);  // 10 x 10 points centred here: x 95..105, y 55..65
    stage.scene->addChild(sprite);
    stage.draw();
    stage.shot("red_square");

    // Half a point inside the corners and edges, so a sprite shifted or shrunk by one point fails.
    for (Vec2 inside : {Vec2{100, 60}, Vec2{95.5f, 55.5f}, Vec2{104.5f, 64.5f}, Vec2{95.5f, 64.5f}})
        EXPECT_TRUE(colorNear(stage.at(inside.x, inside.y), kRed)) << inside.x << ", " << inside.y;
    for (Vec2 outside : {Vec2{93, 60}, Vec2{106.5f, 60}, Vec2{100, 53}, Vec2{100, 66.5f}, Vec2{5, 5}})
        EXPECT_TRUE(colorNear(stage.at(outside.x, outside.y), kBlack)) << outside.x << ", " << outside.y;
    // The picture has one pixel per point, so 10 x 10 points are about 100 pixels; the margin
    // allows for how the edges are rounded.
    EXPECT_NEAR(countPixels(*stage.target, kRed), 100, 12);
}

// A 20 x 40 pixel picture (10 x 20 points) in four coloured quadrants, packed on a magenta page
// plainly or turned 90 degrees clockwise, whole or with a transparent border trimmed away.
struct PackCase {
    // True when the picture lies on the page turned 90 degrees clockwise.
    bool rotated;
    // True when the original image was larger and its transparent border was not packed.
    bool trimmed;
};

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << (c.rotated ? "turned" : "upright") << (c.trimmed ? ", trimmed" : ", whole");
}

class AtlasFrames : public ::testing::TestWithParam<PackCase> {};

Color4B quadrant(int x, int y) {  // image coordinates of the 20 x 40 picture
    bool left = x < 10, top = y < 20;
    // Four different colours, so any turn, mirror or mix of both moves at least two of them and is
    // noticed.
    return top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
}

TEST_P(AtlasFrames, ComeOutUprightAndInPlace) {
    const PackCase c = GetParam();
    RenderStage stage;
    constexpr int kW = 20, kH = 40, kAt = 8;  // the picture's place on the page
    // The painter is asked for each page pixel, rows counted from the top. It answers magenta
    // outside the picture, so reading past the frame shows up.
    Texture* page = paintedTexture(64, 64, [&](int x, int y) {
        int px = x - kAt, py = y - kAt;
        if (c.rotated) {
            // Turning clockwise sends picture pixel (u, v) to (kH - 1 - v, u).
            if (px < 0 || py < 0 || px >= kH || py >= kW) return kMagenta;
            // The inverse of the turn: page (px, py) came from picture (py, kH - 1 - px). Page
            // (39, 0), the top-right corner of the turned picture, gives (0, 0), which is red.
            return quadrant(py, kH - 1 - px);
        }
        if (px < 0 || py < 0 || px >= kW || py >= kH) return kMagenta;
        return quadrant(px, py);
    });
    // The rectangle is measured as the picture lies on the page, so a turned one is 40 wide and 20
    // high.
    Rect rect = c.rotated ? Rect{kAt, kAt, kH, kW} : Rect{kAt, kAt, kW, kH};
    // Trimmed: the picture sat at x 12..32, y 6..46 (top-down) of a 40 x 60 image, so its
    // centre is 2 pixels right of and 4 pixels above the image's centre.
    Size original = c.trimmed ? Size{40, 60} : Size{kW, kH};
    // Offsets count upwards while image rows count downwards: the picture's centre is at row 26,
    // the image's at row 30, hence +4.
    Vec2 offset = c.trimmed ? Vec2{2, 4} : Vec2{};
    Sprite* sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create(page, rect, c.rotated, offset, original));
    sprite->setPosition(160, 160);
    stage.scene->addChild(sprite);
    stage.draw();
    stage.shot(std::string("atlas_") + (c.rotated ? "rotated" : "plain") + (c.trimmed ? "_trimmed" : ""));

    // The node takes the size of the untrimmed image in points, 20 x 30 when trimmed and 10 x 20
    // when whole, so trimming never changes layout.
    EXPECT_EQ(sprite->getContentSize(), original / 2);
    // The picture's bottom-left corner in points: the node's corner plus the trimmed border.
    Vec2 corner = c.trimmed ? Vec2{150 + 6, 145 + 7} : Vec2{155, 150};
    // The probes sit in the middle of each quadrant of the 10 x 20 point picture. For the trimmed
    // case the corner is the node's (150, 145) plus borders of 12 and 14 pixels, which are 6 and 7
    // points.
    EXPECT_TRUE(colorNear(stage.at(corner.x + 2.5f, corner.y + 15), kRed));
    EXPECT_TRUE(colorNear(stage.at(corner.x + 7.5f, corner.y + 15), kGreen));
    EXPECT_TRUE(colorNear(stage.at(corner.x + 2.5f, corner.y + 5), kBlue));
    EXPECT_TRUE(colorNear(stage.at(corner.x + 7.5f, corner.y + 5), kWhite));
    // Magenta exists only outside the frame, so even one such pixel means the texture coordinates
    // strayed.
    EXPECT_EQ(countPixels(*stage.target, kMagenta, 40), 0) << "sampled the page outside the frame";
    if (c.trimmed) {
        // This point lies inside the node but outside the picture, in the border that was trimmed
        // off.
        EXPECT_TRUE(colorNear(stage.at(151, 146), kBlack)) << "the trimmed border is empty";
    }
}

INSTANTIATE_TEST_SUITE_P(Packing, AtlasFrames,
                         ::testing::Values(PackCase{false, false}, PackCase{true, false},
                                           PackCase{false, true}, PackCase{true, true}),
                         [](const ::testing::TestParamInfo<PackCase>& pack) {
                             // Built from letters alone, because GoogleTest refuses the commas and
                             // spaces that PrintTo writes.
                             return std::string(pack.param.rotated ? "Rotated" : "Plain") +
                                    (pack.param.trimmed ? "Trimmed" : "Whole");
                         });

struct FlipCase {
    bool x, y;
    // Expected colours by place on the screen after the flip, not by place in the picture.
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << "flipped" << (c.x ? " x" : "") << (c.y ? " y" : "");
}

class SpriteFlips : public ::testing::TestWithParam<FlipCase> {};

TEST_P(SpriteFlips, MirrorThePicture) {
    const FlipCase c = GetParam();
    RenderStage stage;
    // Here quadrant serves directly as the painter, as the picture fills its texture from corner
    // to corner.
    Texture* picture = paintedTexture(20, 40, quadrant);
    Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(picture));
    sprite->setFlippedX(c.x);
    sprite->setFlippedY(c.y);
    sprite->setPosition(160, 160);
    stage.scene->addChild(sprite);
    stage.draw();
    // The sprite covers 155..165 by 150..170, and each probe is the centre of one quarter.
    EXPECT_TRUE(colorNear(stage.at(157.5f, 165), c.topLeft));
    EXPECT_TRUE(colorNear(stage.at(162.5f, 165), c.topRight));
    EXPECT_TRUE(colorNear(stage.at(157.5f, 155), c.bottomLeft));
    EXPECT_TRUE(colorNear(stage.at(162.5f, 155), c.bottomRight));
}

// Flipping x swaps left and right, flipping y swaps top and bottom, and both together equal half a
// turn: white, the bottom right, ends up at the top left.
INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlips,
                         ::testing::Values(FlipCase{true, false, kGreen, kRed, kWhite, kBlue},
                                           FlipCase{false, true, kBlue, kWhite, kRed, kGreen},
                                           FlipCase{true, true, kWhite, kBlue, kGreen, kRed}),
                         [](const ::testing::TestParamInfo<FlipCase>& flip) {
                             // A case with neither flip would get an empty name, so each listed
                             // case flips at least one axis.
                             return std::string(flip.param.x ? "X" : "") + (flip.param.y ? "Y" : "");
                         });

TEST(SpriteDrawing, FlipOfATrimmedFrameMirrorsItsPlaceToo) {
    RenderStage stage;
    // A 20 x 20 pixel image whose only content, 10 x 10 pixels, sits in its top-right quarter.
    Texture* page = solidTexture(10, 10, kGreen);
    // The content's centre lies 5 pixels right of and 5 above the image's centre, hence the
    // offset.
    Sprite* sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create(page, {0, 0, 10, 10}, false, {5, 5}, {20, 20}));
    sprite->setPosition(160, 160);  // node 155..165 in points: content 160..165 on both axes
    stage.scene->addChild(sprite);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(163, 163), kGreen));
    EXPECT_TRUE(colorNear(stage.at(157, 163), kBlack));
    // Only x is flipped: the content moves to 155..160 across and stays in the upper half. The
    // same sprite is redrawn, so the flip must also reach one that was already drawn.
    sprite->setFlippedX(true);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(157, 163), kGreen));
    EXPECT_TRUE(colorNear(stage.at(163, 163), kBlack));
}

TEST(SpriteDrawing, ColourAndOpacityTintAndCascade) {
    RenderStage stage;
    // White, so the pixel that comes out is the tint itself times the opacity.
    Texture* white = solidTexture(20, 20, kWhite);
    Sprite* tinted = Sprite::createWithSpriteFrame(wholeFrame(white));
    tinted->setColor({255, 128, 0});
    tinted->setOpacity(128);
    tinted->setPosition(50, 50);
    stage.scene->addChild(tinted);

    // Opacity reaches children only through a parent that cascades it.
    for (bool cascade : {true, false}) {
        Node* parent = Node::create();
        // The parent draws nothing; its opacity can show only through the child, which is left
        // fully opaque.
        parent->setOpacity(128);
        parent->setCascadeOpacityEnabled(cascade);
        parent->setPosition(cascade ? 100 : 200, 50);
        Sprite* child = Sprite::createWithSpriteFrame(wholeFrame(white));
        parent->addChild(child);
        stage.scene->addChild(parent);
    }
    stage.draw();
    // Over black, opacity 128 of 255 halves the tint: 255 becomes 128 and 128 becomes 64. The
    // picture itself stays opaque.
    EXPECT_TRUE(colorNear(stage.at(50, 50), {128, 64, 0, 255}));
    EXPECT_TRUE(colorNear(stage.at(100, 50), {128, 128, 128, 255}));
    EXPECT_TRUE(colorNear(stage.at(200, 50), kWhite));
}

TEST(SpriteDrawing, AdditiveBlendingAddsWhereNormalCovers) {
    RenderStage stage;
    // A grey backdrop, not black, so that adding and covering give different results.
    stage.scene->addChild(ColorLayer::create({100, 100, 100, 255}));
    Texture* opaque = solidTexture(20, 20, {100, 40, 0, 255});
    Texture* halfClear = solidTexture(20, 20, {100, 40, 0, 128});
    struct Placed {
        Texture* texture;
        BlendMode blend;
        float x;
    };
    for (Placed p : {Placed{opaque, BlendMode::Normal, 40}, Placed{opaque, BlendMode::Additive, 80},
                     Placed{halfClear, BlendMode::Additive, 120}}) {
        Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(p.texture));
        sprite->setBlendMode(p.blend);
        sprite->setPosition(p.x, 50);
        stage.scene->addChild(sprite);
    }
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(40, 50), {100, 40, 0, 255}));
    // Each channel is added to the backdrop's 100: 100 + 100, 40 + 100 and 0 + 100.
    EXPECT_TRUE(colorNear(stage.at(80, 50), {200, 140, 100, 255}));
    // The alpha of 128 first halves the sprite's colour to (50, 20, 0), and only then is it added
    // to the grey.
    EXPECT_TRUE(colorNear(stage.at(120, 50), {150, 120, 100, 255}));
}

TEST(SpriteDrawing, PremultipliedTexturesAreNotDarkenedTwice) {
    RenderStage stage;
    // The same half-covered pixel, (128, 0, 0) at alpha 128, stored both ways.
    Texture* premultiplied = solidTexture(20, 20, {64, 0, 0, 128});
    // Marks the colours as already multiplied by alpha. Multiplying them again would give 32 where
    // the test expects 64.
    premultiplied->setPremultipliedAlpha(true);
    Texture* straight = solidTexture(20, 20, {128, 0, 0, 128});
    Sprite* a = Sprite::createWithSpriteFrame(wholeFrame(premultiplied));
    Sprite* b = Sprite::createWithSpriteFrame(wholeFrame(straight));
    a->setPosition(50, 50);
    b->setPosition(100, 50);
    stage.scene->addChild(a);
    stage.scene->addChild(b);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(50, 50), {64, 0, 0, 255}));
    // The straight colour is multiplied while blending: 128 x 128 / 255 is about 64, the value the
    // other texture stores.
    EXPECT_TRUE(colorNear(stage.at(100, 50), {64, 0, 0, 255}));
}

TEST(ColorLayerDrawing, FillsItsRectangleAtItsOpacity) {
    RenderStage stage;
    stage.scene->addChild(ColorLayer::create({0, 0, 255, 255}));
    // The veil covers x 20..120 and y 30..80; the layer before it gives no size and fills the
    // whole window.
    ColorLayer* veil = ColorLayer::create({255, 0, 0, 128}, 100, 50);
    veil->setPosition(20, 30);
    stage.scene->addChild(veil);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(70, 55), {128, 0, 127, 255}));
    // One point past the right edge, and in the next check one above the top edge, so an oversized
    // veil is caught on both sides.
    EXPECT_TRUE(colorNear(stage.at(121, 55), kBlue));
    EXPECT_TRUE(colorNear(stage.at(70, 81), kBlue));
    EXPECT_TRUE(colorNear(stage.at(300, 300), kBlue));
}

// What a scroll view does: limits its subtree to its own rectangle.
class ClipNode : public Node {
public:
    static ClipNode* create(Rect area) {
        auto* node = new ClipNode();
        // This class builds its nodes by hand, so init has to be called here before any setter.
        node->init();
        node->setPosition(area.origin);
        node->setContentSize(area.size);
        node->autorelease();
        return node;
    }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override {
        Size size = getContentSize();
        // The rectangle is given in the node's own coordinates together with the transform that
        // carries them to world space, so the clip follows the node and its parents. The push
        // comes before the base visit and the pop after it; a missing pop would go on cutting
        // whatever is drawn later.
        renderer.pushClip({0, 0, size.width, size.height}, parentToWorld * nodeToParentTransform());
        Node::visit(renderer, parentToWorld, parentOpacity);
        renderer.popClip();
    }
};

TEST(Clipping, CutsDrawingToTheRectangleAndNestedClipsIntersect) {
    RenderStage stage;
    ClipNode* outer = ClipNode::create({50, 50, 100, 100});  // world 50..150
    // Far larger than the clip, so the edges seen in the picture are the clip's and not the
    // layer's.
    outer->addChild(ColorLayer::create({255, 0, 0, 255}));
    ClipNode* inner = ClipNode::create({80, 80, 100, 100});  // world 130..230, cut to 130..150
    inner->addChild(ColorLayer::create({0, 255, 0, 255}));
    outer->addChild(inner);
    stage.scene->addChild(outer);
    Sprite* after = Sprite::createWithSpriteFrame(wholeFrame(solidTexture(20, 20, kBlue)));
    // At (250, 250), outside both clips, the sprite would vanish if either were still in force.
    after->setPosition(250, 250);  // drawn after the clips are popped
    stage.scene->addChild(after);
    stage.draw();
    stage.shot("clipping");

    EXPECT_TRUE(colorNear(stage.at(60, 60), kRed));
    EXPECT_TRUE(colorNear(stage.at(149, 60), kRed));
    EXPECT_TRUE(colorNear(stage.at(151, 60), kBlack));
    EXPECT_TRUE(colorNear(stage.at(60, 48), kBlack));
    EXPECT_TRUE(colorNear(stage.at(140, 140), kGreen));
    EXPECT_TRUE(colorNear(stage.at(160, 160), kBlack)) << "the inner clip leaked past the outer one";
    EXPECT_TRUE(colorNear(stage.at(250, 250), kBlue));
    // Green replaces red where the inner clip lies, so the two counts together must fill the outer
    // 100 x 100 square exactly.
    EXPECT_EQ(countPixels(*stage.target, kRed) + countPixels(*stage.target, kGreen), 100 * 100);
}

// ---- batching ----

// Sprites of one texture and blend share a call when nothing drawn between them lies under
// them: a row of sprites apart shares; a pile on one spot keeps every change of texture.
TEST(Batching, OneTextureIsOneBatchAndOverlapsKeepTheirChanges) {
    RenderStage stage;
    RefPtr<Texture> a = solidTexture(4, 4, kRed);  // kept across the cases' frames
    RefPtr<Texture> b = solidTexture(4, 4, kGreen);
    struct Case {
        const char* what;
        // Gives one sprite its frame and blend mode from its index.
        std::function<void(Sprite*, int)> setUp;
        bool piled;  // all on one spot rather than spread out, 32 points apart or more
        // Draw calls expected for the 50 sprites.
        int batches;
    };
    auto interleaved = [&](Sprite* s, int i) { s->setSpriteFrame(wholeFrame(i % 2 ? b : a)); };
    auto blends = [&](Sprite* s, int i) {
        s->setSpriteFrame(wholeFrame(a));
        s->setBlendMode(i % 2 ? BlendMode::Additive : BlendMode::Normal);
    };
    // Apart, interleaved sprites fall into two groups, one for each texture or blend mode. Piled,
    // every sprite covers the one before it, so none may move ahead and all 50 need their own
    // call. Two runs of 25 need only two calls even when piled.
    const Case cases[] = {
        {"one texture", [&](Sprite* s, int) { s->setSpriteFrame(wholeFrame(a)); }, false, 1},
        {"two textures interleaved, apart", interleaved, false, 2},
        {"two textures interleaved, piled", interleaved, true, 50},
        {"two textures in runs", [&](Sprite* s, int i) { s->setSpriteFrame(wholeFrame(i < 25 ? a : b)); },
         true, 2},
        {"blend modes interleaved, apart", blends, false, 2},
        {"blend modes interleaved, piled", blends, true, 50},
    };
    for (const Case& c : cases) {
        stage.scene->removeAllChildren();
        for (int i = 0; i < 50; ++i) {
            Sprite* sprite = Sprite::create();
            c.setUp(sprite, i);
            // Ten columns 32 points apart and five rows 40 apart. The sprites are 2 points wide,
            // so none touches another.
            Vec2 spread{static_cast<float>(16 + i % 10 * 32), static_cast<float>(20 + i / 10 * 40)};
            sprite->setPosition(c.piled ? Vec2{100, 100} : spread);
            stage.scene->addChild(sprite);
        }
        stage.draw();
        EXPECT_EQ(stage.target->stats().batches, c.batches) << c.what;
        // Sharing calls must not lose sprites: 50 quads of two triangles each arrive however they
        // are grouped.
        EXPECT_EQ(stage.target->stats().submissions, 50) << c.what;
        EXPECT_EQ(stage.target->stats().triangles, 100) << c.what;
    }
}

// A crowded scene where order shows: soft-edged sprites of three pages piled and spread at
// random z, some turned, scaled, faded or added, a veil between them and a clipped corner.
void crowdedScene(Scene* scene, const std::vector<RefPtr<Texture>>& pages) {
    // The fixed seed gives the same scene on every call with the same pages. The number of draws
    // depends on earlier results, so changing one line here reshuffles everything after it.
    Random random(11);
    auto coordinate = [&](int most) { return static_cast<float>(random.below(most)); };
    // At z 3 the corner is drawn after the sprites and the veil, which stay within -2 to 2.
    ClipNode* corner = ClipNode::create({200, 200, 90, 70});
    scene->addChild(corner, 3);
    for (int i = 0; i < 400; ++i) {
        Sprite* sprite =
            Sprite::createWithSpriteFrame(wholeFrame(pages[static_cast<size_t>(random.below(3))]));
        // Centres run from -5 to 324, so some sprites hang over the left and bottom edges.
        sprite->setPosition(coordinate(330) - 5, coordinate(330) - 5);
        if (random.below(4) == 0) sprite->setRotation(coordinate(360));
        // Scales of 0.5, 1.5 or 2.5.
        if (random.below(4) == 0) sprite->setScale(0.5f + coordinate(3));
        if (random.below(3) == 0) sprite->setOpacity(static_cast<uint8_t>(60 + random.below(190)));
        if (random.below(6) == 0) sprite->setBlendMode(BlendMode::Additive);
        // Every ninth sprite goes into the corner, where positions count from the corner's origin.
        // Many therefore fall outside its 90 x 70 area and are cut away.
        if (i % 9 == 0)
            corner->addChild(sprite, random.below(3));
        else
            scene->addChild(sprite, random.below(5) - 2);
    }
    // Added last at z 0, so it is drawn over every sprite of z 0 and below, and under those of z 1
    // and 2.
    ColorLayer* veil = ColorLayer::create({0, 40, 200, 90}, 160, 120);
    veil->setPosition(60, 90);
    scene->addChild(veil, 0);
}

std::vector<RefPtr<Texture>> softPages() {
    std::vector<RefPtr<Texture>> pages;
    for (int page = 0; page < 3; ++page)
        pages.emplace_back(paintedTexture(24, 24, [page](int x, int y) {
            int dx = x - 12, dy = y - 12;
            // Alpha falls with the square of the distance from the centre: 255 in the middle and 0
            // once that square reaches 128, about 11 pixels out. The sprite thus fades before its
            // border, and drawing two overlapping ones in the wrong order changes the blend.
            int edge = std::max(0, 255 - (dx * dx + dy * dy) * 2);
            // Each page holds one channel constant and strong and lets others rise across it. The
            // largest value, 40 + 23 x 8 = 224, still fits a byte.
            return Color4B{static_cast<uint8_t>(page == 0 ? 240 : 40 + x * 8),
                           static_cast<uint8_t>(page == 1 ? 230 : 30 + y * 8),
                           static_cast<uint8_t>(page == 2 ? 250 : 60), static_cast<uint8_t>(edge)};
        }));
    return pages;
}

// Gathering draw calls across the drawing order must never change a pixel: the same scene,
// drawn once with calls shared wherever nothing lies between and once strictly in order.
TEST(Batching, SharingCallsAcrossTheDrawingOrderChangesNoPixel) {
    RenderStage stage;
    std::vector<RefPtr<Texture>> pages = softPages();
    crowdedScene(stage.scene, pages);
    stage.draw();
    stage.shot("batching_shared");
    // Pixels and statistics are copied now, because the second draw replaces both.
    std::vector<uint8_t> shared = stage.target->readPixels();
    int sharedCalls = stage.target->stats().batches;

    // The scene is left untouched between the two draws, so any difference comes from the grouping
    // alone.
    stage.target->setReordering(false);
    stage.draw();
    stage.shot("batching_in_order");
    std::vector<uint8_t> inOrder = stage.target->readPixels();
    int inOrderCalls = stage.target->stats().batches;

    // The loop below indexes both pictures by the first one's size, so a mismatch must stop the
    // test here.
    ASSERT_EQ(shared.size(), inOrder.size());
    size_t differing = 0;
    for (size_t i = 0; i < shared.size(); ++i)
        differing += shared[i] != inOrder[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // Without this the pixel comparison could pass simply because nothing was shared; sharing must
    // save more than half of the calls.
    EXPECT_LT(sharedCalls * 2, inOrderCalls)
        << "calls were shared: " << sharedCalls << " of " << inOrderCalls;
    EXPECT_GT(countPixels(*stage.target, kBlack), 0);  // not everything is covered, nor nothing
    EXPECT_LT(countPixels(*stage.target, kBlack), RenderStage::kSide * RenderStage::kSide / 2);
}

// The counting renderer builds the very calls the window and the offscreen picture send.
TEST(Batching, TheCountingRendererBuildsTheSameCallsAsThePicture) {
    RenderStage stage;
    std::vector<RefPtr<Texture>> pages = softPages();
    crowdedScene(stage.scene, pages);
    stage.draw();
    CountingRenderer counter(RenderStage::kSide, RenderStage::kSide);
    // Drawn with the director's own transform and at the same size, so overlaps are judged on the
    // same geometry as in the picture.
    counter.drawFrame(*stage.scene, stage.harness.director().designToFrameTransform());
    EXPECT_EQ(counter.stats().batches, stage.target->stats().batches);
    EXPECT_EQ(counter.stats().submissions, stage.target->stats().submissions);
    EXPECT_EQ(counter.stats().triangles, stage.target->stats().triangles);
    EXPECT_EQ(counter.stats().vertices, stage.target->stats().vertices);
    EXPECT_EQ(counter.calls().size(), static_cast<size_t>(counter.stats().batches));
    int indices = 0;
    for (const CountingRenderer::Call& call : counter.calls())
        indices += call.indices;
    // Every triangle takes three indices, so the recorded calls together must account for all of
    // them, with none lost between calls.
    EXPECT_EQ(indices, counter.stats().triangles * 3);
}

TEST(Batching, ASpriteBatchDrawsItsChildrenInOneBatchAndRefusesStrangers) {
    RenderStage stage;
    Texture* page = solidTexture(8, 8, kRed);
    SpriteBatch* batch = SpriteBatch::create(page);
    for (int i = 0; i < 100; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(wholeFrame(page));
        // A grid of ten by ten, 20 points apart, from (20, 20) to (200, 200).
        sprite->setPosition(static_cast<float>(i % 10) * 20 + 20, static_cast<float>(i / 10) * 20 + 20);
        batch->addChild(sprite, 100 - i);  // z-order reverses the order of arrival
    }
    // This sprite has another texture and the node after it is no sprite at all; both must be
    // turned away, which the count of 100 confirms.
    batch->addChild(Sprite::createWithSpriteFrame(wholeFrame(solidTexture(8, 8, kGreen))));
    batch->addChild(Node::create());
    stage.scene->addChild(batch);
    stage.draw();
    EXPECT_EQ(batch->getChildrenCount(), 100u);
    EXPECT_EQ(stage.target->stats().batches, 1);
    EXPECT_EQ(stage.target->stats().submissions, 100);
    // The first and the last sprite of the grid, at opposite corners.
    EXPECT_TRUE(colorNear(stage.at(20, 20), kRed));
    EXPECT_TRUE(colorNear(stage.at(200, 200), kRed));
}

TEST(Batching, AMissingTextureDrawsNothingAndBreaksNothing) {
    RenderStage stage;
    Texture* page = solidTexture(20, 20, kRed);
    Sprite* before = Sprite::createWithSpriteFrame(wholeFrame(page));
    // The frame's rectangle and size are valid; only the texture has no file behind it.
    Sprite* broken = Sprite::createWithSpriteFrame(
        SpriteFrame::create(Texture::create("/nowhere/missing.png"), {0, 0, 20, 20}, false, {}, {20, 20}));
    Sprite* after = Sprite::createWithSpriteFrame(wholeFrame(page));
    before->setPosition(50, 50);
    broken->setPosition(100, 50);
    after->setPosition(150, 50);
    for (Sprite* s : {before, broken, after})
        stage.scene->addChild(s);
    stage.draw();
    EXPECT_TRUE(colorNear(stage.at(50, 50), kRed));
    EXPECT_TRUE(colorNear(stage.at(100, 50), kBlack));
    // This sprite shares the first one's texture and comes after the broken one, so it shows that
    // drawing carried on.
    EXPECT_TRUE(colorNear(stage.at(150, 50), kRed));
}

// A backdrop as large as a phone's window (720 x 1280 pixels), from a frame that starts a
// pixel in from its page's corner, as packed frames do: every part of it comes from its own
// part of the frame.
TEST(SpriteDrawing, AWindowSizedFrameFromAPackedPageComesOutWhole) {
    constexpr int kFrameW = 720, kFrameH = 1280;
    Harness harness{{kFrameW, kFrameH}};
    auto renderer = std::make_unique<OffscreenRenderer>(kFrameW, kFrameH);
    // Taken before the move below hands the renderer to the director; it is valid only while the
    // director keeps that renderer.
    OffscreenRenderer* target = renderer.get();
    harness.director().setRenderer(std::move(renderer));
    Scene* scene = Scene::create();
    harness.run(scene);

    // Quadrants of the frame (image rows top down) on a magenta page of 1024 x 2048.
    Texture* page = paintedTexture(1024, 2048, [](int x, int y) {
        if (x < 2 || y < 1 || x >= 2 + kFrameW || y >= 1 + kFrameH) return kMagenta;
        // Subtracting the frame's corner (2, 1) turns page pixels into frame pixels before they
        // are sorted into quadrants.
        const bool left = x - 2 < kFrameW / 2, top = y - 1 < kFrameH / 2;
        return top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
    });
    Sprite* backdrop = Sprite::createWithSpriteFrame(
        SpriteFrame::create(page, {2, 1, kFrameW, kFrameH}, false, {}, {kFrameW, kFrameH}));
    const Size win = harness.winSize();
    backdrop->setPosition(win.width / 2, win.height / 2);
    // At 0.9 the picture is 648 x 1152, which leaves 36 pixels free at each side and 64 at top and
    // bottom.
    backdrop->setScale(0.9f);
    scene->addChild(backdrop);
    harness.step();

    // Frame pixels, origin bottom-left; the picture covers 36..684 x 64..1216.
    struct Probe {
        // Whole pixels of the picture, not points as in the tests that use a RenderStage.
        int x, y;
        Color4B colour;
    };
    // Four probes near the corners, two close to the centre (360, 640) on opposite sides, and two
    // farther inside. A part drawn from the wrong piece of the frame would show another quadrant's
    // colour.
    for (const Probe& p :
         {Probe{60, 1190, kRed}, Probe{660, 1190, kGreen}, Probe{60, 90, kBlue}, Probe{660, 90, kWhite},
          Probe{300, 700, kRed}, Probe{420, 580, kWhite}, Probe{100, 300, kBlue}, Probe{620, 1000, kGreen}})
        EXPECT_TRUE(colorNear(target->pixelAt(p.x, p.y), p.colour)) << p.x << ", " << p.y;
    // The backdrop is scaled, so its edge pixels fall between texture pixels; not even there may
    // the magenta beside the frame show through.
    EXPECT_EQ(countPixels(*target, kMagenta, 40), 0) << "sampled the page outside the frame";
}

}  // namespace
}  // namespace engine::render_test
