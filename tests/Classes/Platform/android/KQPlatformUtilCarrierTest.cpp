// Beside the carrier's SDK (its class path), the activity class first missing, then without
// the field of the running activity.

#include <gtest/gtest.h>
#include <jvmti.h>

#include <string>
#include <vector>

#include "Classes/Platform/KQPlatformUtil.h"
#include "support/Jvm/JavaVm.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

// The system class loader also searches the jar from now on.
void AddToClassPath(const char* jar) {
    JavaVM* vm = nullptr;
    // An ASSERT in a helper leaves only the helper. The test would go on and fail at its next log
    // comparison, because the class would still be missing.
    ASSERT_EQ(JavaVm::env()->GetJavaVM(&vm), JNI_OK);
    jvmtiEnv* tools = nullptr;
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&tools), JVMTI_VERSION_11), JNI_OK);
    ASSERT_EQ(tools->AddToSystemClassLoaderSearch(jar), JVMTI_ERROR_NONE);
    // Only the tool environment is given back; the jar stays on the search path for the rest of
    // the process.
    tools->DisposeEnvironment();
}

// The order matters, since a jar cannot be taken off the path again: the missing class has to be
// tried first. The second exit finds the class and stops one step later, at the field, so the
// earlier failed lookup was not remembered.
TEST(KQPlatformUtilCarrierTest, WithoutTheActivityOrItsFieldTheExitIsTheGamesQuestion) {
    JavaJournal::Reset();
    int asked = 0;
    KQPlatformUtil::SetExitConfirmation([&asked] { ++asked; });
    LogCapture log;
    KQPlatformUtil::exitHeGameSdk();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Enter KQPlatformUtil::exitHeGameSdk",
                               "KQPlatformUtil::exitHeGameSdk: Cannot get the class Glimmerwood"}));
    EXPECT_EQ(asked, 1);

    AddToClassPath(KQ_FIELDLESS_ACTIVITY_JAR);
    log.clear();
    KQPlatformUtil::exitHeGameSdk();
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Enter KQPlatformUtil::exitHeGameSdk",
                  "KQPlatformUtil::exitHeGameSdk: Cannot get the field Glimmerwood.theActivity"}));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(JavaJournal::Take().empty()) << "the carrier's SDK was not called";
    KQPlatformUtil::SetExitConfirmation(nullptr);
}

}  // namespace
