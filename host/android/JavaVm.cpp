/*
 * Holds the one Java VM pointer of the process and answers, for whichever thread asks, the JNIEnv
 * that belongs to it. setJavaVm must come first: until then currentJniEnv answers null. A thread
 * the VM does not know is attached on the way, and a thread-local flag has the thread's end undo
 * that.
 */
#include "host/android/JavaVm.h"

#include <string>

#include "engine/core/Log.h"

namespace android_host {
namespace {

JavaVM* g_vm = nullptr;

// Detaches a thread that this library attached, when the thread ends: the VM must not keep
// a record of a thread that is gone.
struct AttachedThread {
    bool attached = false;
    ~AttachedThread() {
        if (attached && g_vm) g_vm->DetachCurrentThread();
    }
};
// Set only after currentJniEnv itself attached the thread, so a thread that Java started is not
// detached here.
thread_local AttachedThread t_attached;

// What Throwable.toString() says, or a placeholder when even that fails.
std::string describe(JNIEnv* env, jthrowable error) {
    std::string text = "(no description)";
    jclass type = env->GetObjectClass(error);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (message) {
            if (const char* chars = env->GetStringUTFChars(message, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(message, chars);
            }
            env->DeleteLocalRef(message);
        }
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(type);
    return text;
}

}  // namespace

void setJavaVm(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* javaVm() {
    return g_vm;
}

JNIEnv* currentJniEnv() {
    if (!g_vm) {
        engine::Log::warnOnce("jni:novm", "no Java VM: the library was not loaded by one");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED) {
        // Android's jni.h takes a JNIEnv**, the JDK's (the desktop tests) a void**.
#ifdef __ANDROID__
        jint attached = g_vm->AttachCurrentThread(&env, nullptr);
#else
        jint attached = g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
        if (attached == JNI_OK) {
            t_attached.attached = true;
            return env;
        }
    }
    engine::Log::error("could not reach the Java VM from this thread");
    return nullptr;
}

bool clearJavaException(JNIEnv* env, const char* during) {
    jthrowable error = env->ExceptionOccurred();
    if (!error) return false;
    // Cleared before describe runs: it makes JNI calls, which are not allowed while an exception
    // is pending.
    env->ExceptionClear();
    engine::Log::warn(engine::format("java exception in %s: %s", during, describe(env, error).c_str()));
    env->DeleteLocalRef(error);
    return true;
}

// The 8 is room to reserve, not a limit on references. A failed push leaves an exception pending,
// so it is cleared, and ok() then answers false.
LocalFrame::LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(8) == JNI_OK) {
    if (!pushed_) clearJavaException(env_, "PushLocalFrame");
}

LocalFrame::~LocalFrame() {
    // Without a push of its own, a pop here would end a frame that belongs to the caller.
    if (pushed_) env_->PopLocalFrame(nullptr);
}

}  // namespace android_host
