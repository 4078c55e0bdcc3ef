#include "support/SharedStateListener.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Object.h"
#include "engine/Rc.h"

namespace {

class Probe : public engine::Object {};

// Runs this program on the one test and answers what it wrote and whether it passed.
struct ChildRun {
    std::string output;
    bool passed = false;
};

ChildRun RunAlone(const std::string& test) {
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                                " --gtest_also_run_disabled_tests --gtest_filter=" + test + " 2>&1";
    ChildRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    run.passed = pclose(pipe) == 0;
    return run;
}

// Run only through RunAlone: it leaves one engine object alive (held by a static, so that
// the leak checker of a sanitizer build does not report it as well).
TEST(SharedStateListenerTest, DISABLED_LeavesAnEngineObjectAlive) {
    static Probe* const leaked = new Probe();
    EXPECT_EQ(leaked->retainCount(), 1u);
}

TEST(SharedStateListenerTest, DISABLED_ReleasesEveryObjectItMakes) {
    engine::Rc<Probe> kept = engine::makeRc<Probe>();
    (new Probe())->autorelease();
    EXPECT_TRUE(kept);
}

TEST(SharedStateListenerTest, TheTestMainFailsATestThatLeavesEngineObjectsAlive) {
    const ChildRun leaking = RunAlone("SharedStateListenerTest.DISABLED_LeavesAnEngineObjectAlive");
    EXPECT_FALSE(leaking.passed);
    EXPECT_NE(leaking.output.find("test leaked 1 live engine objects"), std::string::npos)
        << leaking.output;
    EXPECT_NE(leaking.output.find("[  FAILED  ] SharedStateListenerTest."
                                  "DISABLED_LeavesAnEngineObjectAlive"),
              std::string::npos)
        << leaking.output;

    // Objects the shared instances (here the base pool) still hold are not leaks.
    const ChildRun clean = RunAlone("SharedStateListenerTest.DISABLED_ReleasesEveryObjectItMakes");
    EXPECT_TRUE(clean.passed) << clean.output;
}

TEST(SharedStateListenerTest, CountsOnlyTheObjectsLeftSinceTheTestStarted) {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    testing_support::SharedStateListener listener;
    auto* before = new Probe();
    listener.OnTestStart(test);
    auto* first = new Probe();
    auto* second = new Probe();
    EXPECT_NONFATAL_FAILURE(listener.OnTestEnd(test), "test leaked 2 live engine objects");

    second->release();
    listener.OnTestStart(test);
    listener.OnTestEnd(test);
    first->release();
    before->release();
}

}  // namespace
