/*
 * Drives the schedule that retries saving the user data after a failed sync, and checks its
 * states, log lines and uploads. The fixture records an origin on the manager and then makes a
 * request, which the current state answers by staying, moving on or logging a refusal. Time comes
 * from a fake clock, so ticks can be placed to the second. Uploads land in the fake runtime's list
 * and the indicator's animation in the fake layer's calls. The way round is inactive, initial,
 * active, synchronizing, then active again on failure or inactive on success.
 */
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/FakeSyncUserDataLayer.h"

namespace testing_support {
namespace {

using Manager = KQSyncUserDataManager;

class KQSyncUserDataManagerTest : public ::testing::Test {
protected:
    // The layer is reached through the runtime's animation, so both must be linked before a state
    // hides the indicator; otherwise layer.calls stays empty.
    KQSyncUserDataManagerTest() {
        scope.runtime->animation = std::make_shared<KQAnimation>();
        scope.runtime->animation->SetSyncUserDataLayer(&layer);
    }

    void send(Manager::FromWhere fromWhere) {
        // The origin goes in first because the request is judged by the origin recorded at that
        // moment. It stays recorded after the request.
        manager->setFromWhereAndCriticalDataSynchronized(fromWhere);
        manager->request();
    }
    void tick() { send(Manager::SyncUserDataScheduler); }
    std::string state() const { return manager->getState().getName(); }
    const std::vector<bool>& uploads() const { return scope.runtime->savedUserData; }
    // A tick one second before the seconds have passed starts no upload; the tick at them
    // starts one.
    void expectUploadAfter(int64_t seconds) {
        // Compared as a difference, so the helper can be called again after earlier uploads. The
        // seconds count from now, not from the start of the wait: at t + 12 with a wait of 20, the
        // caller passes 8.
        const std::size_t before = uploads().size();
        clock.Advance(seconds - 1);
        tick();
        EXPECT_EQ(uploads().size(), before) << "one second early";
        clock.Advance(1);
        tick();
        EXPECT_EQ(uploads().size(), before + 1);
    }

    // From inactive, by the way the game gets there: a failed sync, the indicator's 3 seconds,
    // the 10 seconds of waiting.
    void enter(const std::string& target) {
        if (target == "inactive") {
            return;
        }
        send(Manager::SyncUserDataAnimationFailure);
        if (target == "initial") {
            return;
        }
        // The tick is needed as well as the time, since the state moves only when a request
        // arrives.
        clock.Advance(3);
        tick();
        if (target == "active") {
            return;
        }
        // Any target not named above ends here, in synchronizing. This last tick starts an upload,
        // so one entry is already in uploads() on return.
        clock.Advance(10);
        tick();
    }

