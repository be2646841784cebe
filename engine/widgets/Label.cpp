#include "engine/widgets/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include "engine/assets/ResolvedPaths.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Open fonts by file and pixel size, kept for the life of the process: the game uses one
// font in a handful of sizes.
// A font's file, looked up once per name until the file roots change: a label whose text
// changes every frame (a score) lays itself out again each time.
const std::string* fontPath(const std::string& fontName) {
    static auto& paths = *new ResolvedPaths();  // never torn down
    const std::string* path = paths.find(fontName);
    if (!path) Log::warnOnce("font:" + fontName, "font not found: " + fontName);
    return path;
}

TTF_Font* openFont(const std::string& fontName, int pixelSize) {
    // By file, then size; never torn down (labels keep drawing with what they opened).
    static auto& fonts = *new std::map<std::string, std::map<int, TTF_Font*>, std::less<>>();
    static bool ready = TTF_WasInit() || TTF_Init() == 0;
    if (!ready) {
        Log::warnOnce("font:init", std::string("fonts: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    const std::string* path = fontPath(fontName);
    if (!path) return nullptr;
    auto file = fonts.find(*path);
    if (file == fonts.end()) file = fonts.emplace(*path, std::map<int, TTF_Font*>()).first;
    if (auto it = file->second.find(pixelSize); it != file->second.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path->c_str(), pixelSize);
    if (!font) Log::warnOnce("font:" + *path, "font cannot be opened: " + *path + ": " + TTF_GetError());
    file->second.emplace(pixelSize, font);  // a failure is remembered too
    return font;
}

// Ideographs, kana, Hangul and full-width forms: text in which a line may break anywhere.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The length in bytes of the UTF-8 character at `text[at]` and its code point; a broken
// sequence counts as one byte.
size_t nextCharacter(const std::string& text, size_t at, char32_t& code) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    if (at + length > text.size()) length = 1;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) length = 1;
    code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i)
        code = code << 6 | (byte(at + i) & 0x3F);
    return length;
}

// Marks a line may not start with (they close what stands before them) and marks it may not
// end with (they open what follows).
constexpr std::u32string_view kClosingMarks = U"，。！？、；：」』）》】〉〕”’…．］｝,.!?;:)]}";
constexpr std::u32string_view kOpeningMarks = U"「『（《【〈〔“‘［｛([{";

bool isClosingMark(char32_t c) {
    return kClosingMarks.find(c) != std::u32string_view::npos;
}

bool isOpeningMark(char32_t c) {
    return kOpeningMarks.find(c) != std::u32string_view::npos;
}

char32_t firstCharacter(const std::string& text) {
    char32_t code = 0;
    if (!text.empty()) nextCharacter(text, 0, code);
    return code;
}

// The start of the UTF-8 character that ends `text` (before `end`).
size_t lastCharacterStart(const std::string& text, size_t end) {
    size_t at = end;
    while (at > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
    }
    return at;
}

char32_t lastCharacter(const std::string& text) {
    char32_t code = 0;
    if (!text.empty()) nextCharacter(text, lastCharacterStart(text, text.size()), code);
    return code;
}

// A word, a run of spaces, or one CJK character: the units a line is filled with. A closing
// mark stays with what it closes and an opening mark with what it opens, so no line starts
// with the one or ends with the other.
struct Piece {
    std::string text;
    bool space;
};

