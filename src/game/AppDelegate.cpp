#include "game/AppDelegate.h"

#include "data/BuildSettings.h"
#include "data/GameState.h"
#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "data/UpdateEndpoints.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/NotificationCenter.h"
#include "frame/AudioManager.h"
#include "frame/GameEvents.h"
#include "frame/HostBridge.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "game/StatusAnswer.h"
#include "screens/SettingLayer.h"

using namespace engine;

namespace {

// A plain object for timers that belong to the application rather than to a node.
class Clock : public Ref {};

// The texture container key, a build setting of four 32-bit words.
constexpr uint32_t kTextureKey[4] = {ZEPHRAK_TEXTURE_KEY_WORDS};

// The status answer is a few switches: anything much longer is not one.
constexpr size_t kMaxStatusAnswerBytes = 64 * 1024;
// A remote text as a log line may hold it: this long at most, on one line.
std::string loggable(const std::string& remote) {
    constexpr size_t kMaxChars = 200;
    std::string text = remote.substr(0, kMaxChars);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

}  // namespace

AppDelegate::AppDelegate(LaunchOptions options)
    : options_(std::move(options)), clock_(engine::adopt<Clock>()) {}

AppDelegate::~AppDelegate() {
    Scheduler::instance().unscheduleAll(clock_.get());
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    Size frame = director.getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) return false;
    float designHeight = static_cast<float>(320.0 * frame.height / frame.width);

    applyLaunchOptions();
    setHostLanguageQuery([] { return SceneManager::fnGetLang(); });
    // The tables are found through the search paths: the profile's levels and crafts are
    // checked against them as it loads.
    FileUtils::instance().setSearchPaths({"HD"});
    // The run's state, in the data directory the host has chosen by now. A state made before
    // the launch (a test that set the profile up first) is the one the run plays with.
    if (!GameState::exists() && options_.storeInMemory)
        GameState::openInMemory(*options_.storeInMemory);
    else if (!GameState::exists())
        GameState::open(FileUtils::instance().writableDir(),
                        options_.saving ? GameState::Saving::On : GameState::Saving::Off);
    std::vector<std::string> notices = GameState::current().takeNotices();
    if (options_.dataDirInUse) {
        Log::warn("another copy of the game owns " + FileUtils::instance().writableDir() +
                  "; this run plays without saving");
        notices.push_back(kProfileInUseNotice);
    }
    QoUserAppInfo* profile = &GameState::current().profile();
    // For this run only: the player's stored choice is left as it is.
    if (!options_.lang.empty()) profile->lang = options_.lang == "zh" ? 1 : 0;
    SettingLayer::applyTextureFilter(*profile);
    director.setContentScaleFactor(640.f / 320.f);
    Log::info("HD");
    director.setDesignResolutionSize(320, designHeight, ResolutionPolicy::NoBorder);
    Texture::setContainerKey(kTextureKey[0], kTextureKey[1], kTextureKey[2], kTextureKey[3]);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    if (options_.battle && battleStarter_)
        battleStarter_(*options_.battle);
    else
        SceneManager::goLaunch();
    showNotices(notices);
    // The status check goes out a second into the run, in the middle of a battle the flags
    // chose: its transfer library is set up now, with the rest of the loading.
    HttpClient::prepare();
    scheduleStatusCheck(1.0f);
    return true;
}

void AppDelegate::applyLaunchOptions() {
    if (!options_.updateServer.empty()) update_endpoints::setServer(options_.updateServer);
    if (!options_.updateKey.empty()) update_endpoints::setPublicKey(options_.updateKey);
    if (!options_.lang.empty()) {
        // The desktop bridge answers the language question the way the flag says.
        if (auto* desktop = dynamic_cast<DesktopHostBridge*>(&HostBridge::current()))
            desktop->setLanguage(options_.lang == "zh" ? 1 : 0);
    }
    if (options_.silent) AudioEngine::instance().setSilent(true);
    // The pilot's own seed is the run's first draw, so --seed repeats the whole flight.
    if (options_.battle && options_.battle->pilot)
        options_.battle->pilotSeed = static_cast<unsigned>(Random::shared().next());
}

void AppDelegate::applicationDidEnterBackground() {
    NotificationCenter::instance().postNotification(kEnterBackgroundNotification);
    Director::instance().stopAnimation();
    AudioManager::pauseBgMusic();
    AudioManager::pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    // Through the music switch: a paused track must stay silent while music is off.
    AudioManager::resumeBgMusic();
    AudioManager::resumeAllEffects();
    scheduleStatusCheck(0.1f);
}

void AppDelegate::showNotices(const std::vector<std::string>& keys) {
    // From the first frame, when the first scene is on stage; one after the other, each once
    // the one before has floated away.
    constexpr float kNoticeSeconds = 2.0f;
    for (size_t i = 0; i < keys.size(); ++i) {
        Scheduler::instance().scheduleOnce(
            clock_.get(), "notice-" + std::to_string(i),
            [key = keys[i]](float) { SceneManager::showTips(LangText::LocalString(key)); },
            kNoticeSeconds * static_cast<float>(i));
    }
}

void AppDelegate::scheduleStatusCheck(float delay) {
    Scheduler::instance().scheduleOnce(
        clock_.get(), "fnGetStatus", [this](float elapsed) { fnGetStatus(elapsed); }, delay);
}

void AppDelegate::fnGetStatus(float) {
    ++statusChecks_;
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = update_endpoints::statusUrl();
    request.tag = std::string(1, '1');  // GCC 12's Release build warns falsely (-Wrestrict) on a char* here
    // The deployed service reads the version from a field spelled "veison".
    request.setFormBody({{"veison", build_settings::gameVersion()},
                         {"market", build_settings::distributionChannel()},
                         {"platform", build_settings::platformName()}});
    request.maxBodyBytes = kMaxStatusAnswerBytes;
    Log::info("status check: " + request.body);
    HttpClient& client = HttpClient::instance();
    client.send(
        std::move(request),
        [this, &client](const HttpResponse& response) { onGetFinished(&client, &response); }, clock_.get());
}

void AppDelegate::onGetFinished(HttpClient*, const HttpResponse* response) {
    if (!response) return;
    Log::info(format("status check: %s request, HTTP Status Code: %d, tag = %s", methodName(response->method),
                     response->statusCode, response->tag.c_str()));
    if (!response->succeeded) {
        // No network is an ordinary state of a phone: the switches stay as they were.
        Log::info("status check: response failed");
        Log::info("status check: error buffer: " + loggable(response->errorText));
        return;
    }
    std::optional<StatusAnswer> answer = readStatusAnswer(response->body);
    if (!answer) return;
    Log::info("status check: updateurl " + loggable(answer->updateurl));
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->update = answer->update;
    profile->wallstatus = answer->wallstatus;
    profile->status = answer->status;
    profile->SaveUserAppInfo();
}
