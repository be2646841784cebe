#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The first and last character of a line of UTF-8 text, as text.
std::string firstOf(const std::string& line) {
    size_t length = 1;
    while (length < line.size() && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80)
        ++length;
    return line.substr(0, length);
}

std::string lastOf(const std::string& line) {
    size_t at = line.size();
    while (at > 0 && (static_cast<unsigned char>(line[--at]) & 0xC0) == 0x80) {
    }
    return line.substr(at);
}

std::string joined(const std::vector<std::string>& lines, const char* between = "") {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? between : "") + lines[i];
    return text;
}

TEST_F(LabelText, ChineseLinesNeverStartWithAClosingMarkNorEndWithAnOpeningOne) {
    const std::vector<std::string> closing{"，", "。", "！", "？", "、", "；", "：", "」", "』", "）"};
    const std::vector<std::string> opening{"「", "『", "（"};
    const std::vector<std::string> texts{
        "这是一个句子，后面还有更多的字。然后，我们继续写下去！对吗？好的、是的；结论：完成。",
        "他说：「今天的天气很好。」我们（大家）都同意『这个』说法，对吧？",
        "得分：100，排名第一！再来一局（最多三次）吧。"};
    const float glyph = widthOf("中", kCjkFont);
    // Every box from three and a half to fourteen characters wide, in half steps: some width
    // puts each mark right after a line's last character, and the narrowest are narrower than
    // a quotation with its marks, which then breaks inside.
    for (const std::string& text : texts)
        for (float box = 3.5f * glyph; box <= 14 * glyph; box += glyph / 2) {
            Label* label = Label::create(text, kCjkFont, 12, {box, 0});
            ASSERT_GE(label->getLineCount(), 2u);
            EXPECT_EQ(joined(label->getLines()), text) << "nothing lost, added or reordered";
            for (const std::string& line : label->getLines()) {
                EXPECT_LE(widthOf(line, kCjkFont), box) << line;
                EXPECT_EQ(std::count(closing.begin(), closing.end(), firstOf(line)), 0)
                    << "box " << box / glyph << " characters: " << line;
                EXPECT_EQ(std::count(opening.begin(), opening.end(), lastOf(line)), 0)
                    << "box " << box / glyph << " characters: " << line;
            }
        }
    // A mark that cannot stay with its character takes the character with it to the next line:
    // five characters fit, the sixth is followed by a comma, so the line ends after four.
    Label* pushed = Label::create("一二三四五六，七八", kCjkFont, 12, {5.5f * glyph, 0});
    EXPECT_EQ(pushed->getLines(), (std::vector<std::string>{"一二三四五", "六，七八"}));
}

// The height the lines take on their own, set in `fontSize` without a box.
float heightOf(const std::vector<std::string>& lines, float fontSize) {
    return Label::create(joined(lines, "\n"), kCjkFont, fontSize)->getContentSize().height;
}

TEST_F(LabelText, AFixedHeightBoxTooShortShrinksTheFontOnlyAsFarAsItMust) {
    const std::string text = "这是一段需要三行才能放下的中文说明文字用来测试";
    const float width = 100;
    Label* free = Label::create(text, kCjkFont, 12, {width, 0});
    ASSERT_EQ(free->getLineCount(), 3u);
    // A box a little shorter than the three lines need at 12 points (whole pixels).
    const float box = std::floor(free->getContentSize().height * 0.9f * 2) / 2;
    Label* fitted = Label::create(text, kCjkFont, 12, {width, box});
    EXPECT_FALSE(fitted->isTruncated());
    EXPECT_LT(fitted->getFittedFontSize(), 12);
    EXPECT_GE(fitted->getFittedFontSize(), 9);
    EXPECT_FLOAT_EQ(fitted->getContentSize().height, box) << "the box keeps its size";
    EXPECT_EQ(joined(fitted->getLines()), text);
    EXPECT_LE(heightOf(fitted->getLines(), fitted->getFittedFontSize()), box);
    // One pixel larger (half a point at double density) would not have fitted.
    Label* larger = Label::create(text, kCjkFont, fitted->getFittedFontSize() + 0.5f, {width, 0});
    EXPECT_GT(larger->getContentSize().height, box);
    // What fits keeps its size.
    Label* roomy = Label::create(text, kCjkFont, 12, {width, free->getContentSize().height});
    EXPECT_FLOAT_EQ(roomy->getFittedFontSize(), 12);
    EXPECT_FALSE(roomy->isTruncated());
    EXPECT_EQ(roomy->getLines(), free->getLines());
}

