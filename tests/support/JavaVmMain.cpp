// The main of a JNI test program: the Java VM is started before the tests (not while they are
// only listed), with the class path and game library the program was built for.

#include <gtest/gtest.h>

#include <cstring>

#include "JavaVm.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!GTEST_FLAG_GET(list_tests)) {
        testing_support::JavaVm::Start(KQ_JAVA_CLASS_PATH, KQ_GAME_LIBRARY);
    }
    return RUN_ALL_TESTS();
}
