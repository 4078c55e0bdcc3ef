#pragma once
// Runs the shared-state reset (ResetSharedState) before every test and after it, and fails a
// test that leaves engine objects alive once the reset has dropped every shared instance.
// The test main installs it; a death test's child process runs it like its parent.
//
//   ::testing::UnitTest::GetInstance()->listeners().Append(new SharedStateListener());

#include <gtest/gtest.h>

#include <cstddef>

namespace testing_support {

class SharedStateListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    // Records the failure on the test that ended.
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    // Objects an earlier test leaked stay alive; only the ones this test adds are its own.
    std::size_t m_liveAtStart = 0;
};

}  // namespace testing_support
