/*
 * Turns a method name into a call on the Java activity. Each call gets the thread's JNIEnv, opens
 * a LocalFrame, and has findTarget work through class, activity object and method before it calls
 * and clears what Java threw. Only the class is kept between calls; the activity and the method
 * are looked up afresh each time.
 */
#include "host/android/JniHostBridge.h"

#include "engine/core/Log.h"
#include "host/android/JavaVm.h"

namespace android_host {
namespace {

jclass g_activityClass = nullptr;  // a global reference, kept for the life of the process

// The activity class, as a reference valid until the caller's LocalFrame ends.
jclass findActivityClass(JNIEnv* env) {
    // A new local reference, so both ways out of here give the caller something its frame may
    // release while the global one stays.
    if (g_activityClass) return static_cast<jclass>(env->NewLocalRef(g_activityClass));
    jclass found = env->FindClass(JniHostBridge::kActivityClass);
    if (!found) env->ExceptionClear();  // NoClassDefFoundError: the message below says it
    return found;
}

void logMissingActivity() {
    engine::Log::warnOnce("jni:activity",
                          engine::format("did not find android Instance %s", JniHostBridge::kActivityClass));
}

// What a call needs: the activity object and the method on it, in the caller's LocalFrame.
struct Target {
    jobject activity = nullptr;
    jmethodID method = nullptr;
};

Target findTarget(JNIEnv* env, const std::string& name, const char* signature) {
    jclass type = findActivityClass(env);
    if (!type) {
        logMissingActivity();
        return {};
    }
    jmethodID rtnActivity = env->GetStaticMethodID(type, "rtnActivity", "()Ljava/lang/Object;");
    if (!rtnActivity) {
        env->ExceptionClear();  // NoSuchMethodError
        logMissingActivity();
        return {};
    }
    jobject activity = env->CallStaticObjectMethod(type, rtnActivity);
    // The exception check stands first so that it runs whatever came back; a null without an
    // exception is a missing activity too.
    if (clearJavaException(env, "rtnActivity") || !activity) {
        logMissingActivity();
        return {};
    }
    // The signature includes the return type: a Java method of this name that returns int is not
    // found for "()V".
    jmethodID method = env->GetMethodID(type, name.c_str(), signature);
    if (!method) {
        env->ExceptionClear();  // NoSuchMethodError
        engine::Log::warnOnce("jni:" + name, "did not find android method " + name);
        return {};
    }
    return {activity, method};
}

}  // namespace

void rememberActivityClass() {
    JNIEnv* env = currentJniEnv();
    if (!env || g_activityClass) return;
    jclass found = env->FindClass(JniHostBridge::kActivityClass);
    if (!found) {
        env->ExceptionClear();
        return;
    }
    // The local reference from FindClass would end with JNI_OnLoad; the global one does not.
    g_activityClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
}

void JniHostBridge::callVoid(const std::string& method) {
    JNIEnv* env = currentJniEnv();
    if (!env) return;
    LocalFrame frame(env);
    if (!frame.ok()) return;
    Target target = findTarget(env, method, "()V");
    if (!target.method) return;
    env->CallVoidMethod(target.activity, target.method);
    clearJavaException(env, method.c_str());
}

int JniHostBridge::callInt(const std::string& method) {
    JNIEnv* env = currentJniEnv();
    if (!env) return 0;
    LocalFrame frame(env);
    if (!frame.ok()) return 0;
    Target target = findTarget(env, method, "()I");
    if (!target.method) return 0;
    jint answer = env->CallIntMethod(target.activity, target.method);
    // After a throw the value in answer means nothing, so the check comes before it is used.
    if (clearJavaException(env, method.c_str())) return 0;
    return answer;
}

}  // namespace android_host
