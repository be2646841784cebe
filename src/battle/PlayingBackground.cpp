#include "battle/PlayingBackground.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kGrid = 479;  // the height of a tile and the repeat of the strips
constexpr float kStripStep = 1.5f;
constexpr float kTileStep = 1.f;

std::string atlasOf(int backdrop) {
    return format("background%d.plist", backdrop);
}

}  // namespace

bool PlayingBackground::init(int backdrop) {
    if (!Layer::init()) return false;
    picIndex = backdrop;
    SpriteFrameCache::instance().addSpriteFramesWithFile(atlasOf(picIndex));
    const float W = Director::instance().getWinSize().width;

    auto strip = [&](const char* side, Vec2 anchor, Vec2 at) {
        Sprite* piece = Sprite::createWithSpriteFrameName(format("dl_scene_0%d_%s.png", backdrop, side));
        piece->setAnchorPoint(anchor);
        piece->setOpacity(255);
        piece->setPosition(at);
        addChild(piece, 2);
        cloudArray.emplace_back(piece);
    };
    for (float y : {239.5f, 718.5f, -239.5f})
        strip("b", {0, 0.5f}, {0, y});
    for (float y : {0.f, kGrid, -kGrid})
        strip("c", {1, 0.5f}, {W, y});

    for (float y : {0.f, kGrid, 2 * kGrid}) {
        Sprite* tile = Sprite::createWithSpriteFrameName(format("dl_scene_0%d_a.png", picIndex));
        // The tiles' art has no transparent pixel: drawn without blending, they cost the
        // renderer a plain copy rather than a read of what lies under them.
        tile->setBlendMode(BlendMode::Opaque);
        tile->setAnchorPoint({0, 0});
        tile->setPosition(0, y);
        addChild(tile, 0);
        backgroundArray.emplace_back(tile);
    }
    return true;
}

// Each level has a backdrop of its own: this one's page is not kept for later.
PlayingBackground::~PlayingBackground() {
    if (picIndex > 0) SpriteFrameCache::instance().unloadAtlas(atlasOf(picIndex));
    cloudArray.clear();
    backgroundArray.clear();
}

void PlayingBackground::setDimmed(bool dimmed) {
    dimmed_ = dimmed;
    const uint8_t shade = dimmed ? kDimmedShade : 255;
    for (const Sprites* pieces : {&cloudArray, &backgroundArray})
        for (const auto& piece : *pieces)
            piece->setColor({shade, shade, shade});
}

void PlayingBackground::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void PlayingBackground::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

// A fixed distance a frame, whatever the frame time.
void PlayingBackground::update(float) {
    for (auto& strip : cloudArray) {
        Vec2 p = strip->getPosition() + Vec2{0, -kStripStep};
        // Steps of 1.5 do not land exactly on -479, so the overshoot is kept: -480.5 becomes
        // 956.5, still 479 above the next strip.
        if (p.y <= -kGrid) p.y += 3 * kGrid;
        strip->setPosition(p);
    }
    for (auto& tile : backgroundArray) {
        Vec2 p = tile->getPosition() + Vec2{0, -kTileStep};
        // Steps of 1 reach -479 exactly, so a fixed position leaves no gap; a step that overshoots
        // would need the sum used for the strips.
        if (p.y <= -kGrid) p = {0, 2 * kGrid};
        tile->setPosition(p);
    }
}
