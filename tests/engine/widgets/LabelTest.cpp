#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <sstream>

#include "engine/widgets/Label.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

// Chinese comes from the CJK font, Latin text from one that has Latin glyphs.
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelText : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kCjkFont) || !std::filesystem::exists(kFont))
            GTEST_SKIP() << "no test fonts (fonts-droid-fallback, fonts-dejavu-core)";
    }
    // The width a line of text takes on its own, in points.
    float widthOf(const std::string& text, const char* font = kFont) {
        return Label::create(text, font, 12)->getContentSize().width;
    }

    RenderStage stage;
};

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

TEST_F(LabelText, EnglishWrapsAtSpacesWithinTheBox) {
    const std::string text = "The quick brown fox jumps over the lazy dog and runs far away into the hills";
    Label* label = Label::create(text, kFont, 12, {120, 0});
    ASSERT_GE(label->getLineCount(), 4u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 120);
    std::vector<std::string> rejoined;
    for (size_t i = 0; i < label->getLineCount(); ++i) {
        const std::string& line = label->getLines()[i];
        EXPECT_LE(widthOf(line), 120) << line;
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // Greedy filling: the next line's first word would not have fitted.
        if (i + 1 < label->getLineCount()) {
            EXPECT_GT(widthOf(line + " " + wordsOf(label->getLines()[i + 1]).front()), 120) << line;
        }
        for (const std::string& word : wordsOf(line))
            rejoined.push_back(word);
    }
    EXPECT_EQ(rejoined, wordsOf(text)) << "no word broken, lost or added";
    // Lines are stacked: the box is as tall as the lines need.
    Label* one = Label::create("The", kFont, 12);
    EXPECT_GT(label->getContentSize().height, one->getContentSize().height * 3.5f);
}

TEST_F(LabelText, ChineseWrapsBetweenAnyTwoCharacters) {
    const std::string text = "这是一个没有空格的中文句子用来测试换行是否按字符进行";  // 25 characters
    const float box = 100;
    Label* label = Label::create(text, kCjkFont, 12, {box, 0});
    float glyph = widthOf("中", kCjkFont);
    size_t perLine = static_cast<size_t>(box / glyph);
    ASSERT_GT(perLine, 0u);
    EXPECT_EQ(label->getLineCount(), (25 + perLine - 1) / perLine);
    std::string rejoined;
    for (const std::string& line : label->getLines()) {
        EXPECT_LE(widthOf(line, kCjkFont), box) << line;
        rejoined += line;
    }
    EXPECT_EQ(rejoined, text);
    // Mixed text: the Latin word stays whole, the Chinese breaks anywhere.
    float mixedBox = widthOf("Top", kCjkFont) + glyph * 1.5f;
    Label* mixed = Label::create("得分排行榜 Top 第一名玩家", kCjkFont, 12, {mixedBox, 0});
    EXPECT_GE(mixed->getLineCount(), 4u);
    bool wordWhole = false;
    for (const std::string& line : mixed->getLines()) {
        EXPECT_LE(widthOf(line, kCjkFont), mixedBox) << line;
        if (line.find("Top") != std::string::npos) wordWhole = true;
    }
    EXPECT_TRUE(wordWhole);
}

TEST_F(LabelText, LongWordsBreakAndNewlinesAlwaysDo) {
    Label* word = Label::create("Supercalifragilisticexpialidocious", kFont, 12, {50, 0});
    EXPECT_GE(word->getLineCount(), 3u);
    std::string rejoined;
    for (const std::string& line : word->getLines()) {
        EXPECT_LE(widthOf(line), 50) << line;
        rejoined += line;
    }
    EXPECT_EQ(rejoined, "Supercalifragilisticexpialidocious");

    Label* lines = Label::create("one\n\nthree", kFont, 12);
    EXPECT_EQ(lines->getLines(), (std::vector<std::string>{"one", "", "three"}));
    EXPECT_FLOAT_EQ(lines->getContentSize().width, widthOf("three"));
}

