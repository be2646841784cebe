#include "host/android/GemCredits.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/QoUserAppInfo.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"

namespace android_host {
namespace {

// A plain object for the frame step, which belongs to no node.
class CreditClock : public engine::Ref {};

// Before everything else of a frame, so a screen drawn in the same frame shows the new count.
constexpr int kBeforeTheGame = -1000;

}  // namespace

GemCredits& GemCredits::instance() {
    static GemCredits credits;
    return credits;
}

GemCredits::GemCredits() = default;

GemCredits::~GemCredits() = default;

void GemCredits::post(int count) {
    engine::Log::info(engine::format("--------------addgems, %d-------------------", count));
    if (count <= 0) {
        engine::Log::warn(engine::format("addgems: a count of %d credits nothing", count));
        return;
    }
    std::lock_guard lock(mutex_);
    waiting_.push_back(count);
}

void GemCredits::apply() {
    std::vector<int> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(waiting_);
    }
    if (taken.empty()) return;
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    int64_t gems = profile->gems;
    for (int count : taken)
        gems = std::min<int64_t>(gems + count, INT_MAX);
    profile->gems = static_cast<int>(gems);
    profile->SaveUserAppInfo();
}

void GemCredits::applyEveryFrame() {
    // Made here, on the engine's thread: engine objects are not made on other threads.
    if (!clock_) clock_ = engine::adopt<CreditClock>();
    engine::Scheduler& scheduler = engine::Scheduler::instance();
    if (scheduler.isScheduled(clock_.get(), "")) return;
    scheduler.scheduleUpdate(clock_.get(), kBeforeTheGame, [this](float) { apply(); });
}

bool GemCredits::hasWaiting() {
    std::lock_guard lock(mutex_);
    return !waiting_.empty();
}

}  // namespace android_host
