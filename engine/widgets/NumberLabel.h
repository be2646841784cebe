#pragma once
#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"
#include "engine/render/FrameMesh.h"
#include "engine/scene/Node.h"

namespace engine {

// Scores and counters from a strip of bitmap glyphs (a "char map"): glyphs of one fixed size
// in points, left to right (then row by row when the strip has several), the first showing
// `firstCharacter`, the next the character after it, and so on. With the usual first glyph
// '.', the strip holds '.', '/', '0' .. '9'. A character outside the strip leaves a blank
// cell. Tinted by its colour and opacity; positioned by its bottom-left corner.
class NumberLabel : public Node {
public:
    // `strip` names a sprite frame when the frame cache has one by that name, else an image.
    // Null when neither exists.
    static NumberLabel* create(const std::string& text, const std::string& strip, float glyphWidth,
                               float glyphHeight, char firstCharacter = '.');

    // The content size becomes one glyph cell per character.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    friend struct Construct;
    NumberLabel() = default;

private:
    RefPtr<SpriteFrame> strip_;
    std::string text_;
    float glyphWidth_ = 0, glyphHeight_ = 0;
    char first_ = '.';
    FrameMesh mesh_;
};

}  // namespace engine
