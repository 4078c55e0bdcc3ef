#include <gtest/gtest.h>

#include "support/SharedStateListener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Several suites start threads; forking a threaded process is unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // After the result printer, so that a leak shows before the test's verdict.
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new testing_support::SharedStateListener());
    return RUN_ALL_TESTS();
}
