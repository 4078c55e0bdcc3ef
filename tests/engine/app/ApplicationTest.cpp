/*
 * Checks that an Application registers itself as the shared one while it lives, and that run()
 * calls the launch hook.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingApplication : public engine::Application {
public:
    explicit RecordingApplication(std::vector<std::string>* calls) : m_calls(calls) {}
    bool didFinishLaunching() override {
        m_calls->push_back("launched");
        return true;
    }
    void didEnterBackground() override { m_calls->push_back("background"); }
    void willEnterForeground() override { m_calls->push_back("foreground"); }

private:
    std::vector<std::string>* m_calls;
};

TEST(ApplicationTest, RunLaunchesTheOneApplication) {
    std::vector<std::string> calls;
    EXPECT_EQ(engine::Application::shared(), nullptr);
    {
        // The inner scope ends the application's life before shared() is checked again.
        RecordingApplication application(&calls);
        EXPECT_EQ(engine::Application::shared(), &application);
        EXPECT_TRUE(application.run());
        // The death test runs in a child process, so the first application stays registered here.
        EXPECT_DEATH(RecordingApplication second(&calls),
                     "engine: a second Application while one lives");
    }
    EXPECT_EQ(engine::Application::shared(), nullptr);
    // Neither background nor foreground may appear.
    EXPECT_EQ(calls, (std::vector<std::string>{"launched"}));
}

}  // namespace
