#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr int kSide = 200;  // the output, in pixels

// A square of `side` pixels at (x, y), its submission number carried in its texture coordinate.
std::array<Vertex, 4> square(float x, float y, float side, int number) {
    Vec2 uv{static_cast<float>(number), 0};
    Color4B white{};
    return {Vertex{{x, y}, white, uv}, Vertex{{x + side, y}, white, uv},
            Vertex{{x + side, y + side}, white, uv}, Vertex{{x, y + side}, white, uv}};
}

// Which submission covers each pixel last: a raster that fills whole squares (pixel centres
// inside), so that order is all that decides it.
struct LastWriter {
    std::vector<int> pixels = std::vector<int>(kSide * kSide, -1);
    void fill(const std::array<Vertex, 4>& q, int number) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                if (cx >= q[0].position.x && cx < q[2].position.x && cy >= q[0].position.y &&
                    cy < q[2].position.y)
                    pixels[static_cast<size_t>(y * kSide + x)] = number;
            }
    }
};

// Draws the built calls in order, each call's triangles in index order, two to a square.
LastWriter replay(std::span<const DrawBatcher::Batch> calls) {
    LastWriter out;
    for (const DrawBatcher::Batch& call : calls)
        for (size_t i = 0; i + 5 < call.indices.size(); i += 6) {
            const Vertex& a = call.vertices[static_cast<size_t>(call.indices[i])];
            const Vertex& c = call.vertices[static_cast<size_t>(call.indices[i + 2])];
            std::array<Vertex, 4> q = {a, a, c, c};
            out.fill(q, static_cast<int>(a.uv.x));
        }
    return out;
}

struct Scene {
    const char* name;
    int squares, textures;
    float side;
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

class BatcherOrder : public testing::TestWithParam<Scene> {};

// However the calls are gathered, every pixel ends up with the submission that came last over
// it, exactly as if each were drawn alone in arrival order.
TEST_P(BatcherOrder, GatheringNeverChangesWhoIsDrawnLast) {
    const Scene& scene = GetParam();
    for (uint32_t seed : {1u, 2u, 3u}) {
        Random random(seed);
        DrawBatcher batcher;
        batcher.setOutput(kSide, kSide, /*flipY=*/false);
        LastWriter expected;
        for (int n = 0; n < scene.squares; ++n) {
            auto q = square(static_cast<float>(random.below(kSide)) - 10,
                            static_cast<float>(random.below(kSide)) - 10, scene.side, n);
            uint64_t texture = 1 + static_cast<uint64_t>(random.below(scene.textures));
            BlendMode blend = random.below(5) == 0 ? BlendMode::Additive : BlendMode::Normal;
            batcher.addQuad(nullptr, texture, blend, nullptr, q);
            expected.fill(q, n);
        }
        auto calls = batcher.build();
        size_t quads = 0;
        for (const auto& call : calls) {
            quads += call.indices.size() / 6;
            // One texture and blend to a call, and every index inside the call's vertices.
            for (int index : call.indices)
                ASSERT_LT(static_cast<size_t>(index), call.vertices.size());
            auto numberAt = [&](size_t i) {
                return call.vertices[static_cast<size_t>(call.indices[i])].uv.x;
            };
            for (size_t i = 6; i < call.indices.size(); i += 6)
                EXPECT_LT(numberAt(i - 6), numberAt(i)) << "a call keeps its submissions in arrival order";
        }
        EXPECT_EQ(quads, static_cast<size_t>(scene.squares));
        EXPECT_EQ(replay(calls).pixels, expected.pixels) << scene.name << ", seed " << seed;
        EXPECT_LT(calls.size(), static_cast<size_t>(scene.squares)) << "some calls were shared";
        batcher.take();
        EXPECT_TRUE(batcher.build().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BatcherOrder,
                         testing::Values(Scene{"sparse bullets", 150, 4, 6}, Scene{"crowded", 400, 3, 30},
                                         Scene{"two pages, large", 120, 2, 70}),
                         [](const testing::TestParamInfo<Scene>& param) {
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(Batcher, SharesACallOnlyAcrossWhatItDoesNotCover) {
    DrawBatcher batcher;
    batcher.setOutput(kSide, kSide, false);
    // A and B apart: the second A joins the first over B. Then a B over the second A's place
    // and an A over that B: those two must stay in order, so the last A opens a call.
    batcher.addQuad(nullptr, 1, BlendMode::Normal, nullptr, square(10, 10, 8, 0));
    batcher.addQuad(nullptr, 2, BlendMode::Normal, nullptr, square(100, 100, 8, 1));
    batcher.addQuad(nullptr, 1, BlendMode::Normal, nullptr, square(10, 150, 8, 2));
    EXPECT_EQ(batcher.build().size(), 2u);
    batcher.addQuad(nullptr, 2, BlendMode::Normal, nullptr, square(12, 152, 8, 3));
    batcher.addQuad(nullptr, 1, BlendMode::Normal, nullptr, square(14, 154, 8, 4));
    auto calls = batcher.build();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].indices.size(), 12u);  // squares 0 and 2
    EXPECT_EQ(calls[1].indices.size(), 12u);  // squares 1 and 3
    EXPECT_EQ(calls[2].indices.size(), 6u);   // square 4, over square 3
    EXPECT_EQ(calls[2].textureId, 1u);

    // With reordering off, only neighbours share.
    batcher.take();
    batcher.setReordering(false);
    for (int n = 0; n < 6; ++n)
        batcher.addQuad(nullptr, 1 + static_cast<uint64_t>(n % 2), BlendMode::Normal, nullptr,
                        square(static_cast<float>(n * 30), 0, 8, n));
    EXPECT_EQ(batcher.build().size(), 6u);
}

TEST(Batcher, DropsTrianglesPastTheVerticesAndFlipsForTheOutput) {
    DrawBatcher batcher;
    batcher.setOutput(kSide, kSide, /*flipY=*/true);
    auto q = square(10, 20, 5, 0);
    const uint16_t indices[] = {0, 1, 2, 0, 2, 9, 0, 1, 3};
    EXPECT_EQ(batcher.add(nullptr, 0, BlendMode::Normal, nullptr, q, indices), 1u);
    auto calls = batcher.build();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].indices.size(), 3u);
    EXPECT_FLOAT_EQ(calls[0].vertices[0].position.y, kSide - 20.f);
    const uint16_t none[] = {5, 6, 7};
    EXPECT_EQ(batcher.add(nullptr, 0, BlendMode::Normal, nullptr, q, none), 0u);
}

}  // namespace
}  // namespace engine