std::vector<Piece> piecesOf(const std::string& paragraph) {
    enum class Kind { Space, Cjk, Word };
    std::vector<Piece> pieces;
    Kind previous = Kind::Cjk;  // nothing to join at the start
    for (size_t at = 0; at < paragraph.size();) {
        char32_t code = 0;
        size_t length = nextCharacter(paragraph, at, code);
        Kind kind = code == ' ' || code == '\t' ? Kind::Space : isCjk(code) ? Kind::Cjk : Kind::Word;
        if (kind == previous && kind != Kind::Cjk)
            pieces.back().text.append(paragraph, at, length);
        else
            pieces.push_back({paragraph.substr(at, length), kind == Kind::Space});
        previous = kind;
        at += length;
    }
    std::vector<Piece> glued;
    for (Piece& piece : pieces) {
        bool joins =
            !glued.empty() && !piece.space && !glued.back().space &&
            (isClosingMark(firstCharacter(piece.text)) || isOpeningMark(lastCharacter(glued.back().text)));
        if (joins)
            glued.back().text += piece.text;
        else
            glued.push_back(std::move(piece));
    }
    return glued;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Where a line that `next` does not fit on should end so that the next line does not start
// with a closing mark and this one does not end with an opening mark: before the character
// the closing marks close, or before the opening marks. The whole line when no such place
// leaves anything on it.
size_t markBreak(const std::string& line, char32_t next) {
    // The character that ends before `end`.
    auto before = [&line](size_t end) {
        char32_t code = 0;
        nextCharacter(line, lastCharacterStart(line, end), code);
        return code;
    };
    size_t cut = line.size();
    if (isClosingMark(next)) {
        while (cut > 0 && isClosingMark(before(cut)))
            cut = lastCharacterStart(line, cut);
        if (cut > 0) cut = lastCharacterStart(line, cut);  // the character they close
    }
    while (cut > 0 && isOpeningMark(before(cut)))
        cut = lastCharacterStart(line, cut);
    return cut > 0 ? cut : line.size();
}

// Greedy filling: as many pieces per line as fit in `maxWidth` pixels.
void breakParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                    std::vector<std::string>& lines) {
    std::string line, spaces;  // spaces after the line's last word, kept if a word follows
    for (const Piece& piece : piecesOf(paragraph)) {
        if (piece.space) {
            if (!line.empty()) spaces += piece.text;
            continue;
        }
        std::string joined = line.empty() ? piece.text : line + spaces + piece.text;
        spaces.clear();
        if (textWidth(font, joined) <= maxWidth) {
            line = std::move(joined);
            continue;
        }
        if (!line.empty()) lines.push_back(std::exchange(line, std::string()));
        if (textWidth(font, piece.text) <= maxWidth) {
            line = piece.text;
            continue;
        }
        // Wider than the box on its own: broken between characters, but not before a closing
        // mark nor after an opening one.
        for (size_t at = 0; at < piece.text.size();) {
            char32_t code = 0;
            size_t length = nextCharacter(piece.text, at, code);
            std::string longer = line + piece.text.substr(at, length);
            if (!line.empty() && textWidth(font, longer) > maxWidth) {
                size_t cut = markBreak(line, code);
                std::string next = line.substr(cut) + piece.text.substr(at, length);
                line.erase(cut);
                lines.push_back(std::exchange(line, std::move(next)));
            } else {
                line = std::move(longer);
            }
            at += length;
        }
    }
    lines.push_back(line);
}

// The whole text broken into `lines`: at each "\n", and within `boxWidth` pixels when it is
// set. The list is refilled in place: a score that changes every frame relays its label
// without a new list each time.
void breakIntoLines(TTF_Font* font, const std::string& text, int boxWidth, std::vector<std::string>& lines) {
    lines.clear();
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (boxWidth > 0)
            breakParagraph(font, paragraph, boxWidth, lines);
        else
            lines.push_back(std::move(paragraph));
        start = end + 1;
    }
}

