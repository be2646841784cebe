// What the Java side of the application calls: the library's load hook, the renderer's
// start, frame and pause calls, and NativeHelper.addgems. Every call but addgems comes on
// the renderer's thread, which is the engine's thread.
#include <jni.h>

#include <memory>

#include "engine/scene/Director.h"
#include "engine/services/Application.h"
#include "game/NativeEntry.h"
#include "host/android/GemCredits.h"
#include "host/android/JavaVm.h"
#include "host/android/JniHostBridge.h"

using android_host::GemCredits;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    android_host::setJavaVm(vm);
    android_host::rememberActivityClass();
    return JNI_VERSION_1_4;
}

// NativeHelper.addgems(int count): the host credits gems to the player. Any thread; the
// profile hears of it at the engine's next frame.
JNIEXPORT void JNICALL Java_com_quarlo_zephrak_NativeHelper_addgems(JNIEnv* /*env*/, jclass /*type*/,
                                                                    jint count) {
    GemCredits::instance().post(count);
}

// ZephrakRenderer.nativeInit(int width, int height), from onSurfaceCreated with the frame
// size in pixels: the first call launches the game, a later one (the GL context was made
// anew after the application came back) only brings the textures back.
JNIEXPORT void JNICALL Java_com_quarlo_zephrak_ZephrakRenderer_nativeInit(JNIEnv* /*env*/, jclass /*type*/,
                                                                          jint width, jint height) {
    if (!engine::Application::instance()) {
        HostBridge::install(std::make_unique<android_host::JniHostBridge>());
        GemCredits::instance().applyEveryFrame();
    }
    zephrakNativeInit(width, height);
}

// ZephrakRenderer.nativeRender(), from onDrawFrame: one frame of the game.
JNIEXPORT void JNICALL Java_com_quarlo_zephrak_ZephrakRenderer_nativeRender(JNIEnv* /*env*/,
                                                                            jclass /*type*/) {
    engine::Director::instance().mainLoopStep();
}

// ZephrakRenderer.nativeOnPause() and nativeOnResume(), queued to the renderer's thread by
// the activity's onPause and onResume.
JNIEXPORT void JNICALL Java_com_quarlo_zephrak_ZephrakRenderer_nativeOnPause(JNIEnv* /*env*/,
                                                                             jclass /*type*/) {
    if (engine::Application* application = engine::Application::instance())
        application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_quarlo_zephrak_ZephrakRenderer_nativeOnResume(JNIEnv* /*env*/,
                                                                              jclass /*type*/) {
    if (engine::Application* application = engine::Application::instance())
        application->applicationWillEnterForeground();
}

}  // extern "C"
