/*
 * Checks that clearing the user session calls back the session objects alive at that moment in the
 * order they were created, and skips those destroyed before or during the clearing. The test
 * classes derive from the session interface and are not registered by hand. They report through a
 * vector or pointer that the test owns, so it must outlive them.
 */
#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingSession : public IGameSession {
public:
    RecordingSession(std::vector<std::string>& cleared, std::string name)
        : m_cleared(cleared), m_name(std::move(name)) {}
    void OnSessionCleared() override { m_cleared.push_back(m_name); }

private:
    std::vector<std::string>& m_cleared;
    std::string m_name;
};

TEST(IGameSessionTest, ClearsLiveObjectsInCreationOrder) {
    std::vector<std::string> cleared;
    RecordingSession first(cleared, "first");
    auto second = std::make_unique<RecordingSession>(cleared, "second");
    RecordingSession third(cleared, "third");

    IGameSession::ClearUserSession();
    EXPECT_EQ(cleared, (std::vector<std::string>{"first", "second", "third"}));

    cleared.clear();
    second.reset();
    IGameSession::ClearUserSession();
    EXPECT_EQ(cleared, (std::vector<std::string>{"first", "third"}));
}

// Clearing one object may release another session object.
class ReleasingSession : public IGameSession {
public:
    explicit ReleasingSession(std::unique_ptr<IGameSession>& other) : m_other(other) {}
    void OnSessionCleared() override { m_other.reset(); }

private:
    std::unique_ptr<IGameSession>& m_other;
};

TEST(IGameSessionTest, SkipsAnObjectReleasedWhileClearing) {
    std::vector<std::string> cleared;
    std::unique_ptr<IGameSession> released;
    ReleasingSession releasing(released);
    // Created after the releasing object, so its turn would come second; by then it has been
    // destroyed and must not be called.
    released = std::make_unique<RecordingSession>(cleared, "released");

    IGameSession::ClearUserSession();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(released, nullptr);
}

}  // namespace