struct OverflowCase {
    const char* name;
    const char* font;
    std::string text;
    const char* between;    // what stood between two lines in the text
    float minimumFontSize;  // 0: the default, three quarters
    float lowestSize;       // the smallest size the text may then be set in
};

class LabelOverflow : public LabelText, public testing::WithParamInterface<OverflowCase> {};

TEST_P(LabelOverflow, ShowsTheWholeLinesThatFitAndEndsTheLastWithAnEllipsis) {
    const OverflowCase& c = GetParam();
    const float width = 120, box = 40;
    Label* label = Label::create(c.text, c.font, 12, {width, box});
    label->setMinimumFontSize(c.minimumFontSize);
    ASSERT_TRUE(label->isTruncated());
    EXPECT_NEAR(label->getFittedFontSize(), c.lowestSize, 0.26f) << "shrunk as far as allowed first";
    EXPECT_FLOAT_EQ(label->getContentSize().height, box);
    const std::vector<std::string>& lines = label->getLines();
    ASSERT_GE(lines.size(), 1u);
    // Whole lines only, and as many as the box holds.
    float size = label->getFittedFontSize();
    EXPECT_LE(heightOf(lines, size), box);
    std::vector<std::string> oneMore = lines;
    oneMore.push_back("字");
    EXPECT_GT(heightOf(oneMore, size), box);
    // The ellipsis character, or three dots in a font without it.
    std::string shown = joined(lines, c.between);
    size_t dots = shown.ends_with("…") ? std::string("…").size() : shown.ends_with("...") ? 3 : 0;
    ASSERT_GT(dots, 0u) << lines.back();
    for (const std::string& line : lines)
        EXPECT_LE(Label::create(line, c.font, size)->getContentSize().width, width) << line;
    shown.resize(shown.size() - dots);
    EXPECT_EQ(c.text.substr(0, shown.size()), shown) << "the start of the text, as it stands";
}

const std::string kLongChinese =
    "这是一段很长的中文说明文字，无论如何都放不进这个小小的框里面，所以最后一行要用省略号结束。";
const std::string kLongEnglish =
    "A long description of the craft that cannot possibly fit into this small box at all, not even when "
    "its letters are set smaller than they were asked for";

INSTANTIATE_TEST_SUITE_P(Texts, LabelOverflow,
                         testing::Values(OverflowCase{"Chinese", kCjkFont, kLongChinese, "", 0, 9},
                                         OverflowCase{"English", kFont, kLongEnglish, " ", 0, 9},
                                         OverflowCase{"NoShrinking", kCjkFont, kLongChinese, "", 12, 12}),
                         [](const testing::TestParamInfo<OverflowCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(LabelText, ABoxShorterThanOneLineStillShowsOneWholeLine) {
    Label* label =
        Label::create("放不下的一整行文字，还有更多更多更多的文字要显示出来", kCjkFont, 12, {100, 8});
    EXPECT_TRUE(label->isTruncated());
    ASSERT_EQ(label->getLineCount(), 1u);
    EXPECT_LT(label->getFittedFontSize(), 9) << "below the minimum only to show one line";
    EXPECT_LE(heightOf(label->getLines(), label->getFittedFontSize()), 8);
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
