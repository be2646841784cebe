#pragma once
#include <jni.h>

namespace android_host {

// The Java virtual machine the library was loaded into, kept from JNI_OnLoad on. A thread
// that calls into Java gets its JNIEnv here; a native thread the VM has not seen is attached
// on its first call and detached when it ends.
void setJavaVm(JavaVM* vm);
JavaVM* javaVm();
// Null before JNI_OnLoad, or when the thread cannot be attached (logged).
JNIEnv* currentJniEnv();

// Clears a pending Java exception, logging it with what was being done. False when there
// was none.
bool clearJavaException(JNIEnv* env, const char* during);

// Every local reference made while it lives is released when it goes: a bridge call made
// every frame must not fill the thread's local reference table.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace android_host
