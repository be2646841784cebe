#pragma once
#include <mutex>
#include <vector>

#include "engine/core/RefPtr.h"

namespace engine {
class Ref;
}

namespace android_host {

// Gems the host credits through NativeHelper.addgems. Java may make that call on any of its
// threads (a purchase's or an offer wall's callback), while the profile belongs to the
// engine's thread; so a credit waits here and the engine's thread applies every waiting one
// at its next frame, in one save. A credit taken from the queue is applied exactly once; one
// that has not been taken yet stays until a frame takes it.
class GemCredits {
public:
    static GemCredits& instance();

    // Any thread. A count of 0 or less is ignored (logged).
    void post(int count);
    // The engine's thread: adds every waiting credit to the profile's gems (stopping at the
    // largest int) and saves the profile once. Nothing happens when none is waiting.
    void apply();
    // The engine's thread: apply() runs at every frame from now on. Harmless to repeat.
    void applyEveryFrame();

    bool hasWaiting();

private:
    GemCredits();
    ~GemCredits();

    std::mutex mutex_;  // guards waiting_
    std::vector<int> waiting_;
    engine::RefPtr<engine::Ref> clock_;  // what the frame step is scheduled on; engine thread only
};

}  // namespace android_host
