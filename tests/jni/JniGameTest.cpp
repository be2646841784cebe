/*
 * Runs one JVM for the whole process, loads the game's library into it, and gives each test a game
 * in a known state. The helpers in jvm share one cached environment pointer, which env() fills on
 * first use by starting the JVM. Tests then steer the Java double with setAnswer and read back
 * what reached it with takeCalls. SetUp must run before the other helpers, because it starts the
 * JVM and clears what an earlier test left in the process-wide stores; TearDown clears them again.
 */
#include "tests/jni/JniGameTest.h"

#include <cstdlib>

#include "data/GameState.h"
#include "data/HostLanguage.h"
#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/SettingsStore.h"
#include "frame/SceneManager.h"
#include "host/android/GemCredits.h"
#include "host/android/JavaVm.h"
#include "host/android/JniHostBridge.h"

namespace jvm {
namespace {

// Null until start() has run. A JNIEnv belongs to one thread, so the helpers here are for the
// thread that started the JVM.
JNIEnv* g_env = nullptr;

// Fails the test at once, with the Java exception's description, when Java threw.
void expectNoException(const char* during) {
    // ExceptionDescribe also clears the pending exception, so the JNI calls that follow are not
    // made with one outstanding.
    if (g_env->ExceptionCheck()) {
        g_env->ExceptionDescribe();
        FAIL() << "Java threw during " << during;
    }
}

// Gives a local reference that the caller must delete. It reads g_env without starting the JVM, so
// env() has to have run first.
jclass findClass(const char* name) {
    jclass found = g_env->FindClass(name);
    expectNoException(name);
    return found;
}

// Returns nothing because gtest's ASSERT macros need a void function; SetUp checks the resulting
// pointer instead.
void start() {
    // The options point into these two strings, so both must stay alive until JNI_CreateJavaVM has
    // returned.
    std::string classPath = std::string("-Djava.class.path=") + ZEPHRAK_JNI_CLASSES;
    std::string libraryPath = std::string("-Djava.library.path=") + ZEPHRAK_JNI_LIBRARY_DIR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(libraryPath.c_str()), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // the test program keeps its own signals
        // Small and with one collector thread: ctest runs many of these programs at once.
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        // The JVM checks every JNI call the bridge makes: a call with an exception pending,
        // a bad reference or a wrong type is reported (or ends the program).
        {const_cast<char*>("-Xcheck:jni"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    // An option the JVM does not know makes its creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    // Using NativeHelper loads the game's library into the JVM, which runs JNI_OnLoad.
    jclass helper = findClass("com/quarlo/zephrak/NativeHelper");
    ASSERT_NE(helper, nullptr);
    // Asking for a static method makes the JVM initialise the class, so a failing static
    // initialiser shows at the check below.
    ASSERT_NE(g_env->GetStaticMethodID(helper, "addgems", "(I)V"), nullptr);
    expectNoException("loading the game's library");
    g_env->DeleteLocalRef(helper);
}

}  // namespace

JNIEnv* env() {
    if (!g_env) start();
    return g_env;
}

void setAnswer(const char* field, int value) {
    jclass type = findClass("com/quarlo/zephrak/HostDouble");
    jfieldID id = env()->GetStaticFieldID(type, field, "I");
    ASSERT_NE(id, nullptr) << field;
    env()->SetStaticIntField(type, id, value);
    // This thread never returns to Java, which would free its local references, so each helper
    // deletes its own.
    env()->DeleteLocalRef(type);
}

std::string takeCalls() {
    jclass type = findClass("com/quarlo/zephrak/HostDouble");
    jmethodID take = env()->GetStaticMethodID(type, "takeCalls", "()Ljava/lang/String;");
    auto calls = static_cast<jstring>(env()->CallStaticObjectMethod(type, take));
    expectNoException("takeCalls");
    const char* chars = env()->GetStringUTFChars(calls, nullptr);
    // The characters belong to the JVM until they are released, so they are copied first.
    std::string taken = chars;
    env()->ReleaseStringUTFChars(calls, chars);
    env()->DeleteLocalRef(calls);
    env()->DeleteLocalRef(type);
    return taken;
}

// Goes through Java on purpose: the call enters the library by its native method binding, as a
// host's call would.
void addgems(int count) {
    jclass type = findClass("com/quarlo/zephrak/NativeHelper");
    env()->CallStaticVoidMethod(type, env()->GetStaticMethodID(type, "addgems", "(I)V"), count);
    expectNoException("addgems");
    env()->DeleteLocalRef(type);
}

// The array returned is a local reference that stays valid until joinThreads deletes it.
jobjectArray startCrediting(int threads, int times, int count) {
    jclass type = findClass("com/quarlo/zephrak/NativeHelper");
    jmethodID startIt = env()->GetStaticMethodID(type, "startCrediting", "(III)[Ljava/lang/Thread;");
    auto started =
        static_cast<jobjectArray>(env()->CallStaticObjectMethod(type, startIt, threads, times, count));
    expectNoException("startCrediting");
    env()->DeleteLocalRef(type);
    return started;
}

bool threadsDone(jobjectArray threads) {
    jclass type = findClass("com/quarlo/zephrak/NativeHelper");
    jboolean done = env()->CallStaticBooleanMethod(
        type, env()->GetStaticMethodID(type, "allDone", "([Ljava/lang/Thread;)Z"), threads);
    expectNoException("allDone");
    env()->DeleteLocalRef(type);
    return done;
}

// Takes over the reference: the array must not be used after this.
void joinThreads(jobjectArray threads) {
    jclass type = findClass("com/quarlo/zephrak/NativeHelper");
    env()->CallStaticVoidMethod(type, env()->GetStaticMethodID(type, "join", "([Ljava/lang/Thread;)V"),
                                threads);
    expectNoException("join");
    env()->DeleteLocalRef(threads);
    env()->DeleteLocalRef(type);
}

}  // namespace jvm

void JniGameTest::SetUp() {
    // Quiet, as every game test runs, unless ZEPHRAK_LOG asks for more.
    if (!std::getenv("ZEPHRAK_LOG")) engine::Log::setLevel(engine::LogLevel::Error);
    ASSERT_NE(jvm::env(), nullptr);
    ASSERT_NE(android_host::javaVm(), nullptr) << "JNI_OnLoad did not keep the VM";
    // These stores outlive a test, so they are emptied before the new directory is set.
    shared_state::resetAll();
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    dir_ = std::make_unique<engine::ScratchDir>("jni");
    engine::FileUtils::instance().setWritableDir(dir_->path());
    HostBridge::install(std::make_unique<android_host::JniHostBridge>());
    // As the application sets it up at launch: the first run asks the activity.
    setHostLanguageQuery([] { return SceneManager::fnGetLang(); });
    android_host::GemCredits::instance().applyEveryFrame();
    // The double as a test finds it: an activity that answers 0 to everything.
    for (const char* answer : {"language", "onWifi", "pointWallStatus", "activityMissing"})
        jvm::setAnswer(answer, 0);
    // Drops whatever was recorded before the test body, so that its first takeCalls holds its own
    // calls only.
    jvm::takeCalls();
}

void JniGameTest::TearDown() {
    // An EXPECT, not an ASSERT, so that the clean-up below runs even when a credit is left over.
    EXPECT_FALSE(android_host::GemCredits::instance().hasWaiting()) << "a credit was left unapplied";
    shared_state::resetAll();
    engine::Director::purge();
    setHostLanguageQuery({});
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
    engine::FileUtils::resetForTests();
    // Last, once the settings store and the file utilities have let go of what they held for this
    // directory.
    dir_.reset();
}

void JniGameTest::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine::Director::instance().mainLoopStep();
}

// Drops the game state and the cached settings but keeps dir_, so what is read next has to come
// from what was saved.
void JniGameTest::restart() {
    GameState::destroyCurrent();
    engine::AutoreleasePool::instance().drain();
    engine::SettingsStore::resetShared();
}

// Must not be nested, since gtest allows one capture of each stream at a time. The text from
// stderr comes first and that from stdout after it, so the order between the two says nothing
// about time.
std::string JniGameTest::logOf(const std::function<void()>& action) {
    engine::LogLevel before = engine::Log::level();
    engine::Log::setLevel(engine::LogLevel::Info);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
    std::string said = testing::internal::GetCapturedStderr();
    said += testing::internal::GetCapturedStdout();
    engine::Log::setLevel(before);
    return said;
}