    FakeClock clock;
    FakeGameRuntimeScope scope;
    FakeSyncUserDataLayer layer;
    // One instance serves the whole process, so a body that plays several cases calls
    // ResetForTests between them.
    Manager* manager = Manager::getInstance();
};

// What a request logs: nothing, the change of state (level 0) or the refused origin (level 2).
enum class Logged { Nothing, Transfer, Refusal };

// One row: a request from the given origin, made in state from, leaves the manager in state to and
// logs as stated.
struct Transition {
    const char* from;
    Manager::FromWhere fromWhere;
    const char* to;
    Logged logged;
};

constexpr Manager::FromWhere kStart = Manager::SyncUserDataStart;
constexpr Manager::FromWhere kSucceed = Manager::SyncUserDataSucceed;
constexpr Manager::FromWhere kAnimationFailure = Manager::SyncUserDataAnimationFailure;
constexpr Manager::FromWhere kFail = Manager::SyncUserDataFail;
constexpr Manager::FromWhere kScheduler = Manager::SyncUserDataScheduler;
constexpr Manager::FromWhere kDefaultPlace = Manager::DefaultPlace;

// Four states times six origins, 24 rows. Transfer rows are the ones that change the state; a
// refusal leaves it as it was. A start leads to inactive from every state, and synchronizing
// refuses nothing.
const std::vector<Transition> kTransitions = {
    {"inactive", kStart, "inactive", Logged::Nothing},
    {"inactive", kSucceed, "inactive", Logged::Nothing},
    {"inactive", kAnimationFailure, "initial", Logged::Transfer},
    {"inactive", kFail, "inactive", Logged::Refusal},
    {"inactive", kScheduler, "inactive", Logged::Nothing},
    {"inactive", kDefaultPlace, "inactive", Logged::Refusal},
    {"initial", kStart, "inactive", Logged::Transfer},
    {"initial", kSucceed, "initial", Logged::Refusal},
    {"initial", kAnimationFailure, "initial", Logged::Refusal},
    {"initial", kFail, "initial", Logged::Refusal},
    {"initial", kScheduler, "initial", Logged::Nothing},
    {"initial", kDefaultPlace, "initial", Logged::Refusal},
    {"active", kStart, "inactive", Logged::Transfer},
    {"active", kSucceed, "active", Logged::Refusal},
    {"active", kAnimationFailure, "active", Logged::Refusal},
    {"active", kFail, "active", Logged::Refusal},
    {"active", kScheduler, "active", Logged::Nothing},
    {"active", kDefaultPlace, "active", Logged::Refusal},
    {"synchronizing", kStart, "inactive", Logged::Transfer},
    {"synchronizing", kSucceed, "inactive", Logged::Transfer},
    {"synchronizing", kAnimationFailure, "synchronizing", Logged::Nothing},
    {"synchronizing", kFail, "active", Logged::Transfer},
    {"synchronizing", kScheduler, "synchronizing", Logged::Nothing},
    {"synchronizing", kDefaultPlace, "synchronizing", Logged::Nothing},
};

// Raises the first letter and adds the prefix, so "initial" becomes "KQSyncUserDataStateInitial".
// The name must be non-empty and start with a lower-case ASCII letter.
std::string ClassOf(const std::string& state) {
    std::string name = state;
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "KQSyncUserDataState" + name;
}

// The origins a state may refuse.
std::string RefusedOrigin(Manager::FromWhere fromWhere) {
    switch (fromWhere) {
        case kSucceed:
            return "sync user data succeed.";
        case kAnimationFailure:
            return "sync user data animation failure.";
        case kFail:
            return "sync user data fail.";
        case kDefaultPlace:
            return "default place.";
        // Start and scheduler end up here. No row refuses them, and a row that did would fail on
        // this text.
        default:
            return "(never refused)";
    }
}

// Every state against every origin, with the clock standing still (the scheduler's timed moves
// are the schedule tests' business).
TEST_F(KQSyncUserDataManagerTest, EveryStateAnswersEveryOriginAsTheTableSays) {
    // The digits are matched but not compared, so the expected text does not depend on the number
    // logged.
    const std::regex errorPrefix("^handle:[0-9]+, ");
    for (const Transition& row : kTransitions) {
        SCOPED_TRACE(std::string(row.from) + " <- " + std::to_string(row.fromWhere));
        // Without the reset a row would begin in the state the previous row ended in.
        manager->ResetForTests();
        enter(row.from);
        ASSERT_EQ(state(), row.from);
        // Taken after enter(), because reaching synchronizing has already cost one upload.
        const std::size_t uploadsBefore = uploads().size();

        // Capturing starts only now, so the transfers logged on the way to the row's state are not
        // counted.
        LogCapture log;
        send(row.fromWhere);

        EXPECT_EQ(state(), row.to);
        EXPECT_EQ(manager->getFromWhere(), row.fromWhere);
        // Holds for active with a tick too: none of its 10 seconds has passed.
        EXPECT_EQ(uploads().size(), uploadsBefore);
        const std::vector<LogLine> lines = log.lines();
        if (row.logged == Logged::Nothing) {
            // The message is built only when the expectation fails, that is when there is a first
            // line to show.
            EXPECT_TRUE(lines.empty()) << lines.front().text;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        if (row.logged == Logged::Transfer) {
            EXPECT_EQ(lines[0],
                      (LogLine{0, ClassOf(row.from) + "::handle: transfer to the state \"" +
                                      row.to + "\""}));
        } else {
            EXPECT_EQ(lines[0].level, 2);
            EXPECT_TRUE(std::regex_search(lines[0].text, errorPrefix)) << lines[0].text;
            EXPECT_EQ(std::regex_replace(lines[0].text, errorPrefix, ""),
                      ClassOf(row.from) + "::handle: the request's from the " +
                          RefusedOrigin(row.fromWhere));
        }
    }
}

TEST_F(KQSyncUserDataManagerTest, IsOneInstanceMadeInactiveWithNoOrigin) {
    EXPECT_EQ(Manager::getInstance(), manager);
    EXPECT_EQ(state(), "inactive");
    EXPECT_TRUE(manager->isRequestFromDefaultPlace());
}

TEST_F(KQSyncUserDataManagerTest, OriginPredicatesAnswerTheRecordedOrigin) {
    using Predicate = bool (Manager::*)() const;
    // The position is the origin's number, so the order must follow the values of FromWhere; entry
    // 4 answers for the scheduler.
    const Predicate predicates[] = {
        &Manager::isRequestFromSyncUserDataStart,
        &Manager::isReqeustFromSyncUserDataSucceed,
        &Manager::isRequestFromSyncUserDataAnimationFailure,
        &Manager::isRequestFromSyncUserDataFail,
        &Manager::isRequestFromSyncUserDataScheduler,
        &Manager::isRequestFromDefaultPlace,
    };
    for (int32_t origin = 0; origin <= 5; ++origin) {
        // Only the origin is recorded. No request follows, so no state handles it.
        manager->setFromWhereAndCriticalDataSynchronized(static_cast<Manager::FromWhere>(origin));
        for (int32_t asked = 0; asked <= 5; ++asked) {
            EXPECT_EQ((manager->*predicates[asked])(), asked == origin) << origin << " " << asked;
        }
    }
}

TEST_F(KQSyncUserDataManagerTest, HidesTheIndicatorAfterThreeSecondsThenRetriesAtTheGrowingWait) {
    send(Manager::SyncUserDataAnimationFailure);
    // Two of the indicator's three seconds, so it has to stay.
    clock.Advance(2);
    tick();
    EXPECT_EQ(state(), "initial");
    EXPECT_TRUE(layer.calls.empty());

    clock.Advance(1);  // t: the indicator goes, the wait of 10 starts
    tick();
    EXPECT_EQ(state(), "active");
    EXPECT_EQ(layer.calls, CallJournal{"playSyncFailureDisappearAnimation"});

    expectUploadAfter(10);  // t + 10
    EXPECT_EQ(uploads(), std::vector<bool>{true});
    EXPECT_EQ(state(), "synchronizing");
    clock.Advance(1);
    tick();  // t + 11: the upload is on its way
    EXPECT_EQ(uploads().size(), 1u);

    // The doubled wait runs from t, not from the failure: 20 seconds from t leave 8 at t + 12.
    clock.Advance(1);
    send(Manager::SyncUserDataFail);  // t + 12: the wait is 20
    EXPECT_EQ(state(), "active");
    expectUploadAfter(8);  // t + 20
    EXPECT_EQ(uploads(), (std::vector<bool>{true, true}));

    clock.Advance(25);
    send(Manager::SyncUserDataFail);  // t + 45, past the new wait of 40
    tick();
    EXPECT_EQ(uploads().size(), 3u);

    send(Manager::SyncUserDataSucceed);
    EXPECT_EQ(state(), "inactive");
    // Longer than any wait used so far, to show that success ended the schedule and did not just
    // postpone it.
    clock.Advance(1000);
    tick();
    EXPECT_EQ(uploads().size(), 3u);
    // The indicator was hidden once, on the first entry to active; the later returns to active do
    // not play it again.
    EXPECT_EQ(layer.calls, CallJournal{"playSyncFailureDisappearAnimation"});
}

TEST_F(KQSyncUserDataManagerTest, ANewSyncCancelsTheScheduleAndTheNextFailureStartsOver) {
    enter("active");
    // Half of the 10 seconds, so that the start arrives with an upload still pending.
    clock.Advance(5);
    send(Manager::SyncUserDataStart);
    EXPECT_EQ(state(), "inactive");
    clock.Advance(100);
    tick();
    EXPECT_TRUE(uploads().empty());

    // The new failure goes through both waits from the beginning, 3 seconds and then 10, and gets
    // no credit for the 5 seconds spent before.
    send(Manager::SyncUserDataAnimationFailure);
    clock.Advance(2);
    tick();
    EXPECT_EQ(state(), "initial");
    clock.Advance(1);
    tick();
    expectUploadAfter(10);
}

// Each failed retry doubles the wait from the same start until it stays at the largest wait.
TEST_F(KQSyncUserDataManagerTest, RetriesFallAtStartPlusTheDoubledWaitWhichNeverOverflows) {
    send(Manager::SyncUserDataAnimationFailure);
    clock.Advance(3);
    tick();
    // The moment active is entered. Every later due time is this start plus the current wait,
    // never the previous retry plus a wait.
    const int64_t start = clock.BootSeconds();
    int64_t wait = Manager::getInitialWaitingTimeToSync();
    // From 10, doubling passes the 32-bit maximum at the 28th failure (10 * 2^28 = 2684354560), so
    // the last six of the 34 retries run at the largest wait.
    for (int retry = 0; retry < 34; ++retry) {
        SCOPED_TRACE(retry);
        // Set absolutely rather than advanced: once the wait stays at its largest, the due time
        // repeats and the clock has to step back a second to be early again.
        clock.SetBootSeconds(start + wait - 1);
        tick();
        ASSERT_EQ(uploads().size(), static_cast<std::size_t>(retry));
        clock.SetBootSeconds(start + wait);
        tick();
        ASSERT_EQ(uploads().size(), static_cast<std::size_t>(retry + 1));
        send(Manager::SyncUserDataFail);
        // The product is formed in 64 bits and cut afterwards, so doubling the 32-bit maximum
        // cannot overflow here.
        wait = std::min<int64_t>(wait * Manager::getCoefficientOfWaitingTime(),
                                 std::numeric_limits<int32_t>::max());
    }
    EXPECT_EQ(wait, std::numeric_limits<int32_t>::max());
}

TEST_F(KQSyncUserDataManagerTest, AnUploadThatFailsAtOnceWaitsForTheDoubledWait) {
    // The failure arrives inside the tick that started the upload. The log order below shows that
    // the move to synchronizing comes before the runtime is called; otherwise active would get the
    // failure and refuse it.
    scope.runtime->onSaveUserData = [this](bool) { send(Manager::SyncUserDataFail); };
    enter("active");
    LogCapture log;
    clock.Advance(10);
    tick();
    EXPECT_EQ(state(), "active");
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "KQSyncUserDataStateActive::handle: transfer to the state "
                               "\"synchronizing\"",
                               "KQSyncUserDataStateSynchronizing::handle: transfer to the state "
                               "\"active\"",
                           }));
    // The wait is now 20 from the start and 10 have passed, so 10 remain.
    expectUploadAfter(10);
}

