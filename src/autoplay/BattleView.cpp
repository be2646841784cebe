#include "autoplay/BattleView.h"

#include "battle/Player.h"
#include "battle/PlayingScene.h"
#include "engine/scene/Director.h"

BattleView BattleView::of(PlayingScene& battle) {
    BattleView view;
    view.screen = engine::Director::instance().getWinSize();
    if (Player* craft = battle.getPlayer(); craft && craft->isVisible()) {
        view.hasCraft = true;
        view.craft = craft->getPosition();
    }
    // Enemies, their bullets and the pickups are read from their pools once those are on
    // the stage; an empty battle shows only the craft.
    return view;
}
