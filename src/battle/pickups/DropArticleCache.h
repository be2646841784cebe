#pragma once
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

// The battle's pickups, all children of this one node: it makes them where enemies and the
// lost craft drop them, and lets them all go when a level starts.
class DropArticleCache : public engine::Node {
public:
    static DropArticleCache* create();

    // `count` pickups of a kind (0 side-missile boost, 1 weapon, 2 bomb, anything else a
    // medal) at a point. Medals of kind 3 spring out into rising arches of five. Nothing is
    // made for a point outside the drop area, which keeps a margin off the screen's edges.
    void spawnArticleAt(engine::Vec2 point, int kind, int count);
    void cleanAllDrop();

    // The drop area: (5, 10) to the window's width less 5 and its height, edges included.
    static engine::Rect dropArea();

protected:
    friend struct engine::Construct;
    DropArticleCache() = default;
};