// The waits are intervals: a device clock set back or forward neither stalls nor hurries them.
TEST_F(KQSyncUserDataManagerTest, TheScheduleKeepsItsPaceWhenTheDeviceClockIsChanged) {
    send(Manager::SyncUserDataAnimationFailure);
    // One day back. With the two days forward further down, the wall clock ends one day ahead
    // while the intervals keep their length.
    clock.SetWallSeconds(clock.WallSeconds() - 86400);
    clock.Advance(3);
    tick();
    EXPECT_EQ(state(), "active");
    clock.SetWallSeconds(clock.WallSeconds() + 2 * 86400);
    expectUploadAfter(10);
}

TEST_F(KQSyncUserDataManagerTest, WithoutAPresentationOrIndicatorTheIndicatorWaitStillEnds) {
    const std::shared_ptr<KQAnimation> withoutLayer = std::make_shared<KQAnimation>();
    // Two cases: no animation at all, and an animation that has no layer.
    for (const std::shared_ptr<KQAnimation>& animation :
         {std::shared_ptr<KQAnimation>(), withoutLayer}) {
        manager->ResetForTests();
        scope.runtime->animation = animation;
        send(Manager::SyncUserDataAnimationFailure);
        clock.Advance(3);
        tick();
        EXPECT_EQ(state(), "active");
    }
    EXPECT_TRUE(layer.calls.empty());
}

// Without a runtime the retry cannot start; it counts as a failed one, so the wait still grows
// and one line is logged per retry, not per frame.
TEST_F(KQSyncUserDataManagerTest, WithoutARuntimeARetryCountsAsFailed) {
    enter("active");
    // Only the registered instance is removed; the scope keeps its runtime, so uploads() can still
    // be read.
    KQGameRuntime::SetInstance(nullptr);
    clock.Advance(10);
    LogCapture log;
    // The first frame finds the wait over, fails and doubles it to 20; the other four find 10
    // seconds still to go and log nothing.
    for (int frame = 0; frame < 5; ++frame) {
        tick();
    }
    EXPECT_EQ(state(), "active");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(
        log.contains("KQSyncUserDataStateActive::handle: no runtime to upload the user "
                     "data.",
                     2));

    KQGameRuntime::SetInstance(scope.runtime);
    // The missed retry doubled the wait, so the next falls at 20 from the start, 10 seconds after
    // it.
    expectUploadAfter(10);
    EXPECT_EQ(uploads(), std::vector<bool>{true});
}

}  // namespace
}  // namespace testing_support
