#include "engine/services/Context.h"

#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/assets/AnimationCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/NotificationCenter.h"

namespace engine {

struct Context::HostSetup {
    FileUtils files;
    bool silentAudio = false;
    bool headlessAudio = false;
};

// Plain pointers, so neither is torn down at the program's exit: an object with static storage
// that dies then still finds the services it tells on its way out.
Context* Context::current_ = nullptr;
Context::HostSetup* Context::kept_ = nullptr;
bool Context::ending_ = false;

Context& Context::makeCurrent() {
    std::unique_ptr<HostSetup> kept(std::exchange(kept_, nullptr));
    current_ = new Context(kept ? *kept : HostSetup{});
    return *current_;
}

void Context::endCurrent() {
    if (!current_ || ending_) return;
    ending_ = true;
    auto kept = std::make_unique<HostSetup>(current_->hostSetup());
    // current() keeps answering with the old context while it goes, so what its services free
    // on their way out reaches the services made before them, not a new context.
    delete current_;
    current_ = nullptr;
    delete std::exchange(kept_, kept.release());
    ending_ = false;
}

Context::Context(const HostSetup& setup)
    : files_(std::make_unique<FileUtils>(setup.files)),
      textures_(std::make_unique<TextureCache>()),
      spriteFrames_(std::make_unique<SpriteFrameCache>()),
      animations_(std::make_unique<AnimationCache>()),
      touches_(std::make_unique<TouchDispatcher>()),
      actions_(std::make_unique<ActionManager>()),
      scheduler_(new Scheduler()),
      notifications_(std::make_unique<NotificationCenter>()),
      pool_(std::make_unique<AutoreleasePool>()),
      director_(new Director()) {
    if (setup.silentAudio || setup.headlessAudio) {
        audio().setSilent(setup.silentAudio);
        audio().setHeadless(setup.headlessAudio);
    }
}

Context::~Context() = default;

Context::HostSetup Context::hostSetup() const {
    HostSetup setup{.files = *files_};
    if (audio_) {
        setup.silentAudio = audio_->isSilent();
        setup.headlessAudio = audio_->isHeadless();
    }
    return setup;
}

AudioEngine& Context::audio() {
    if (!audio_) audio_.reset(new AudioEngine());
    return *audio_;
}

void Context::endAudio() {
    if (current_) current_->audio_.reset();
    if (kept_) kept_->silentAudio = kept_->headlessAudio = false;
}

HttpClient& Context::http() {
    if (!http_) http_ = std::make_unique<HttpClient>();
    return *http_;
}

void Context::endHttp() {
    if (current_) current_->http_.reset();
}

}  // namespace engine