// The ink of a row band of the picture: the first and last lit column.
std::pair<int, int> inkColumns(const OffscreenRenderer& target, int yFrom, int yTo) {
    std::vector<uint8_t> pixels = target.readPixels();
    int first = target.width(), last = -1;
    for (int y = yFrom; y < yTo; ++y)
        for (int x = 0; x < target.width(); ++x) {
            size_t i = (static_cast<size_t>(target.height() - 1 - y) * target.width() + x) * 4;
            if (pixels[i] > 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    return {first, last};
}

TEST_F(LabelText, AlignmentPlacesEachLineInTheBox) {
    // Where the short second line's ink starts, for each alignment. The glyphs' own side
    // bearings are the same in all three, so the shifts between them are exact.
    std::map<Label::Alignment, std::pair<int, int>> ink;
    for (Label::Alignment alignment :
         {Label::Alignment::Left, Label::Alignment::Center, Label::Alignment::Right}) {
        stage.scene->removeAllChildren();
        Label* label = Label::create("WWWWWWWWWW\nIII", kFont, 12, {200, 0}, alignment);
        label->setAnchorPoint({0, 0});
        label->setPosition(60, 100);  // the box spans x 60..260
        stage.scene->addChild(label);
        stage.draw();
        if (alignment == Label::Alignment::Center) stage.shot("label_center");
        ASSERT_EQ(label->getLineCount(), 2u);
        ink[alignment] =
            inkColumns(*stage.target, 100, static_cast<int>(100 + label->getContentSize().height / 2));
        ASSERT_GE(ink[alignment].second, ink[alignment].first) << "no ink";
    }
    float slack = 200 - widthOf("III");
    EXPECT_NEAR(ink[Label::Alignment::Left].first, 60, 4);
    EXPECT_NEAR(ink[Label::Alignment::Center].first - ink[Label::Alignment::Left].first, slack / 2, 1.5);
    EXPECT_NEAR(ink[Label::Alignment::Right].first - ink[Label::Alignment::Left].first, slack, 1.5);
}

TEST_F(LabelText, ReRendersOnlyWhenTheTextOrLayoutChanges) {
    Label* label = Label::create("Score", kFont, 12);
    uint64_t first = label->getTexture()->getId();
    label->setString("Score");
    label->setColor({255, 0, 0});
    label->setOpacity(100);
    EXPECT_EQ(label->getTexture()->getId(), first) << "colour and opacity are a tint, not a new picture";
    label->setString("Score 10");
    uint64_t second = label->getTexture()->getId();
    EXPECT_NE(second, first);
    label->setAlignment(Label::Alignment::Right);
    EXPECT_NE(label->getTexture()->getId(), second);
    Label* empty = Label::create("", kFont, 12);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), (Size{}));
}

TEST_F(LabelText, IsRasterisedAtContentScaleAndTintedByItsColour) {
    Label* label = Label::create("Hi", kFont, 20);
    Texture* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    // Twice as many pixels as points: sharp on the double-density screen.
    EXPECT_EQ(texture->getPixelsHigh(), static_cast<int>(std::lround(label->getContentSize().height * 2)));
    EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(std::lround(label->getContentSize().width * 2)));
    EXPECT_GE(texture->getPixelsHigh(), 38);

    label->setColor({255, 0, 0});
    label->setScale(4);
    label->setPosition(160, 160);
    stage.scene->addChild(label);
    stage.draw();
    int red = countPixels(*stage.target, kRed, 30);
    EXPECT_GT(red, 500);
    EXPECT_EQ(countPixels(*stage.target, kWhite, 60), 0);
}

TEST_F(LabelText, MissingFontLeavesAnEmptyLabel) {
    Label* label = Label::create("nothing", "fonts/none-such.ttf", 12);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    stage.scene->addChild(label);
    stage.draw();
    EXPECT_EQ(countPixels(*stage.target, kBlack), RenderStage::kSide * RenderStage::kSide);
}

}  // namespace
}  // namespace engine::render_test
