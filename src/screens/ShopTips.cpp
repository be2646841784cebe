#include "screens/ShopTips.h"

#include "frame/BaseScene.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"

namespace shop_tips {

void show(const std::string& key) {
    SceneManager::showTips(LangText::LocalString(key));
}

void openCoinShopNextFrame() {
    BaseScene* scene = SceneManager::getBaseScene();
    if (!scene) return;
    // A timer of the scene: it goes with the scene if a battle ends in between.
    scene->scheduleOnce(
        "open-coin-shop", [](float) { SceneManager::showCoins(); }, 0);
}

}  // namespace shop_tips
