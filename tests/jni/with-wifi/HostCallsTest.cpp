// The game's calls into the Java activity, through the JNI bridge into a real JVM.
#include <gtest/gtest.h>

#include <ostream>

#include "data/QoUserAppInfo.h"
#include "frame/SceneManager.h"
#include "tests/jni/JniGameTest.h"

namespace {

// Each test compares the double's whole record of calls, so an extra, missing or reordered Java
// call fails it. A call that gets through leaves two names: rtnActivity, which fetches the
// activity, then the method itself.
class HostCalls : public JniGameTest {};

// The C++ and Java names differ in places, as fnShowAdView and fnSetShowAd do, so the table below
// fixes each pair.
struct VoidCase {
    void (*call)();
    const char* javaMethod;
};

// gtest finds this by the argument's namespace and prints the method's name for a failing case
// instead of the struct's bytes.
void PrintTo(const VoidCase& c, std::ostream* os) {
    *os << c.javaMethod;
}

class VoidHostCall : public HostCalls, public testing::WithParamInterface<VoidCase> {};

TEST_P(VoidHostCall, ReachesItsJavaMethodOnTheActivity) {
    GetParam().call();
    EXPECT_EQ(jvm::takeCalls(), std::string("rtnActivity,") + GetParam().javaMethod);
}

INSTANTIATE_TEST_SUITE_P(Bridge, VoidHostCall,
                         testing::Values(VoidCase{&SceneManager::fnShowAdView, "fnSetShowAd"},
                                         VoidCase{&SceneManager::fnHideAdView, "fnSetHideAd"},
                                         VoidCase{&SceneManager::fnShowPointWall, "fnShowPW"},
                                         VoidCase{&SceneManager::fnScoreThisApp, "fnScoreThisApp"},
                                         VoidCase{&SceneManager::fnShowMoreApps, "fnShowMoreApps"}));

// Adds the double's field that holds the answer, since its name differs from the method's.
struct IntCase {
    int (*call)();
    const char* answerField;
    const char* javaMethod;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.javaMethod;
}

class IntHostCall : public HostCalls, public testing::WithParamInterface<IntCase> {};

TEST_P(IntHostCall, AnswersWhatItsJavaMethodReturns) {
    QoUserAppInfo::ShareUserAppInfo()->status = true;  // the offer wall's question is asked
    // Creating the profile can itself ask for the language, so that call is dropped before
    // counting.
    jvm::takeCalls();
    // The 7 shows that the number passes through unchanged rather than as a yes or no, and the 0
    // after the 1 that no earlier answer is kept.
    for (int answer : {1, 0, 7}) {
        jvm::setAnswer(GetParam().answerField, answer);
        EXPECT_EQ(GetParam().call(), answer);
        EXPECT_EQ(jvm::takeCalls(), std::string("rtnActivity,") + GetParam().javaMethod);
    }
}

INSTANTIATE_TEST_SUITE_P(Bridge, IntHostCall,
                         testing::Values(IntCase{&SceneManager::fnGetLang, "language", "fnGetLang"},
                                         IntCase{&SceneManager::fnIsOnWifi, "onWifi", "fnIsWiFi"},
                                         IntCase{&SceneManager::fnGetPointWallStatus, "pointWallStatus",
                                                 "fnGetPWStatus"}));

TEST_F(HostCalls, TheFirstRunTakesTheActivitysLanguage) {
    // Set before the profile is first touched, because creating the profile is what asks the
    // activity.
    jvm::setAnswer("language", 1);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->lang, 1);
    EXPECT_EQ(jvm::takeCalls(), "rtnActivity,fnGetLang");
}

TEST_F(HostCalls, OfferWallStatusIsZeroWithoutAJavaCallWhileTheStatusSwitchIsOff) {
    QoUserAppInfo::ShareUserAppInfo()->status = false;
    // Clears the language question that creating the profile asked, so the empty record below
    // speaks for the status call alone.
    jvm::takeCalls();
    jvm::setAnswer("pointWallStatus", 1);
    EXPECT_EQ(SceneManager::fnGetPointWallStatus(), 0);
    EXPECT_EQ(jvm::takeCalls(), "");
}

TEST_F(HostCalls, AdHeightIsEightyOnEveryDeviceWithoutAJavaCall) {
    EXPECT_EQ(SceneManager::fnIsIPad(), 0);
    EXPECT_EQ(SceneManager::fnGetAdHeight(), 80);
    // An empty record, without even rtnActivity, shows that the bridge was not entered.
    EXPECT_EQ(jvm::takeCalls(), "");
}

TEST_F(HostCalls, AJavaExceptionIsClearedAndLoggedAndTheCallAnswersZero) {
    // Starts at -1 so that the 0 checked below must have come from the call.
    int answer = -1;
    std::string log = logOf([&] { answer = SceneManager::CallIntMethod("fnFails"); });
    EXPECT_EQ(answer, 0);
    EXPECT_NE(log.find("java exception in fnFails: java.lang.IllegalStateException"), std::string::npos)
        << log;
    // The JVM's check would warn about a JNI call made with the exception still pending, so
    // silence shows it was cleared in time.
    EXPECT_EQ(log.find("WARNING"), std::string::npos) << "the JVM's JNI check complained: " << log;
    // Nothing is left pending: the next call goes through.
    jvm::setAnswer("language", 1);
    EXPECT_EQ(SceneManager::fnGetLang(), 1);
    EXPECT_EQ(jvm::takeCalls(), "rtnActivity,fnFails,rtnActivity,fnGetLang");
}

TEST_F(HostCalls, AMethodTheActivityLacksAnswersZeroAndIsLogged) {
    int answer = -1;
    std::string log = logOf([&] { answer = SceneManager::CallIntMethod("fnNotOnThisHost"); });
    EXPECT_EQ(answer, 0);
    EXPECT_NE(log.find("did not find android method fnNotOnThisHost"), std::string::npos) << log;
    // A method by the right name but of another signature is not the one asked for.
    log = logOf([] { SceneManager::CallVoidMethod("fnGetLang"); });
    EXPECT_NE(log.find("did not find android method fnGetLang"), std::string::npos) << log;
    // The activity was fetched for both calls, but no method was entered.
    EXPECT_EQ(jvm::takeCalls(), "rtnActivity,rtnActivity");
}

TEST_F(HostCalls, WithoutAnActivityVoidCallsDoNothingAndIntCallsAnswerZero) {
    jvm::setAnswer("activityMissing", 1);
    // With the double ready to answer 1, a 0 can only come from the path without an activity.
    jvm::setAnswer("language", 1);
    int answer = -1;
    std::string log = logOf([&] {
        SceneManager::fnShowAdView();
        answer = SceneManager::fnGetLang();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_NE(log.find("did not find android Instance com/quarlo/zephrak/MainActivity"), std::string::npos)
        << log;
    EXPECT_EQ(jvm::takeCalls(), "rtnActivity,rtnActivity");  // and none of the methods
}

TEST_F(HostCalls, ManyCallsInOneNativeFrameLeaveNoLocalReferencesBehind) {
    // The test's thread never returns to Java, so every local reference a call leaked would
    // pile up; the JVM's check warns once the frame holds more than its capacity.
    std::string log = logOf([] {
        // Enough calls for even one leaked reference in each to pass the frame's capacity many
        // times over.
        for (int i = 0; i < 2000; ++i)
            SceneManager::fnShowAdView();
    });
    EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
    // Empties the 4000 names that these calls recorded.
    jvm::takeCalls();
}

}  // namespace
