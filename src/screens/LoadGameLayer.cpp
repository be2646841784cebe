#include "screens/LoadGameLayer.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/widgets/Label.h"
#include "frame/Global.h"
#include "frame/LangText.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "kit/BaseProgress.h"

using namespace engine;

namespace {

// One step per atlas of the battle.
constexpr float kStepCount = std::size(PlayingScene::kBattleAtlases);
constexpr float kTickSeconds = 0.2f;

}  // namespace

LoadGameLayer* LoadGameLayer::create() {
    return engine::create<LoadGameLayer>();
}

bool LoadGameLayer::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 255})) return false;
    Size win = global::getWinSize();
    // The bar's frames live with the menus' common page, which stays loaded from the first
    // menu on; a loading screen shown any other way brings it along.
    SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");

    proc = BaseProgress::create();
    if (!proc) return false;
    proc->setPosition(win.width / 2, win.height / 2);
    proc->setScaleY(0.5f);
    addChild(proc);

    progressText = Label::create("loading...", global::GetFontFamaliy(), 12);
    if (!progressText) return false;
    progressText->setColor({255, 255, 255});
    progressText->setPosition(win.width / 2, win.height / 2 - 20);
    addChild(progressText);

    if (Label* tip = Label::create(LangText::LocalString("Tips0"), global::GetFontFamaliy(), 10, {280, 0},
                                   Label::Alignment::Center)) {
        tip->setColor({255, 255, 255});
        tip->setOpacity(150);
        tip->setPosition(win.width / 2, win.height / 2 - 45);
        addChild(tip);
    }
    haveload = 0;
    nowload = 0;
    return true;
}

// The first entry starts the loading; a later one (after a dialog over it, say) only lets the
// paused tick go on.
void LoadGameLayer::onEnter() {
    ColorLayer::onEnter();
    if (ticking_ || battleStarted_) return;
    ticking_ = true;
    schedule("updateUI", [this](float dt) { updateUI(dt); }, {.interval = kTickSeconds});
    loadSource();
}

void LoadGameLayer::loadSource() {
    if (nowload >= kStepCount) return;
    // The smallest step number above the steps done.
    int step = static_cast<int>(std::floor(nowload)) + 1;
    SpriteFrameCache::instance().addSpriteFramesWithFile(PlayingScene::kBattleAtlases[step - 1]);
    nowload = static_cast<float>(step);
}

void LoadGameLayer::updateUI(float) {
    if (haveload >= kStepCount) {
        startBattle();
        return;  // the menu scene, and this screen with it, has been let go
    }
    if (nowload > haveload) {
        haveload = nowload;
        loadSource();
    }
    progressText->setString(engine::format("loading %0.2f%%", haveload / kStepCount * 100));
    proc->setPercent(haveload / kStepCount);
}

namespace {
bool g_practiceNext = false;
}  // namespace

void LoadGameLayer::practiceNextBattle() {
    g_practiceNext = true;
    // A game closed before the battle began forgets the request.
    shared_state::onReset([] { g_practiceNext = false; });
}

bool LoadGameLayer::nextBattleIsPractice() {
    return g_practiceNext;
}

void LoadGameLayer::startBattle() {
    if (battleStarted_) return;
    battleStarted_ = true;
    unschedule("updateUI");
    RefPtr<LoadGameLayer> keep(this);  // letting the menu scene go may let this screen go too
    PlayingScene* battle = PlayingScene::SharedPlayingScene();
    if (!battle) {
        Log::error("loading screen: no battle to start");
        return;
    }
    battle->setPractice(std::exchange(g_practiceNext, false));
    // The level chosen now, not when the screen appeared.
    battle->startGameWithLevel(QoUserAppInfo::ShareUserAppInfo()->nowlevel);
    SceneManager::go(battle);
    // Its exit hook stops every timer, touch and key of the menus, this screen's included;
    // the fade still shows it going.
    MainScene::reset();
}
