/*
 * Fetches the newer resources, if there are any, and then hands over to the menu. init builds the
 * bar and label, settles which version to ask for and prepares the updater without starting it;
 * the first onEnter starts or skips the check. The updater's reports only set nowpercent or
 * schedule the way out, while the repeating updateUI tick copies that number to the widgets.
 * Success, error and a skipped check all meet in finishIn, which schedules goNext.
 */
#include "screens/CoverLayer.h"

#include "data/AESUserDefault.h"
#include "data/UpdateEndpoints.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/net/UpdateManifest.h"
#include "engine/widgets/Label.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"
#include "kit/BaseProgress.h"

using namespace engine;

namespace {

// Shorter than kLeaveDelay, so that a tick can still put the 100 % set by finishIn on the screen
// before it goes.
constexpr float kTickSeconds = 0.3f;
constexpr float kSucceedDelay = 0.1f;
constexpr float kLeaveDelay = 0.6f;
constexpr auto kConnectTimeout = std::chrono::seconds(3);

}  // namespace

CoverLayer* CoverLayer::create() {
    return engine::create<CoverLayer>();
}

std::string CoverLayer::usableVersion(std::string_view stored) {
    return isVersionText(stored) ? std::string(stored) : std::string("0");
}

bool CoverLayer::init() {
    if (!Layer::init()) return false;
    SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
    Size win = global::getWinSize();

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

    storagePath = FileUtils::instance().writableDir();

    // The plain entries of the game's settings file: the updater records the new version there.
    SettingsStore& settings = AESUserDefault::sharedUserDefault()->settings();
    std::string stored = settings.getString(kVersionKey);
    // An empty text becomes "0", differs from what was stored and is written back without a
    // warning; a text such as "1.2" comes back unchanged and nothing is written.
    version_ = usableVersion(stored);
    if (version_ != stored) {
        if (!stored.empty())
            Log::warn(
                format("update screen: the stored resource version (%zu characters) is not one; asking "
                       "for version 0",
                       stored.size()));
        // Stored before the updater is built: it is given this same store and key, which must
        // agree with the version in the two URLs.
        settings.setString(kVersionKey, version_);
        settings.flush();
    }

    ResourceUpdater::Settings update;
    update.packageUrl = update_endpoints::packageUrl(version_);
    update.versionFileUrl = update_endpoints::versionFileUrl(version_);
    update.storagePath = storagePath;
    update.versionKey = kVersionKey;
    update.store = &settings;
    update.publicKey = update_endpoints::publicKey();
    updater_ = std::make_unique<ResourceUpdater>(std::move(update));
    updater_->setListener(this);
    updater_->setConnectionTimeout(kConnectTimeout);

    nowpercent = 0;
    schedule("updateUI", [this](float dt) { updateUI(dt); }, {.interval = kTickSeconds});
    return true;
}

void CoverLayer::onEnter() {
    Layer::onEnter();
    // A node can be entered more than once; without this a second entry would start a second
    // check.
    if (begun_) return;
    begun_ = true;
    // A metered network is spared the download.
    if (SceneManager::fnIsOnWifi() == 1) {
        updater_->update();
        return;
    }
    // No check was started, so no report will come to end the screen; the exit has to be scheduled
    // here.
    finishIn(kLeaveDelay);
}

void CoverLayer::onProgress(int percent) {
    nowpercent = percent;
}

void CoverLayer::onSuccess() {
    Log::info("update screen: the new resources are in place");
    // The two delays add up: the menu comes about 0.7 s after this report, and the 100 % is set
    // after the first 0.1 s.
    scheduleOnce(
        "scheduleCheckSucceed", [this](float) { finishIn(kLeaveDelay); }, kSucceedDelay);
}

// The newest version already installed comes here too: the game simply goes on.
void CoverLayer::onError(UpdateError code) {
    Log::info(format("DownloadZip CoverLayer::onError %d", static_cast<int>(code)));
    finishIn(kLeaveDelay);
}

void CoverLayer::finishIn(float seconds) {
    nowpercent = 100;
    scheduleOnce(
        "goNext", [](float) { goNext(); }, seconds);
}

void CoverLayer::updateUI(float) {
    progressText->setString(format("loading %d%%", nowpercent));
    // The bar takes a fraction where the label takes a whole percentage: 45 gives 0.45.
    proc->setPercent(static_cast<float>(nowpercent) / 100.f);
}

void CoverLayer::goNext() {
    // The menu takes this screen's place: it may be freed here, so nothing of it is used after.
    SceneManager::goMenu();
    AudioManager::playBgMusic("game_bg0");
}
