/*
 * Draws a flat strip over the picture just before the wrapped renderer ends its frame, so it lies
 * on top of what was drawn earlier; an empty shown function counts as not shown.
 */
#include "host/desktop/BannerStrip.h"

#include "engine/scene/Director.h"

namespace host {

BannerStrip::BannerStrip(std::unique_ptr<engine::Renderer> inner, std::function<bool()> shown)
    : inner_(std::move(inner)), shown_(std::move(shown)) {}

void BannerStrip::endFrame() {
    if (shown_ && shown_()) {
        constexpr float kEdge = 1;
        fill(0, kHeight - kEdge, kColour);
        fill(kHeight - kEdge, kHeight, kEdgeColour);
    }
    inner_->endFrame();
}

// A band across the whole design width, from `bottom` to `top` in design points.
void BannerStrip::fill(float bottom, float top, engine::Color4B colour) {
    engine::Director& director = engine::Director::instance();
    const engine::AffineTransform toFrame = director.designToFrameTransform();
    const float width = director.getWinSize().width;
    std::array<engine::Vertex, 4> corners{};
    const engine::Vec2 points[4] = {{0, bottom}, {width, bottom}, {width, top}, {0, top}};
    for (int i = 0; i < 4; ++i)
        corners[static_cast<size_t>(i)] = {toFrame.apply(points[i]), colour, {}};
    inner_->drawQuad(nullptr, engine::BlendMode::Normal, corners);
}

}  // namespace host
