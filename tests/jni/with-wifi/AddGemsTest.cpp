// NativeHelper.addgems, called from Java into the game's library.
#include <gtest/gtest.h>

#include <climits>

#include "data/QoUserAppInfo.h"
#include "engine/scene/Director.h"
#include "engine/services/Application.h"
#include "frame/HostBridge.h"
#include "game/NativeEntry.h"
#include "host/android/JniHostBridge.h"
#include "tests/jni/JniGameTest.h"

namespace {

class AddGems : public JniGameTest {
protected:
    int gems() { return QoUserAppInfo::ShareUserAppInfo()->gems; }
    void setGems(int value) {
        QoUserAppInfo::ShareUserAppInfo()->gems = value;
        QoUserAppInfo::ShareUserAppInfo()->SaveUserAppInfo();
    }
};

TEST_F(AddGems, FiftyRaiseTheGemsAtTheNextFrameAndARestartShowsThem) {
    int before = gems();
    std::string log = logOf([] { jvm::addgems(50); });
    EXPECT_NE(log.find("--------------addgems, 50-------------------"), std::string::npos) << log;
    EXPECT_EQ(gems(), before);  // waiting for the engine's thread
    step();
    EXPECT_EQ(gems(), before + 50);
    step(3);
    EXPECT_EQ(gems(), before + 50);  // applied once
    restart();
    EXPECT_EQ(gems(), before + 50);
}

TEST_F(AddGems, ACountOfZeroOrLessIsIgnoredAndLogged) {
    int before = gems();
    for (int count : {0, -5, INT_MIN}) {
        std::string log = logOf([&] { jvm::addgems(count); });
        EXPECT_NE(log.find("credits nothing"), std::string::npos) << count << ": " << log;
    }
    step();
    EXPECT_EQ(gems(), before);
}

// The credits add up past the largest int without wrapping, and the profile's save holds the
// sum to its ceiling for counts.
TEST_F(AddGems, TheSumStopsAtTheLargestCount) {
    setGems(QoUserAppInfo::kMaxCount - 10);
    jvm::addgems(50);
    jvm::addgems(INT_MAX);
    step();
    EXPECT_EQ(gems(), QoUserAppInfo::kMaxCount);
    restart();
    EXPECT_EQ(gems(), QoUserAppInfo::kMaxCount);
}

TEST_F(AddGems, CreditsFromJavaThreadsWhileFramesRunAreEachAppliedOnce) {
    int before = gems();
    constexpr int kThreads = 4, kTimes = 2000, kCount = 3;
    jobjectArray threads = jvm::startCrediting(kThreads, kTimes, kCount);
    // Frames take the credits while the threads are still making them.
    int frames = 0;
    while (!jvm::threadsDone(threads) && frames < 100000) {
        step();
        ++frames;
    }
    jvm::joinThreads(threads);
    step();
    EXPECT_EQ(gems(), before + kThreads * kTimes * kCount);
    restart();
    EXPECT_EQ(gems(), before + kThreads * kTimes * kCount);
}

// The renderer's start, as the Java host calls it: the game launches with the JNI bridge,
// credits are applied by its frames, and a second start (a new GL context) launches nothing.
class RendererStart : public AddGems {
protected:
    void TearDown() override {
        zephrakNativeShutdown();
        AddGems::TearDown();
    }
    void callRenderer(const char* method, const char* signature, int width = 0, int height = 0) {
        JNIEnv* env = jvm::env();
        jclass renderer = env->FindClass("com/quarlo/zephrak/ZephrakRenderer");
        ASSERT_NE(renderer, nullptr);
        jmethodID id = env->GetStaticMethodID(renderer, method, signature);
        ASSERT_NE(id, nullptr) << method;
        if (std::string(signature) == "(II)V")
            env->CallStaticVoidMethod(renderer, id, width, height);
        else
            env->CallStaticVoidMethod(renderer, id);
        ASSERT_FALSE(env->ExceptionCheck()) << method;
        env->DeleteLocalRef(renderer);
    }
};

TEST_F(RendererStart, LaunchesOnceWithTheJniBridgeAndItsFramesApplyCredits) {
    HostBridge::install(std::make_unique<DesktopHostBridge>());  // what a fresh process has
    ASSERT_EQ(engine::Application::instance(), nullptr);
    callRenderer("nativeInit", "(II)V", 720, 1280);
    engine::Application* launched = engine::Application::instance();
    ASSERT_NE(launched, nullptr);
    EXPECT_NE(dynamic_cast<android_host::JniHostBridge*>(&HostBridge::current()), nullptr);
    EXPECT_EQ(engine::Director::instance().getFrameSize().width, 720);
    EXPECT_EQ(engine::Director::instance().getWinSize().width, 320);

    callRenderer("nativeInit", "(II)V", 1080, 1920);
    EXPECT_EQ(engine::Application::instance(), launched);
    EXPECT_EQ(engine::Director::instance().getFrameSize().width, 720);

    int before = gems();
    jvm::addgems(50);
    callRenderer("nativeRender", "()V");
    EXPECT_EQ(gems(), before + 50);
}

}  // namespace
