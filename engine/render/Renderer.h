#pragma once
#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

class Sprite;

// Where a frame is drawn. The director walks the scene graph once per frame and each node
// hands the renderer what it shows, already placed in design points; a renderer batches and
// draws it. Backends: a window, an offscreen surface for screenshots, and a null one.
class Renderer {
public:
    virtual ~Renderer() = default;

    // False for the null renderer: the director then does not walk the tree at all.
    virtual bool drawsAnything() const = 0;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    virtual void drawSprite(const Sprite& sprite, const AffineTransform& nodeToWorld, float opacity) = 0;
    // A rectangle (0, 0, size) in node space filled with one colour.
    virtual void drawColorRect(Size size, Color3B color, const AffineTransform& nodeToWorld, float opacity) = 0;

    // Limits drawing to a rectangle given in node space (scroll and table views); clips nest,
    // each inside the one before.
    virtual void pushClip(const Rect& rect, const AffineTransform& nodeToWorld) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine
