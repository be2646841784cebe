/*
 * Checks that a NumberLabel picks the right glyph for each character by painting a strip in which
 * every glyph has its own flat colour, then reading the colour in the middle of each drawn cell.
 * The strip reaches the label either as a frame registered in SpriteFrameCache or as an image file
 * on disk, and the frame must be registered before the label is created by its name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/widgets/NumberLabel.h"
#include "tests/support/RenderStage.h"

namespace engine::render_test {
namespace {

// Glyph i of the strip is one flat colour of its own.
Color4B glyphColor(int index) {
    // Neighbouring glyphs differ by 20 in red and in green. Both channels stay within a byte up to
    // index 12, so a longer strip needs another formula.
    return {static_cast<uint8_t>(20 * index + 10), static_cast<uint8_t>(250 - 20 * index), 90, 255};
}

// A strip of 10 x 14 point glyphs (20 x 28 pixels), `perRow` to a row.
Texture* digitStrip(int glyphs, int perRow) {
    // Rounds up, so a partly filled last row still gets its height: 12 glyphs at 6 to a row give
    // 17 / 6 = 2 rows. In the painter, pixel (45, 30) of that strip is row 1, column 2: glyph 1 *
    // 6 + 2 = 8.
    int rows = (glyphs + perRow - 1) / perRow;
    return paintedTexture(20 * perRow, 28 * rows,
                          [perRow](int x, int y) { return glyphColor(y / 28 * perRow + x / 20); });
}

// The colour shown in the middle of cell k of a label whose bottom-left corner is at (100, 100).
Color4B cell(RenderStage& stage, int k) {
    return stage.at(100 + 10.f * k + 5, 107);
}

struct StripCase {
    const char* what;
    int perRow;
};

void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.what;
}

class CharMap : public ::testing::TestWithParam<StripCase> {};

TEST_P(CharMap, MapsEachCharacterByItsOffsetFromTheFirstGlyph) {
    RenderStage stage;
    SpriteFrameCache::instance().addSpriteFrame(wholeFrame(digitStrip(12, GetParam().perRow)), "digits.png");
    // Five characters at 10 points each make the width of 50. The glyph is the character code
    // minus that of '.', so '9' is 57 - 46 = 11.
    NumberLabel* label = NumberLabel::create("0/9.5", "digits.png", 10, 14);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{50, 14}));
    label->setPosition(100, 100);
    stage.scene->addChild(label);
    stage.draw();
    stage.shot(std::string("number_label_") + GetParam().what);
    // '.' is glyph 0, '/' glyph 1, '0' glyph 2 ... '9' glyph 11.
    const int expected[] = {2, 1, 11, 0, 7};
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(colorNear(cell(stage, k), glyphColor(expected[k]))) << "cell " << k;
    EXPECT_TRUE(colorNear(stage.at(151, 107), kBlack));

    // A shorter string must also drop the old cells: cell 2 showed glyph 11 before and has to be
    // black now.
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), (Size{20, 14}));
    stage.draw();
    EXPECT_TRUE(colorNear(cell(stage, 0), glyphColor(3)));
    EXPECT_TRUE(colorNear(cell(stage, 1), glyphColor(4)));
    EXPECT_TRUE(colorNear(cell(stage, 2), kBlack));
}

INSTANTIATE_TEST_SUITE_P(Strips, CharMap,
                         ::testing::Values(StripCase{"one_row", 12}, StripCase{"two_rows", 6}),
                         [](const ::testing::TestParamInfo<StripCase>& strip) {
                             return std::string(strip.param.what);
                         });

TEST(NumberLabelDrawing, UnknownCharactersLeaveABlankCell) {
    RenderStage stage;
    SpriteFrameCache::instance().addSpriteFrame(wholeFrame(digitStrip(12, 12)), "digits.png");
    // 'x' is 120 - 46 = 74, far beyond the 12 glyphs, yet it still takes up a cell, so '4' lands
    // in cell 3.
    NumberLabel* label = NumberLabel::create("3x:4", "digits.png", 10, 14);
    label->setPosition(100, 100);
    stage.scene->addChild(label);
    stage.draw();
    EXPECT_TRUE(colorNear(cell(stage, 0), glyphColor(5)));
    EXPECT_TRUE(colorNear(cell(stage, 1), kBlack));
    EXPECT_TRUE(colorNear(cell(stage, 2), kBlack));  // ':' comes right after '9': past the strip
    EXPECT_TRUE(colorNear(cell(stage, 3), glyphColor(6)));
}

TEST(NumberLabelDrawing, StripCanBeAnImageFileAndIsTinted) {
    RenderStage stage;
    Texture* strip = digitStrip(12, 12);
    // The process id keeps test processes that run at the same time from writing the same file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("zephrak-digits-" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(savePng(path, strip->getPixelsWide(), strip->getPixelsHigh(), strip->getPixels()));
    NumberLabel* label = NumberLabel::create("8", path, 10, 14);
    ASSERT_NE(label, nullptr);
    label->setColor({0, 255, 0});
    label->setPosition(100, 100);
    stage.scene->addChild(label);
    stage.draw();
    std::filesystem::remove(path);
    Color4B eight = glyphColor(10);
    // Glyph 10 is (210, 50, 90); the green tint keeps only its 50.
    EXPECT_TRUE(colorNear(cell(stage, 0), {0, eight.g, 0, 255}));
    // Neither a registered frame nor a file has this name, so creation yields null.
    EXPECT_EQ(NumberLabel::create("1", "no-such-strip.png", 10, 14), nullptr);
}

}  // namespace
}  // namespace engine::render_test
