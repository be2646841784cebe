#include "autoplay/BattleView.h"

#include "battle/Player.h"
#include "battle/PlayingScene.h"
#include "bullets/DropArticleCache.h"
#include "engine/scene/Director.h"

BattleView BattleView::of(PlayingScene& battle) {
    BattleView view;
    view.screen = engine::Director::instance().getWinSize();
    if (Player* craft = battle.getPlayer(); craft && craft->isVisible()) {
        view.hasCraft = true;
        view.craft = craft->getPosition();
    }
    if (DropArticleCache* drops = battle.getDropArticleCache())
        for (engine::Node* pickup : drops->getChildren())
            view.pickups.push_back(pickup->getPosition());
    // Enemies and their bullets are read from their pools once those are on the stage.
    return view;
}
