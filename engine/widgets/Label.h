#pragma once
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Text in a TrueType font. With a box width the text wraps: at spaces, and anywhere between
// two CJK characters (Chinese has no spaces), except that a closing mark (，。！？」） and the
// like) never starts a line and an opening one (「（ and the like) never ends one; a word wider
// than the box is broken between its characters; "\n" always starts a new line. A box with a
// height that cannot hold the lines first takes a smaller font (down to the minimum size),
// then shows the lines that fit whole, the last of them ending in an ellipsis: no line is
// ever cut through. Each line is placed left, centred or right
// in the box. Glyphs are drawn white and tinted by the label's colour and opacity, so those
// change nothing but the vertex colour; the texture is drawn again only when the text, font,
// size, box or alignment change. The font is rasterised at size x content scale pixels, so
// text is sharp on the double-density resources, and the content size is in points.
// Centred on its position by default. A font that cannot be opened logs once and leaves the
// label empty.
class Label : public Node {
public:
    enum class Alignment { Left, Center, Right };

    // `fontName` is a resource name or path of a TrueType file; `fontSize` is in points.
    // `dimensions`: the box; a width of 0 never wraps, a height of 0 fits the lines.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions = {}, Alignment alignment = Alignment::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    // The smallest size a box too short for the text may shrink it to; 0 (the default) is
    // three quarters of the font size.
    void setMinimumFontSize(float fontSize);
    float getMinimumFontSize() const { return minimumFontSize_; }
    // The size the text is set in: the font size, or less in a box too short for it.
    float getFittedFontSize() const;
    // Some of the text did not fit the box and was left out (the last line shows an ellipsis).
    bool isTruncated() const { return truncated_; }
    void setAlignment(Alignment alignment);
    Alignment getAlignment() const { return alignment_; }

    // The text as broken into lines.
    const std::vector<std::string>& getLines() const { return lines_; }
    size_t getLineCount() const { return lines_.size(); }
    // The rendered text (drawn on first use after a change); null for an empty label.
    Texture* getTexture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    friend struct Construct;
    Label() = default;

private:
    // Breaks the text and measures it; the content size follows at once, the texture later.
    void relayout();
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    Alignment alignment_ = Alignment::Left;
    float minimumFontSize_ = 0;

    std::vector<std::string> lines_;
    std::vector<int> lineWidths_;  // pixels
    int pixelWidth_ = 0, pixelHeight_ = 0;
    int fittedPixelSize_ = 0;
    bool truncated_ = false;
    RefPtr<Texture> texture_;
    bool textureStale_ = true;
};

}  // namespace engine
