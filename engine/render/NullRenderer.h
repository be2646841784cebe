#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing: simulation at full speed, for tests and headless runs. The director does
// not even walk the tree for it.
class NullRenderer : public Renderer {
public:
    bool drawsAnything() const override { return false; }
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(Texture*, BlendMode, std::span<const Vertex>, std::span<const uint16_t>) override {}
    void drawQuad(Texture*, BlendMode, const std::array<Vertex, 4>&) override {}
    void pushClip(const Rect&, const AffineTransform&) override {}
    void popClip() override {}
    void beginLayer() override {}
    void endLayer(float, BlendMode) override {}
};

}  // namespace engine
