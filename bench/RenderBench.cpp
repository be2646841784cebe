// What drawing costs. Sprites, labels and scenes go through our renderer onto the offscreen
// target (SDL's software renderer on a 720 x 1280 surface, the phone frame the game is laid
// out for); each figure's baseline submits the same quads with raw SDL_RenderGeometry calls
// on an identical surface in the same run, so the ratio is what the scene graph, the
// batching and the vertex copies add. Since the rasteriser is nearly all of those frames, the
// engine's own share is measured again on the counting renderer, which builds the same draw
// calls and rasterises nothing, against the same vertices written by hand. The headless
// figures run the director on the null renderer, as tests and simulations do.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/Baselines.h"
#include "bench/Results.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/CountingRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"

namespace {

using namespace engine;

constexpr int kFrameW = 720, kFrameH = 1280;
constexpr int kSprites = 5000;
constexpr int kAtlasSide = 256, kCell = 32;  // an atlas of 8 x 8 frames of 32 x 32 pixels
constexpr float kPixelsPerPoint = kFrameW / 320.f;
constexpr float kContentScale = 2;
constexpr float kSpritePixels = kCell / kContentScale * kPixelsPerPoint;  // 36 on screen

// A fixed pseudo-random sequence, the same for ours and the baseline.
struct Lcg {
    uint32_t state = 12345;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.f;
    }
};

// Soft round blobs, one hue per atlas.
std::vector<uint8_t> atlasPixels(int hue) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kAtlasSide) * kAtlasSide * 4);
    for (int y = 0; y < kAtlasSide; ++y)
        for (int x = 0; x < kAtlasSide; ++x) {
            float dx = static_cast<float>(x % kCell) - 15.5f, dy = static_cast<float>(y % kCell) - 15.5f;
            float edge = std::max(0.f, 1.f - (dx * dx + dy * dy) / 256.f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kAtlasSide + x) * 4];
            p[0] = static_cast<uint8_t>(80 + 170 * ((hue + 0) % 3 == 0));
            p[1] = static_cast<uint8_t>(80 + 170 * ((hue + 1) % 3 == 0));
            p[2] = static_cast<uint8_t>(60 + 30 * hue);
            p[3] = static_cast<uint8_t>(255 * edge);
        }
    return rgba;
}

struct Mover {
    Vec2 position, velocity;  // points and points per frame
    int frame;                // 0..63 on its atlas
    int atlas;
};

std::vector<Mover> makeMovers(int count, int atlases) {
    Lcg random;
    std::vector<Mover> movers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        movers[static_cast<size_t>(i)] = {{random.next() * 320, random.next() * 568},
                                          {random.next() * 2 - 1, random.next() * 3 + 0.5f},
                                          static_cast<int>(random.next() * 64) % 64,
                                          i % atlases};
    return movers;
}

void move(Vec2& p, Vec2 v) {
    p += v;
    if (p.y > 580) p.y -= 600;
    if (p.x < -10) p.x += 340;
    if (p.x > 330) p.x -= 340;
}

// ---- ours ----

// The director on a renderer of the benchmark's frame, with the game's geometry.
template <typename Output>
Output* setUpDirector() {
    Director::purge();
    Log::setLevel(LogLevel::Error);
    Director& director = Director::instance();
    auto renderer = std::make_unique<Output>(kFrameW, kFrameH);
    Output* target = renderer.get();
    director.setRenderer(std::move(renderer));
    director.setFrameSize({kFrameW, kFrameH});
    director.setDesignResolutionSize(320, 320.f * kFrameH / kFrameW, ResolutionPolicy::NoBorder);
    director.setContentScaleFactor(kContentScale);
    return target;
}

