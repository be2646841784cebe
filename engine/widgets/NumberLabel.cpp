/*
 * Draws a string as a row of equal cells, each filled with a glyph cut from one strip image. The
 * strip is looked up once at creation; a glyph's place in it is computed on each draw from the
 * distance between its character code and the first one. Changing the string only stores the text
 * and resizes the node.
 */
#include "engine/widgets/NumberLabel.h"

#include <cmath>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The frame cache is asked first; otherwise the whole image is wrapped in a frame covering all its
// pixels.
SpriteFrame* findStrip(const std::string& name) {
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    if (frames.hasSpriteFrame(name)) return frames.getSpriteFrameByName(name);
    Texture* texture = TextureCache::instance().addImage(name);
    if (!texture) return nullptr;
    Size size = texture->getPixelSize();
    return SpriteFrame::create(texture, {0, 0, size.width, size.height}, false, {}, size);
}

}  // namespace

NumberLabel* NumberLabel::create(const std::string& text, const std::string& strip, float glyphWidth,
                                 float glyphHeight, char firstCharacter) {
    SpriteFrame* frame = findStrip(strip);
    if (!frame || glyphWidth <= 0 || glyphHeight <= 0) {
        Log::warnOnce("numberlabel:" + strip, "number label: no usable glyph strip " + strip);
        return nullptr;
    }
    auto* label = engine::create<NumberLabel>();
    if (!label) return nullptr;
    label->strip_ = frame;
    label->glyphWidth_ = glyphWidth;
    label->glyphHeight_ = glyphHeight;
    label->first_ = firstCharacter;
    // Comes after the glyph sizes are set, since the content size is computed from them.
    label->setString(text);
    return label;
}

void NumberLabel::setString(const std::string& text) {
    text_ = text;
    setContentSize({glyphWidth_ * static_cast<float>(text.size()), glyphHeight_});
}

void NumberLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (text_.empty() || !mesh_.begin(strip_.get(), false, false)) return;
    Size strip = strip_->getOriginalSize();
    // The small addition saves a quotient that rounding left just below a whole number, such as
    // 11.9999 for 12. The minimum of 1 keeps the division by perRow below valid when the strip is
    // narrower than a glyph.
    int perRow = std::max(1, static_cast<int>(std::floor(strip.width / glyphWidth_ + 1e-3f)));
    int rows = std::max(1, static_cast<int>(std::floor(strip.height / glyphHeight_ + 1e-3f)));
    Color4B color = vertexColor(getColor(), opacity);
    for (size_t i = 0; i < text_.size(); ++i) {
        int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(first_);
        if (index < 0 || index >= perRow * rows) {
            Log::warnOnce("numberlabel:" + strip_->getTexture()->getPath() + ":" + text_[i],
                          format("number label: no glyph for '%c' in its strip", text_[i]));
            // Cells are placed by i, so the characters after a skipped one keep their positions.
            continue;
        }
        // With '.' first and 5 glyphs per row, '7' has index 55 - 46 = 9, which is column 4 of row
        // 1.
        int column = index % perRow, row = index / perRow;
        // Rows count down from the top of the strip; frame space has y up.
        Rect glyph{static_cast<float>(column) * glyphWidth_,
                   strip.height - static_cast<float>(row + 1) * glyphHeight_, glyphWidth_, glyphHeight_};
        Rect cell{static_cast<float>(i) * glyphWidth_, 0, glyphWidth_, glyphHeight_};
        mesh_.addStretched(glyph, cell, nodeToWorld, color);
    }
    mesh_.draw(renderer, BlendMode::Normal);
}

}  // namespace engine
