#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing: simulation at full speed, for tests and headless runs.
class NullRenderer : public Renderer {
public:
    bool drawsAnything() const override { return false; }
    void beginFrame() override {}
    void endFrame() override {}
    void drawSprite(const Sprite&, const AffineTransform&, float) override {}
    void drawColorRect(Size, Color3B, const AffineTransform&, float) override {}
    void pushClip(const Rect&, const AffineTransform&) override {}
    void popClip() override {}
};

}  // namespace engine
