#pragma once
#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"
#include "engine/render/FrameMesh.h"
#include "engine/scene/Node.h"

namespace engine {

// A sprite frame drawn at any size by its nine parts (panels, dialog boxes, buttons): the
// four corners keep their size, the edges stretch along their length only and the centre
// both ways. Cap insets are the corner sizes, in points, from each edge of the frame. Drawn
// smaller than its corners, the corners shrink in proportion rather than overlap. Tinted by
// its colour and opacity, centred on its position by default.
class NineSlice : public Node {
public:
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    static NineSlice* create(const std::string& frameName, Insets insets);
    static NineSlice* createWithSpriteFrame(SpriteFrame* frame, Insets insets);

    // The content size becomes the frame's size when none was set yet.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(Insets insets) { insets_ = insets; }
    Insets getCapInsets() const { return insets_; }
    // The size it is drawn at (its content size).
    void setPreferredSize(Size size) { setContentSize(size); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    friend struct Construct;
    NineSlice() = default;

private:
    RefPtr<SpriteFrame> frame_;
    Insets insets_;
    FrameMesh mesh_;
};

}  // namespace engine
