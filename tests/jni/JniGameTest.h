#pragma once
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/ScratchDir.h"

// The game's native library loaded into a real JVM, as an Android host loads it, beside a
// Java double of the host activity (java/, compiled at build time): the JVM starts once per
// process, with this test program's build of the double on its class path.
namespace jvm {

JNIEnv* env();
// Sets one of the double's answers (a static int of HostDouble: "language", "onWifi",
// "pointWallStatus", "activityMissing"). Every test starts with all of them 0.
void setAnswer(const char* field, int value);
// The double's methods called since the last take, joined by commas.
std::string takeCalls();
// NativeHelper.addgems(count), called from Java on this thread.
void addgems(int count);
// Java threads that credit `count` gems `times` times each; joinThreads waits for them.
jobjectArray startCrediting(int threads, int times, int count);
bool threadsDone(jobjectArray threads);
void joinThreads(jobjectArray threads);

}  // namespace jvm

// A fresh game on a fresh data directory with the JNI bridge as its host, and the gem
// credits applied at every frame, as the native entry sets them up.
class JniGameTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine's frames, on this thread.
    void step(int frames = 1);
    // What a new run of the game on the same data directory sees.
    void restart();
    // What was printed while `action` ran: the engine's log from its info lines up, and
    // whatever the JVM's checks said.
    static std::string logOf(const std::function<void()>& action);

private:
    std::unique_ptr<engine::ScratchDir> dir_;
};
