#pragma once
#include <string>

#include "frame/HostBridge.h"

namespace android_host {

// The game's calls into the Java activity. Each call asks the activity class for the
// activity ("rtnActivity", a static "()Ljava/lang/Object;"), then calls the named instance
// method on it. A missing class or activity logs "did not find android Instance <class>", a
// missing method "did not find android method <name>"; either way a void call does nothing
// and an int call answers 0, as does a call whose Java method throws (logged, cleared).
class JniHostBridge : public HostBridge {
public:
    static constexpr const char* kActivityClass = "com/quarlo/zephrak/MainActivity";

    void callVoid(const std::string& method) override;
    int callInt(const std::string& method) override;
};

// Looks the activity class up once while the library loads: FindClass on a thread the
// application did not start sees only the system's classes, while JNI_OnLoad runs with the
// application's class loader. Calls made before this, or after it failed, look it up again.
void rememberActivityClass();

}  // namespace android_host