// kSprites sprites over `atlases` pages, moved by one scheduled step on their scene, as a
// bullet pool moves its bullets. Lives as long as the benchmark that draws it.
class MovingSprites {
public:
    explicit MovingSprites(int atlases) : movers_(makeMovers(kSprites, atlases)), scene_(Scene::create()) {
        for (int a = 0; a < atlases; ++a)
            pages_.emplace_back(Texture::createWithPixels(kAtlasSide, kAtlasSide, atlasPixels(a)));
        for (const Mover& m : movers_) {
            Rect cell{static_cast<float>(m.frame % 8 * kCell), static_cast<float>(m.frame / 8 * kCell), kCell,
                      kCell};
            Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(
                pages_[static_cast<size_t>(m.atlas)].get(), cell, false, {}, {kCell, kCell}));
            sprite->setPosition(m.position);
            scene_->addChild(sprite);
            sprites_.push_back(sprite);
        }
        scene_->schedule("move", [this](float) {
            for (size_t i = 0; i < sprites_.size(); ++i) {
                Vec2 p = sprites_[i]->getPosition();
                move(p, movers_[i].velocity);
                sprites_[i]->setPosition(p);
            }
        });
    }
    MovingSprites(const MovingSprites&) = delete;
    MovingSprites& operator=(const MovingSprites&) = delete;

    Scene* scene() const { return scene_; }

private:
    std::vector<RefPtr<Texture>> pages_;
    std::vector<Mover> movers_;
    std::vector<Sprite*> sprites_;
    Scene* scene_;
};

void OursSprites(benchmark::State& state, int atlases) {
    OffscreenRenderer* target = setUpDirector<OffscreenRenderer>();
    MovingSprites stage(atlases);
    Scene* scene = stage.scene();
    Director::instance().runWithScene(scene);
    Director::instance().mainLoopStep();
    for (auto _ : state)
        Director::instance().mainLoopStep();
    state.counters["batches"] = target->stats().batches;
    Director::purge();
}

void OursSpritesOneAtlas(benchmark::State& state) {
    OursSprites(state, 1);
}
void OursSpritesSixAtlases(benchmark::State& state) {
    OursSprites(state, 6);
}

// ---- raw SDL ----

// A software renderer on a surface of the same size: what our offscreen target is, bare.
struct RawTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~RawTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* texture(const std::vector<uint8_t>& rgba, int w, int h) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32,
                                                            w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as our renderer sets
        return t;
    }
    void clear() const {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
};

