#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/PlayingBackground.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/game/BuiltResources.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// Each level's backdrop on the game's own art, scrolled for 2,000 frames and drawn, one
// pixel a point, twice in a frame: over magenta and over black. A pixel that
// differs between the two is one the backdrop leaves (wholly or partly) uncovered; none may.
class BackdropSeams : public GameTest, public testing::WithParamInterface<int> {
protected:
    static constexpr int kFrames = 2000;
    static constexpr int kEvery = 10;

    // The rows of the picture (top to bottom) in which some pixel shows what lies under the
    // backdrop.
    static std::vector<int> uncoveredRows(const std::vector<uint8_t>& overMagenta,
                                          const std::vector<uint8_t>& overBlack, int width) {
        std::vector<int> rows;
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        for (size_t row = 0; row * rowBytes < overMagenta.size(); ++row)
            for (size_t i = row * rowBytes; i < (row + 1) * rowBytes; i += 4) {
                auto differs = [&](size_t c) { return std::abs(overMagenta[i + c] - overBlack[i + c]) > 2; };
                if (differs(0) || differs(1) || differs(2)) {
                    rows.push_back(static_cast<int>(row));
                    break;
                }
            }
        return rows;
    }
};

TEST_P(BackdropSeams, LeaveNoPixelRowUncoveredOverTwoThousandFrames) {
    const int backdrop = GetParam();
    const std::string atlas = "background" + std::to_string(backdrop);
    linkBuiltResources({(atlas + ".plist").c_str(), (atlas + ".png").c_str()});

    Scene* scene = Scene::create();
    ColorLayer* underlay = ColorLayer::create({255, 0, 255, 255});
    scene->addChild(underlay, -10);
    PlayingBackground* layer = nullptr;
    switch (backdrop) {
        case 1:
            layer = PlayingBackground1::create();
            break;
        case 2:
            layer = PlayingBackground2::create();
            break;
        case 3:
            layer = PlayingBackground3::create();
            break;
        case 4:
            layer = PlayingBackground4::create();
            break;
        default:
            layer = PlayingBackground5::create();
            break;
    }
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    h().run(scene);

    // One pixel a point: a gap of a fraction of a point still shows, as a row partly covered.
    const Size win = h().winSize();
    const int width = static_cast<int>(win.width), height = static_cast<int>(win.height);
    OffscreenRenderer picture(width, height);
    ASSERT_TRUE(picture.isReady());
    const float perPoint = win.width / h().director().getFrameSize().width;
    const AffineTransform toPicture =
        AffineTransform{perPoint, 0, 0, perPoint, 0, 0} * h().director().designToFrameTransform();
    // Drawn every few frames, and on every frame in which a piece has just moved back to the
    // top and the one after it: where a seam would open.
    std::vector<Sprite*> pieces;
    for (const auto& tile : layer->getbackgroundArray())
        pieces.push_back(tile.get());
    for (const auto& strip : layer->getcloudArray())
        pieces.push_back(strip.get());
    std::vector<float> lastY;
    for (Sprite* piece : pieces)
        lastY.push_back(piece->getPositionY());
    int seamFrames = 0, drawn = 0;
    bool wrappedLastFrame = false;
    for (int f = 0; f < kFrames; ++f) {
        h().step();
        bool wrapped = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            wrapped = wrapped || pieces[i]->getPositionY() > lastY[i];
            lastY[i] = pieces[i]->getPositionY();
        }
        const bool draw = wrapped || wrappedLastFrame || f % kEvery == 0;
        wrappedLastFrame = wrapped;
        if (!draw) continue;
        ++drawn;
        underlay->setColor({255, 0, 255});
        picture.drawFrame(*scene, toPicture);
        std::vector<uint8_t> overMagenta = picture.readPixels();
        underlay->setColor({0, 0, 0});
        picture.drawFrame(*scene, toPicture);
        std::vector<int> rows = uncoveredRows(overMagenta, picture.readPixels(), width);
        if (!rows.empty() && ++seamFrames <= 3)
            ADD_FAILURE() << "frame " << f << ": " << rows.size() << " uncovered row(s), the first "
                          << rows.front() << " of " << height;
    }
    EXPECT_GT(drawn, kFrames / kEvery);  // the wraps were seen too
    EXPECT_EQ(seamFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BackdropSeams, testing::Values(1, 2, 3, 4, 5),
                         [](const testing::TestParamInfo<int>& backdrop) {
                             return "Backdrop" + std::to_string(backdrop.param);
                         });

}  // namespace
