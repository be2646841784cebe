/*
 * Drives the engine's singletons from a test, one frame at a time. The constructor starts a new
 * director and sets it up, run puts a scene on it, and from then on step advances the frames.
 * Touches, keys and notifications go straight to their dispatchers between frames. The harness
 * holds no state of its own, so a second one alive at the same time would purge and share the
 * first one's director.
 */
#include "tests/support/Harness.h"

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screenshooter.h"
#include "engine/scene/Scene.h"
#include "engine/services/NotificationCenter.h"

namespace engine {
namespace {

// Tests a node before its children, so matches come out parent first. A null node ends the walk,
// which covers the case of no running scene.
void collect(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& out) {
    if (!node) return;
    if (match(node)) out.push_back(node);
    for (Node* child : node->getChildren())
        collect(child, match, out);
}

}  // namespace

Harness::Harness(Size framePixels) {
    if (!std::getenv("ZEPHRAK_LOG")) Log::setLevel(LogLevel::Error);
    Director::purge();
    Director& director = Director::instance();
    director.setRenderer(std::make_unique<NullRenderer>());
    director.setFrameSize(framePixels);
    // The game's own geometry: 320 points wide, as tall as the frame's aspect asks.
    double designHeight = 320.0 * framePixels.height / framePixels.width;
    // A 720 x 1280 frame gives 320 x 568.9 points. Design and frame then share one aspect, so
    // NoBorder has nothing to crop.
    director.setDesignResolutionSize(320, static_cast<float>(designHeight), ResolutionPolicy::NoBorder);
    director.setContentScaleFactor(2.0f);
    director.setAnimationInterval(1.0 / 60.0);
    // Tests hear nothing, but the audio record still says what would have played.
    AudioEngine::instance().setSilent(true);
}

Harness::~Harness() {
    Director::purge();
}

void Harness::run(Scene* scene) {
    Director::instance().runWithScene(scene);
    Director::instance().applyPendingScene();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::instance().mainLoopStep();
}

void Harness::stepSeconds(double seconds) {
    // At 1/60 s, 0.5 s makes 30 frames; rounding keeps a quotient just under 30 from losing one.
    step(static_cast<int>(std::lround(seconds / Director::instance().getAnimationInterval())));
}

bool Harness::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before stepping, so a condition that already holds costs no frame.
        if (done()) return true;
        step();
    }
    // The state left by the last step still counts.
    return done();
}

void Harness::touchBegin(Vec2 at, int id) {
    TouchDispatcher::instance().touchBegan(id, at);
}
void Harness::touchMove(Vec2 to, int id) {
    TouchDispatcher::instance().touchMoved(id, to);
}
void Harness::touchEnd(Vec2 at, int id) {
    TouchDispatcher::instance().touchEnded(id, at);
}
void Harness::touchCancel(Vec2 at, int id) {
    TouchDispatcher::instance().touchCancelled(id, at);
}

void Harness::tap(Vec2 at, int id) {
    touchBegin(at, id);
    // The press lives through one whole frame before the release. No frame follows the release;
    // the caller steps if it needs one.
    step();
    touchEnd(at, id);
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int id) {
    touchBegin(from, id);
    for (int i = 1; i <= steps; ++i) {
        step();
        // Ten steps from x = 0 to 100 move to 10, 20 and so on up to exactly 100.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t, id);
    }
    touchEnd(to, id);
}

bool Harness::screenshot(const std::string& path) {
    return Screenshooter(Director::instance().getFrameSize()).save(path);
}

void Harness::backKey() {
    Director::instance().dispatchBackKey();
}
void Harness::menuKey() {
    Director::instance().dispatchMenuKey();
}
void Harness::post(const std::string& notification) {
    NotificationCenter::instance().postNotification(notification);
}

Node* Harness::findByTag(int tag) const {
    auto all = findAll([tag](Node* n) { return n->getTag() == tag; });
    // With duplicates, the first in depth-first order wins.
    return all.empty() ? nullptr : all.front();
}

Node* Harness::findByName(const std::string& name) const {
    auto all = findAll([&name](Node* n) { return n->getName() == name; });
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& match) const {
    std::vector<Node*> found;
    collect(scene(), match, found);
    return found;
}

}  // namespace engine
