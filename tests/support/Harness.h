#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Director.h"

namespace engine {

class Node;
class Scene;

// Runs the real engine without a screen: a director on the null renderer with the game's
// geometry (320 points wide, content scale 2), exact 1/60 s frames, touches at design
// points, keys and notifications, and a silent audio device that keeps its record. Every game test drives the
// real code through it. Destroying the harness purges the director, so each test starts from a clean engine.
class Harness {
public:
    explicit Harness(Size framePixels = {720, 1280});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director() { return Director::instance(); }
    Size winSize() const { return Director::instance().getWinSize(); }

    // Puts the scene on stage at once (its enter hooks have run when this returns).
    void run(Scene* scene);
    void step(int frames = 1);
    // As many frames as make up `seconds` (rounded to the nearest frame).
    void stepSeconds(double seconds);
    // Steps until `done` holds; false when it still does not after `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600);
    uint64_t frame() const { return Director::instance().getTotalFrames(); }

    void touchBegin(Vec2 at, int id = 0);
    void touchMove(Vec2 to, int id = 0);
    void touchEnd(Vec2 at, int id = 0);
    void touchCancel(Vec2 at, int id = 0);
    // Down and up at the same point, one frame apart.
    void tap(Vec2 at, int id = 0);
    // Down at `from`, moves in `steps` frames to `to`, then up.
    void drag(Vec2 from, Vec2 to, int steps = 10, int id = 0);

    // Draws the running scene offscreen at the frame's size and saves it as a PNG.
    bool screenshot(const std::string& path);

    void backKey();
    void menuKey();
    void post(const std::string& notification);

    Scene* scene() const { return Director::instance().getRunningScene(); }
    // Depth-first, in child order, from the running scene.
    Node* findByTag(int tag) const;
    Node* findByName(const std::string& name) const;
    std::vector<Node*> findAll(const std::function<bool(Node*)>& match) const;
};

}  // namespace engine
