// A host activity without "fnIsWiFi", in a JVM of its own.
#include <gtest/gtest.h>

#include "frame/SceneManager.h"
#include "tests/jni/JniGameTest.h"

namespace {

class HostWithoutWifi : public JniGameTest {};

TEST_F(HostWithoutWifi, AnswersZeroAndLogsTheMissingMethod) {
    jvm::setAnswer("onWifi", 1);  // what it would say, had it the method
    int answer = -1;
    std::string log = logOf([&] { answer = SceneManager::fnIsOnWifi(); });
    EXPECT_EQ(answer, 0);
    EXPECT_NE(log.find("did not find android method fnIsWiFi"), std::string::npos) << log;
    EXPECT_EQ(jvm::takeCalls(), "rtnActivity");
    // The rest of the activity still answers.
    jvm::setAnswer("language", 1);
    EXPECT_EQ(SceneManager::fnGetLang(), 1);
}

}  // namespace