// The height `lineCount` lines take in `font`, in pixels.
int linesHeight(TTF_Font* font, size_t lineCount) {
    if (lineCount == 0) return 0;
    return static_cast<int>(lineCount - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
}

// How many whole lines of `font` a box `boxHeight` pixels tall holds.
size_t wholeLinesIn(TTF_Font* font, int boxHeight) {
    if (boxHeight < TTF_FontHeight(font)) return 0;
    return static_cast<size_t>((boxHeight - TTF_FontHeight(font)) / std::max(1, TTF_FontLineSkip(font))) + 1;
}

// `line` cut back by whole characters until it and the ellipsis fit `maxWidth` pixels (0: no
// limit); trailing spaces and opening marks go too, so the ellipsis follows a word.
std::string withEllipsis(TTF_Font* font, std::string line, int maxWidth) {
    const std::string ellipsis = TTF_GlyphIsProvided32(font, U'…') ? "…" : "...";
    auto trimTail = [&line] {
        while (!line.empty() && (line.back() == ' ' || isOpeningMark(lastCharacter(line))))
            line.erase(lastCharacterStart(line, line.size()));
    };
    trimTail();
    while (!line.empty() && maxWidth > 0 && textWidth(font, line + ellipsis) > maxWidth) {
        line.erase(lastCharacterStart(line, line.size()));
        trimTail();
    }
    return line + ellipsis;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     Alignment alignment) {
    auto* label = engine::create<Label>();
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->alignment_ = alignment;
    label->relayout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    relayout();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setMinimumFontSize(float fontSize) {
    if (fontSize == minimumFontSize_) return;
    minimumFontSize_ = fontSize;
    relayout();
}

float Label::getFittedFontSize() const {
    return static_cast<float>(fittedPixelSize_) / Director::instance().getContentScaleFactor();
}

void Label::setAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    textureStale_ = true;  // the lines stay as they are; only their places change
}

void Label::relayout() {
    textureStale_ = true;
    truncated_ = false;
    lines_.clear();
    lineWidths_.clear();
    pixelWidth_ = pixelHeight_ = 0;
    float scale = Director::instance().getContentScaleFactor();
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    fittedPixelSize_ = pixelSize;
    TTF_Font* font = text_.empty() ? nullptr : openFont(fontName_, pixelSize);
    if (!font) {
        setContentSize(dimensions_.width > 0 ? Size{dimensions_.width, dimensions_.height} : Size{});
        return;
    }
    int boxWidth = dimensions_.width > 0 ? static_cast<int>(std::lround(dimensions_.width * scale)) : 0;
    int boxHeight = dimensions_.height > 0 ? static_cast<int>(std::lround(dimensions_.height * scale)) : 0;
    breakIntoLines(font, text_, boxWidth, lines_);
    if (boxHeight > 0 && linesHeight(font, lines_.size()) > boxHeight) {
        // Too tall for its box: a smaller size first, then as many whole lines as fit, the
        // last ending in an ellipsis. A line is never cut through.
        float smallest = minimumFontSize_ > 0 ? std::min(minimumFontSize_, fontSize_) : fontSize_ * 0.75f;
        int floorSize = std::max(1, static_cast<int>(std::lround(smallest * scale)));
        for (int size = pixelSize - 1; size >= 1; --size) {
            bool enough = linesHeight(font, lines_.size()) <= boxHeight;
            // Below the floor only as far as it takes to show one whole line.
            if (enough || (size < floorSize && wholeLinesIn(font, boxHeight) > 0)) break;
            TTF_Font* smaller = openFont(fontName_, size);
            if (!smaller) break;
            font = smaller;
            fittedPixelSize_ = size;
            breakIntoLines(font, text_, boxWidth, lines_);
        }
        size_t whole = std::max<size_t>(1, wholeLinesIn(font, boxHeight));
        if (lines_.size() > whole) {
            lines_.resize(whole);
            lines_.back() = withEllipsis(font, lines_.back(), boxWidth);
            truncated_ = true;
        }
    }
    int widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(textWidth(font, line));
        widest = std::max(widest, lineWidths_.back());
    }
    pixelWidth_ = boxWidth > 0 ? boxWidth : std::max(1, widest);
    pixelHeight_ = boxHeight > 0 ? boxHeight : linesHeight(font, lines_.size());
    pixelHeight_ = std::max(1, pixelHeight_);
    setContentSize({static_cast<float>(pixelWidth_) / scale, static_cast<float>(pixelHeight_) / scale});
}

void Label::render() {
    textureStale_ = false;
    texture_ = nullptr;
    if (lines_.empty() || pixelWidth_ <= 0 || pixelHeight_ <= 0) return;
    TTF_Font* font = openFont(fontName_, fittedPixelSize_);
    if (!font) return;
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!page) return;
    int lineSkip = TTF_FontLineSkip(font);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        int x = 0;
        if (alignment_ == Alignment::Center) x = (pixelWidth_ - glyphs->w) / 2;
        if (alignment_ == Alignment::Right) x = pixelWidth_ - glyphs->w;
        SDL_Rect at{std::max(0, x), static_cast<int>(i) * lineSkip, glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // copy coverage as it is
        SDL_BlitSurface(glyphs, nullptr, page, &at);
        SDL_FreeSurface(glyphs);
    }
    size_t rowBytes = static_cast<size_t>(pixelWidth_) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(pixelHeight_));
    SDL_LockSurface(page);
    for (int y = 0; y < pixelHeight_; ++y)
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(page->pixels) + static_cast<ptrdiff_t>(y) * page->pitch,
                    rowBytes);
    SDL_UnlockSurface(page);
    SDL_FreeSurface(page);
    texture_ = Texture::createWithPixels(pixelWidth_, pixelHeight_, std::move(pixels));
}

Texture* Label::getTexture() {
    if (textureStale_) render();
    return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    Texture* texture = getTexture();
    if (!texture) return;
    Size size = getContentSize();
    Color4B color = vertexColor(getColor(), opacity);
    renderer.drawQuad(texture, BlendMode::Normal,
                      {Vertex{nodeToWorld.apply({0, 0}), color, {0, 1}},
                       Vertex{nodeToWorld.apply({size.width, 0}), color, {1, 1}},
                       Vertex{nodeToWorld.apply({size.width, size.height}), color, {1, 0}},
                       Vertex{nodeToWorld.apply({0, size.height}), color, {0, 0}}});
}

}  // namespace engine
