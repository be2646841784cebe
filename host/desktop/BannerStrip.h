#pragma once
#include <functional>
#include <memory>

#include "engine/render/Renderer.h"

namespace host {

// The desktop's stand-in for the phone's advertising banner: a thin strip along the bottom
// of the game's picture, drawn over the frame while `shown` says the game shows its banner.
// It wraps the window's renderer and passes everything else through.
class BannerStrip : public engine::Renderer {
public:
    // Design points: the size of a phone's banner.
    static constexpr float kHeight = 50;
    static constexpr engine::Color4B kColour{24, 30, 44, 235};
    static constexpr engine::Color4B kEdgeColour{96, 120, 160, 255};

    BannerStrip(std::unique_ptr<engine::Renderer> inner, std::function<bool()> shown);

    bool drawsAnything() const override { return inner_->drawsAnything(); }
    void beginFrame() override { inner_->beginFrame(); }
    // The strip, when shown, then the inner renderer's end of frame.
    void endFrame() override;
    void drawTriangles(engine::Texture* texture, engine::BlendMode blend,
                       std::span<const engine::Vertex> vertices, std::span<const uint16_t> indices) override {
        inner_->drawTriangles(texture, blend, vertices, indices);
    }
    void drawQuad(engine::Texture* texture, engine::BlendMode blend,
                  const std::array<engine::Vertex, 4>& corners) override {
        inner_->drawQuad(texture, blend, corners);
    }
    void pushClip(const engine::Rect& rect, const engine::AffineTransform& nodeToWorld) override {
        inner_->pushClip(rect, nodeToWorld);
    }
    void popClip() override { inner_->popClip(); }
    void beginLayer() override { inner_->beginLayer(); }
    void endLayer(float opacity, engine::BlendMode blend) override { inner_->endLayer(opacity, blend); }
    void prepareTexture(engine::Texture* texture) override { inner_->prepareTexture(texture); }
    void setTextureFilter(engine::TextureFilter filter) override { inner_->setTextureFilter(filter); }
    engine::TextureFilter textureFilter() const override { return inner_->textureFilter(); }

    engine::Renderer& inner() { return *inner_; }

private:
    void fill(float bottom, float top, engine::Color4B colour);

    std::unique_ptr<engine::Renderer> inner_;
    std::function<bool()> shown_;
};

}  // namespace host
