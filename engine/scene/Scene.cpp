/*
 * Builds a root node the size of the window, positioned by its bottom-left corner.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Create.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    return engine::create<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read during init, so the director must know its window size first.
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace engine
