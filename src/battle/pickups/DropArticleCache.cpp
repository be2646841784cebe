/*
 * Makes pickups by kind number and owns them as children, so clearing the node's children clears
 * the field. A drop is checked against the drop area once, before the loop, and is then made whole
 * or not at all.
 */
#include "battle/pickups/DropArticleCache.h"

#include "battle/pickups/BulletLevelArct.h"
#include "battle/pickups/BulletTypeArct.h"
#include "battle/pickups/NukeArct.h"
#include "battle/pickups/PointArct.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

DropArticle* makeArticle(int kind) {
    switch (kind) {
        case 0:
            return BulletLevelArct::create();
        case 1:
            return BulletTypeArct::create();
        case 2:
            return NukeArct::create();
        default:
            return PointArct::create();
    }
}

// Where the i-th medal of a drop lands: an arch of five, each further five 15 points higher.
Vec2 springOut(int i) {
    // Medal 7 uses entry 2 and is raised one step: (-20, 22) becomes (-20, 37).
    static constexpr Vec2 arch[5] = {{0, 30}, {20, 22}, {-20, 22}, {40, 14}, {-40, 14}};
    Vec2 offset = arch[i % 5];
    offset.y += 15.0f * static_cast<float>(i / 5);
    return offset;
}

}  // namespace

DropArticleCache* DropArticleCache::create() {
    return engine::create<DropArticleCache>();
}

Rect DropArticleCache::dropArea() {
    Size win = Director::instance().getWinSize();
    return Rect{5, 10, win.width - 10, win.height - 10};
}

void DropArticleCache::spawnArticleAt(Vec2 point, int kind, int count) {
    if (!dropArea().containsPoint(point)) return;
    for (int i = 0; i < count; ++i) {
        DropArticle* article = makeArticle(kind);
        if (!article) continue;
        // Placed before it joins the tree, so its look starts at the drop point.
        article->spawnAt(point);
        addChild(article);
        // Other kind numbers that fall through to a medal get no move: they hold still for
        // kSpringOutTime, then start to fall or follow the magnet.
        if (kind == 3) article->runAction(MoveTo::create(PointArct::kSpringOutTime, point + springOut(i)));
    }
}

void DropArticleCache::cleanAllDrop() {
    removeAllChildren(true);
}