// One quad in SDL's top-left pixels: centre (design points), size in pixels, texture cell.
void appendQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, Vec2 centre, float side,
                SDL_FRect uv) {
    float x = centre.x * kPixelsPerPoint - side / 2, y = kFrameH - centre.y * kPixelsPerPoint - side / 2;
    int base = static_cast<int>(vertices.size());
    SDL_Color white{255, 255, 255, 255};
    vertices.push_back({{x, y + side}, white, {uv.x, uv.y + uv.h}});
    vertices.push_back({{x + side, y + side}, white, {uv.x + uv.w, uv.y + uv.h}});
    vertices.push_back({{x + side, y}, white, {uv.x + uv.w, uv.y}});
    vertices.push_back({{x, y}, white, {uv.x, uv.y}});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

SDL_FRect cellUv(int frame) {
    float unit = static_cast<float>(kCell) / kAtlasSide;
    return {static_cast<float>(frame % 8) * unit, static_cast<float>(frame / 8) * unit, unit, unit};
}

// The same moving quads; `perTextureRun` sends one call per run of one texture, as a batcher
// must when textures interleave.
void RawSprites(benchmark::State& state, int atlases) {
    RawTarget raw;
    std::vector<SDL_Texture*> pages;
    for (int a = 0; a < atlases; ++a)
        pages.push_back(raw.texture(atlasPixels(a), kAtlasSide, kAtlasSide));
    std::vector<Mover> movers = makeMovers(kSprites, atlases);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int calls = 0;
    for (auto _ : state) {
        raw.clear();
        calls = 0;
        auto send = [&](int atlas) {
            if (indices.empty()) return;
            SDL_RenderGeometry(raw.renderer, pages[static_cast<size_t>(atlas)], vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            vertices.clear();
            indices.clear();
            ++calls;
        };
        for (size_t i = 0; i < movers.size(); ++i) {
            Mover& m = movers[i];
            if (i > 0 && movers[i - 1].atlas != m.atlas) send(movers[i - 1].atlas);
            move(m.position, m.velocity);
            appendQuad(vertices, indices, m.position, kSpritePixels, cellUv(m.frame));
        }
        send(movers.back().atlas);
        SDL_RenderFlush(raw.renderer);
    }
    state.counters["batches"] = calls;
    for (SDL_Texture* page : pages)
        SDL_DestroyTexture(page);
}

void RawSpritesOneAtlas(benchmark::State& state) {
    RawSprites(state, 1);
}
void RawSpritesSixAtlases(benchmark::State& state) {
    RawSprites(state, 6);
}

// ---- the engine's own drawing cost: counted, not rasterised ----

// The same moving sprites drawn on the counting renderer: visiting, transforms, vertices and
// batching, everything the engine does to draw, with the rasteriser taken out.
void CountedSprites(benchmark::State& state, int atlases, bool reorder = true) {
    CountingRenderer* counter = setUpDirector<CountingRenderer>();
    Director& director = Director::instance();
    MovingSprites stage(atlases);
    Scene* scene = stage.scene();
    counter->setReordering(reorder);
    director.runWithScene(scene);
    director.mainLoopStep();
    AllocationCount count(false);
    for (auto _ : state)
        director.mainLoopStep();
    state.counters["allocations_per_frame"] =
        static_cast<double>(count.finish().total) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = counter->stats().batches;
    state.counters["vertices"] = counter->stats().vertices;
    // What the same frame costs in calls when only neighbours in drawing order may share one.
    counter->setReordering(false);
    director.mainLoopStep();
    state.counters["draw_calls_in_order"] = counter->stats().batches;
    Director::purge();
}

void CountedSpritesOneAtlas(benchmark::State& state) {
    CountedSprites(state, 1);
}
void CountedSpritesSixAtlases(benchmark::State& state) {
    CountedSprites(state, 6);
}
void CountedSpritesSixAtlasesInOrder(benchmark::State& state) {
    CountedSprites(state, 6, /*reorder=*/false);
}

// The baseline: the same motion and the same vertices, written by hand straight into one
// vertex and index array per atlas, the fewest calls the sprites could ever take.
void HandFilledSprites(benchmark::State& state, int atlases) {
    std::vector<Mover> movers = makeMovers(kSprites, atlases);
    std::vector<std::vector<Vertex>> vertices(static_cast<size_t>(atlases));
    std::vector<std::vector<int>> indices(static_cast<size_t>(atlases));
    const float half = kSpritePixels / 2;
    const Color4B white{255, 255, 255, 255};
    for (auto _ : state) {
        for (int a = 0; a < atlases; ++a) {
            vertices[static_cast<size_t>(a)].clear();
            indices[static_cast<size_t>(a)].clear();
        }
        for (Mover& m : movers) {
            move(m.position, m.velocity);
            auto& v = vertices[static_cast<size_t>(m.atlas)];
            auto& i = indices[static_cast<size_t>(m.atlas)];
            SDL_FRect uv = cellUv(m.frame);
            float x = m.position.x * kPixelsPerPoint, y = kFrameH - m.position.y * kPixelsPerPoint;
            int base = static_cast<int>(v.size());
            v.push_back({{x - half, y + half}, white, {uv.x, uv.y + uv.h}});
            v.push_back({{x + half, y + half}, white, {uv.x + uv.w, uv.y + uv.h}});
            v.push_back({{x + half, y - half}, white, {uv.x + uv.w, uv.y}});
            v.push_back({{x - half, y - half}, white, {uv.x, uv.y}});
            for (int k : {0, 1, 2, 0, 2, 3})
                i.push_back(base + k);
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = atlases;
}

// The same, by hand, but keeping the picture right as the engine must: a sprite may join its
// atlas's latest call only when nothing drawn since lies under it, judged on the same grid
// of 32-pixel cells (each remembers the latest call that drew there); else it opens a call.
// The hand-filled baseline above skips that question, which is only sound when no two
// atlases' sprites ever overlap.
void HandFilledSpritesSixAtlasesKeptInOrder(benchmark::State& state) {
    constexpr int kAtlases = 6, kShift = 5;
    constexpr int kColumns = (kFrameW >> kShift) + 1, kRows = (kFrameH >> kShift) + 1;
    std::vector<Mover> movers = makeMovers(kSprites, kAtlases);
    struct Call {
        int atlas = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    std::vector<uint32_t> lastDrawn(kColumns * kRows);
    const float half = kSpritePixels / 2;
    const Color4B white{255, 255, 255, 255};
    size_t used = 0;
    for (auto _ : state) {
        used = 0;
        std::fill(lastDrawn.begin(), lastDrawn.end(), 0);
        int latest[kAtlases];
        std::fill(std::begin(latest), std::end(latest), -1);
        for (Mover& m : movers) {
            move(m.position, m.velocity);
            SDL_FRect uv = cellUv(m.frame);
            float x = m.position.x * kPixelsPerPoint, y = kFrameH - m.position.y * kPixelsPerPoint;
            auto cell = [](float at, int limit) {
                return static_cast<int>(std::clamp(at, 0.f, static_cast<float>(limit))) >> kShift;
            };
            int c0 = cell(x - half - 1, kFrameW), c1 = cell(x + half + 1, kFrameW);
            int r0 = cell(y - half - 1, kFrameH), r1 = cell(y + half + 1, kFrameH);
            int target = -1;
            if (used > 0 && calls[used - 1].atlas == m.atlas) {
                target = static_cast<int>(used) - 1;
            } else if (latest[m.atlas] >= 0) {
                uint32_t under = 0;
                for (int r = r0; r <= r1; ++r)
                    for (int c = c0; c <= c1; ++c)
                        under = std::max(under, lastDrawn[static_cast<size_t>(r * kColumns + c)]);
                if (under <= static_cast<uint32_t>(latest[m.atlas]) + 1) target = latest[m.atlas];
            }
            if (target < 0) {
                if (used == calls.size()) calls.emplace_back();
                calls[used].atlas = m.atlas;
                calls[used].vertices.clear();
                calls[used].indices.clear();
                target = static_cast<int>(used++);
                latest[m.atlas] = target;
            }
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    lastDrawn[static_cast<size_t>(r * kColumns + c)] = static_cast<uint32_t>(target) + 1;
            Call& call = calls[static_cast<size_t>(target)];
            int base = static_cast<int>(call.vertices.size());
            call.vertices.push_back({{x - half, y + half}, white, {uv.x, uv.y + uv.h}});
            call.vertices.push_back({{x + half, y + half}, white, {uv.x + uv.w, uv.y + uv.h}});
            call.vertices.push_back({{x + half, y - half}, white, {uv.x + uv.w, uv.y}});
            call.vertices.push_back({{x - half, y - half}, white, {uv.x, uv.y}});
            for (int k : {0, 1, 2, 0, 2, 3})
                call.indices.push_back(base + k);
        }
        benchmark::DoNotOptimize(calls.data());
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = static_cast<double>(used);
}

void HandFilledSpritesOneAtlas(benchmark::State& state) {
    HandFilledSprites(state, 1);
}
void HandFilledSpritesSixAtlases(benchmark::State& state) {
    HandFilledSprites(state, 6);
}

// ---- labels ----

constexpr int kLabels = 500;
constexpr const char* kBenchFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<Label*> placeLabels(Scene* scene) {
    Lcg random;
    std::vector<Label*> labels;
    for (int i = 0; i < kLabels; ++i) {
        Label* label = Label::create("Score " + std::to_string(i * 37), kBenchFont, 10);
        label->setPosition(random.next() * 320, random.next() * 568);
        scene->addChild(label);
        labels.push_back(label);
    }
    return labels;
}

void OursLabels(benchmark::State& state) {
    if (!std::filesystem::exists(kBenchFont)) {
        state.SkipWithError("no bench font (fonts-dejavu-core)");
        return;
    }
    OffscreenRenderer* target = setUpDirector<OffscreenRenderer>();
    Scene* scene = Scene::create();
    placeLabels(scene);
    Director::instance().runWithScene(scene);
    Director::instance().mainLoopStep();
    for (auto _ : state)
        Director::instance().mainLoopStep();
    state.counters["batches"] = target->stats().batches;
    Director::purge();
}

// The same label pictures as textures, one quad each.
void RawLabels(benchmark::State& state) {
    if (!std::filesystem::exists(kBenchFont)) {
        state.SkipWithError("no bench font (fonts-dejavu-core)");
        return;
    }
    setUpDirector<OffscreenRenderer>();
    Scene* scene = Scene::create();
    RawTarget raw;
    struct Picture {
        SDL_Texture* texture;
        SDL_FRect at;
    };
    std::vector<Picture> pictures;
    for (Label* label : placeLabels(scene)) {
        Texture* texture = label->getTexture();
        std::vector<uint8_t> rgba(
            texture->getPixels(),
            texture->getPixels() + texture->getPixelsWide() * texture->getPixelsHigh() * 4);
        Size size = label->getContentSize() * kPixelsPerPoint;
        Vec2 centre = label->getPosition() * kPixelsPerPoint;
        pictures.push_back(
            {raw.texture(rgba, texture->getPixelsWide(), texture->getPixelsHigh()),
             {centre.x - size.width / 2, kFrameH - centre.y - size.height / 2, size.width, size.height}});
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (auto _ : state) {
        raw.clear();
        for (const Picture& p : pictures) {
            vertices.clear();
            indices.clear();
            SDL_Color white{255, 255, 255, 255};
            const SDL_FRect& r = p.at;
            vertices = {{{r.x, r.y + r.h}, white, {0, 1}},
                        {{r.x + r.w, r.y + r.h}, white, {1, 1}},
                        {{r.x + r.w, r.y}, white, {1, 0}},
                        {{r.x, r.y}, white, {0, 0}}};
            indices = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(raw.renderer, p.texture, vertices.data(), 4, indices.data(), 6);
        }
        SDL_RenderFlush(raw.renderer);
    }
    for (const Picture& p : pictures)
        SDL_DestroyTexture(p.texture);
    Director::purge();
}

// ---- headless ----

// `frames` frames per iteration, so that a frame too short to time alone still shows.
void runFrames(benchmark::State& state, int frames = 1) {
    Director::instance().mainLoopStep();
    for (auto _ : state)
        for (int i = 0; i < frames; ++i)
            Director::instance().mainLoopStep();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
    Director::purge();
}

constexpr int kEmptyFrames = 1000;

void HeadlessEmptyScene(benchmark::State& state) {
    setUpHeadlessDirector();
    Director::instance().runWithScene(Scene::create());
    runFrames(state, kEmptyFrames);
}

// The same empty scene drawn: what headless running saves.
void OffscreenEmptyScene(benchmark::State& state) {
    setUpDirector<OffscreenRenderer>();
    Director::instance().runWithScene(Scene::create());
    runFrames(state, kEmptyFrames);
}

constexpr int kActors = 2000;

void HeadlessSpritesWithActions(benchmark::State& state) {
    setUpHeadlessDirector();
    RefPtr<Texture> page = Texture::createWithPixels(kAtlasSide, kAtlasSide, atlasPixels(0));
    Scene* scene = Scene::create();
    for (int i = 0; i < kActors; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(
            SpriteFrame::create(page.get(), {0, 0, kCell, kCell}, false, {}, {kCell, kCell}));
        sprite->runAction(
            RepeatForever::create(MoveBy::create(1.0f + 0.001f * static_cast<float>(i % 100), {10, 20})));
        scene->addChild(sprite);
    }
    Director::instance().runWithScene(scene);
    runFrames(state);
}

void PlainMotions(benchmark::State& state) {
    runPlainMotions(state, kActors);
}

BENCHMARK(OursSpritesOneAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSpritesOneAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(OursSpritesSixAtlases)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSpritesSixAtlases)->Unit(benchmark::kMillisecond);
BENCHMARK(CountedSpritesOneAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandFilledSpritesOneAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountedSpritesSixAtlases)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandFilledSpritesSixAtlases)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountedSpritesSixAtlasesInOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandFilledSpritesSixAtlasesKeptInOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(RawLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(HeadlessEmptyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(OffscreenEmptyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessSpritesWithActions)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainMotions)->Unit(benchmark::kMicrosecond);

}  // namespace

// The offscreen target is SDL's software rasteriser, which fills about 35 million blended
// pixels a second here: 5,000 sprites of 36 x 36 pixels cost it some 175 ms in the raw
// baseline alone, so what our renderer adds shows as the ratio to that baseline.
BENCH_FIGURE_RATIO("5,000 moving sprites, one atlas: offscreen frame", "OursSpritesOneAtlas",
                   "RawSpritesOneAtlas", "raw SDL, one SDL_RenderGeometry call", 1.2)
BENCH_FIGURE_RATIO("5,000 moving sprites, 6 atlases interleaved by z-order: offscreen frame",
                   "OursSpritesSixAtlases", "RawSpritesSixAtlases", "raw SDL, one call per texture run", 1.2)
// The engine's own share of drawing, with the rasteriser taken out.
BENCH_FIGURE_RATIO("engine's drawing, 5,000 moving sprites, one atlas: counting renderer frame",
                   "CountedSpritesOneAtlas", "HandFilledSpritesOneAtlas",
                   "the same motion and vertices written by hand into one array", 1.5)
BENCH_FIGURE_RATIO("engine's drawing, 5,000 moving sprites, 6 atlases interleaved: counting renderer frame",
                   "CountedSpritesSixAtlases", "HandFilledSpritesSixAtlases",
                   "written by hand into one array per atlas (no overlap test)", 1.5)
BENCH_FIGURE_RATIO(
    "engine's drawing, 5,000 moving sprites, 6 atlases interleaved, against a hand-written "
    "frame that keeps the picture right: counting renderer frame",
    "CountedSpritesSixAtlases", "HandFilledSpritesSixAtlasesKeptInOrder",
    "written by hand into one array per call, the same overlap test on the same cells", 1.5)
BENCH_FIGURE("what sharing calls across the drawing order costs: the 6-atlas counting frame",
             "CountedSpritesSixAtlases", "CountedSpritesSixAtlasesInOrder",
             "the same frame with calls only between neighbours (5,000 calls)", 1000)
// A thousand calls a frame is what a phone's driver takes at 60 frames a second with room to
// spare; the battle's own frames make a few dozen.
BENCH_FIGURE_COUNT_VS("draw calls per frame, 5,000 sprites, 6 atlases interleaved by z-order",
                      "CountedSpritesSixAtlases", "draw_calls", "CountedSpritesSixAtlases",
                      "draw_calls_in_order", "one call per run of texture in drawing order:", "calls", 1000)
BENCH_FIGURE_COUNT("heap allocations per frame while drawing 5,000 sprites of 6 atlases (warm)",
                   "CountedSpritesSixAtlases", "CountedSpritesOneAtlas",
                   "the same with one atlas:", "allocations_per_frame", "per frame", 0.01)
BENCH_FIGURE_RATIO("500 labels: offscreen frame", "OursLabels", "RawLabels",
                   "raw SDL, the same textures, a call each", 1.2)
BENCH_FIGURE("1,000 headless frames, empty scene (null renderer)", "HeadlessEmptyScene",
             "OffscreenEmptyScene", "the same 1,000 frames drawn offscreen", 1000)
BENCH_FIGURE("headless frame, 2,000 sprites with actions (null renderer)", "HeadlessSpritesWithActions",
             "PlainMotions", "plain loop of 2,000 virtual move steps", 1000)
BENCH_NOTE(
    "The six-atlas hand baseline writes each atlas's sprites into one array, the fewest calls there could "
    "be, without asking whether any of them overlap: where two atlases' sprites overlap it draws another "
    "picture. The engine asks that for every sprite (a look at the cells under it), and so does the second "
    "hand baseline, written to ask it the same way on the same cells (576 calls to the engine's 572: the "
    "same question). Both six-atlas goals are missed, and the goal of 1.5x is kept: a profile of the "
    "six-atlas counting frame (perf, 2 cores) puts 20% in visiting the nodes, 16% in choosing each "
    "sprite's call (DrawBatcher::place), 14% in writing its vertices (append), 10% in finding the cells "
    "under it (cellsUnder) and 3% in laying out the calls that took sprites out of order (build); the "
    "one-atlas frame, which needs none of the choosing, is within its goal. What is left to win is in "
    "place and cellsUnder: a general quad's four corners and the flip where a sprite's box is known, and a "
    "hashed look-up of the texture's latest call where a frame has a handful of textures.")