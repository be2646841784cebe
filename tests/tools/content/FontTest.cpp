// The packaged game font draws every character the game shows: the string tables and the
// level and store texts of the configuration tables.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "data/DataHandle.h"
#include "engine/assets/PropertyList.h"
#include "tests/tools/content/PackagedContent.h"
#include "tests/tools/content/Utf8.h"

namespace {

class GameFont : public PackagedContent {
protected:
    // A failed assertion here skips the test body but not TearDown, which therefore has to cope
    // with a font that was never opened.
    void SetUp() override {
        PackagedContent::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(ZEPHRAK_FONT_FILE, 16);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        // The font must be closed while the library is still initialised, so this comes before
        // TTF_Quit.
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
        PackagedContent::TearDown();
    }

    // Every text the screens draw with the font, with where it comes from.
    static std::map<std::string, std::string> shownTexts() {
        std::map<std::string, std::string> texts;
        for (const char* table : {"strings.xml", "strings_en.xml"}) {
            const engine::PlistValue strings = engine::PropertyList::load(packaged(table));
            // The table name is part of the key because both tables may hold the same key; without
            // it the second text would replace the first and go unchecked.
            for (const auto& [key, text] : strings.asDict())
                texts[std::string(table) + " " + key] = text.asString();
        }
        DataHandle* data = DataHandle::SharedDataHandle();
        for (int series = 0; series < 3; ++series) {
            const auto levels = data->getLevlesArray(series);
            for (size_t i = 0; i < levels.size(); ++i) {
                const std::string where = "levels-" + std::to_string(series) + " row " + std::to_string(i);
                texts[where + " Title"] = levels[i]->getTitle();
                texts[where + " Intro"] = levels[i]->getIntro();
                texts[where + " Title_en"] = levels[i]->getTitle_en();
                texts[where + " Intro_en"] = levels[i]->getIntro_en();
            }
        }
        const auto packs = data->getStoreArray();
        for (size_t i = 0; i < packs.size(); ++i) {
            const std::string where = "Store row " + std::to_string(i);
            texts[where + " Title"] = packs[i]->getTitle();
            texts[where + " Intro"] = packs[i]->getIntro();
            texts[where + " Title_en"] = packs[i]->getTitle_en();
            texts[where + " Intro_en"] = packs[i]->getIntro_en();
        }
        return texts;
    }

    TTF_Font* font_ = nullptr;
};

TEST_F(GameFont, HasAGlyphForEveryCharacterShown) {
    const auto texts = shownTexts();
    // The loop below passes trivially on an empty map, so this and the count at the end make sure
    // that real text was examined.
    ASSERT_GT(texts.size(), 100u);
    size_t checked = 0;
    for (const auto& [where, text] : texts) {
        const auto points = decodeUtf8(text);
        // Fatal, because the next line dereferences the optional, which holds nothing when the
        // text could not be decoded.
        ASSERT_TRUE(points.has_value()) << where;
        for (uint32_t point : *points) {
            ++checked;
            // Room for "U+", up to eight hex digits and the terminator, 11 bytes at most; the
            // letter A, for example, gives U+0041.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
            // Not fatal, so one run lists every missing character together with the text that
            // needs it.
            EXPECT_NE(TTF_GlyphIsProvided32(font_, point), 0) << where << ": no glyph for " << code;
        }
    }
    EXPECT_GT(checked, 1000u);
}

// A font without a character still draws something, the same empty box for each: so every
// character here must draw ink, and no two the same picture.
TEST_F(GameFont, DrawsLettersAndIdeographsAsDistinctGlyphs) {
    const char* characters[] = {"A", "g", "7", "!", "金", "币", "排", "行"};
    std::vector<std::vector<Uint8>> pictures;
    for (const char* character : characters) {
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, character, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(drawn, nullptr) << character << ": " << TTF_GetError();
        // In this format each pixel is one 32-bit value with alpha in its top byte, which the
        // shift by 24 below relies on.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        std::vector<Uint8> alpha;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            // The pitch is in bytes and may be larger than four times the width, so the row start
            // is computed on a byte pointer before the cast to pixels.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                alpha.push_back(static_cast<Uint8>(row[x] >> 24));
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        // Blended text carries its shape in alpha, so a pixel above 128 is more than half covered;
        // a blank picture has none.
        EXPECT_TRUE(std::any_of(alpha.begin(), alpha.end(), [](Uint8 a) { return a > 128; })) << character;
        // Compares with every earlier picture, which covers each pair once. Index i fits both
        // arrays because each pass either adds one picture or ends the test.
        for (size_t i = 0; i < pictures.size(); ++i)
            EXPECT_NE(pictures[i], alpha) << character << " draws like " << characters[i];
        pictures.push_back(std::move(alpha));
    }
}

}  // namespace
