/*
 * Checks the recorder that passes push notification values to the platform from a worker thread.
 * The test thread pushes values through the singleton, the worker takes them off the queue, and a
 * recording platform turns each into a line of text. Destroying the instance makes the worker
 * finish its queue and end, so results are read only afterwards, without a lock. The next use of
 * the recorder creates a new instance with a new worker.
 */
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace {

using testing_support::FakeClock;
using testing_support::FakeGameRuntimeScope;
using testing_support::LogCapture;

// What reached the platform, in order: "<key> <type> <value> <flag>" for installation values,
// "user <id> <field> <value> <flag>" for the player's. Written by the recorder's worker only;
// read once the worker has ended.
class PnRecordingPlatform : public QorPlatformUtilDesktop {
public:
    // Writes into a vector owned by the fixture, so the lines can be read after the worker has
    // gone.
    explicit PnRecordingPlatform(std::vector<std::string>* values) : m_pValues(values) {}
    void SetPnValue(const std::string& name, PnValue value, PN_VALUE_TYPE type,
                    bool flag) override {
        // The integer member is read for every kind of value: a bool shows as 0 or 1 and a time as
        // its seconds. Type 0 stands for an int, 1 for a bool and 2 for a time.
        m_pValues->push_back(name + " " + std::to_string(type) + " " +
                             std::to_string(value.iValue) + " " + std::to_string(flag));
    }
    void SetPnUserValue(const std::string& name, PN_USER_FIELD field, PnValue value,
                        bool flag) override {
        m_pValues->push_back("user " + name + " " + std::to_string(field) + " " +
                             std::to_string(value.iValue) + " " + std::to_string(flag));
    }

private:
    std::vector<std::string>* m_pValues;
};

class KQRecordPnInformationManagerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform is installed before the first recorder() call, so the worker has it from
        // its first value on.
        QorSDKUtil::getInstance()->SetPlatformUtil(std::make_unique<PnRecordingPlatform>(&values));
        scope.runtime->userData = KQUserData::Create();
    }

    // Ends the worker, which first hands over what is queued; then what the platform got.
    const std::vector<std::string>& HandedOver() {
        // This has to come before values is read. While the worker lives it may still be appending
        // to the vector.
        KQRecordPnInformationManager::destroyInstance();
        return values;
    }

    KQRecordPnInformationManager& recorder() {
        return *KQRecordPnInformationManager::getInstance();
    }

    std::vector<std::string> values;
    FakeClock clock{1700000000};
    FakeGameRuntimeScope scope;
};

TEST_F(KQRecordPnInformationManagerThreadTest, ValuesReachThePlatformInTheOrderTheyWerePushed) {
    for (int i = 0; i < 200; ++i) {
        // The value and the flag both change with i, so a swapped or lost entry shows up. For i =
        // 3 the line is "k 0 3 0".
        recorder().setPnIntValueImplementation("k", i, i % 2 == 0);
    }

    const std::vector<std::string>& handed = HandedOver();
    // Stops the test on a wrong size, since the loop below indexes up to 199.
    ASSERT_EQ(handed.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(handed[i], "k 0 " + std::to_string(i) + " " + std::to_string(i % 2 == 0));
    }
}

// The exit comes while values are still queued: all of them are handed over first.
TEST_F(KQRecordPnInformationManagerThreadTest, AnExitAfterPushesStillHandsThemAllOver) {
    // Repeated because how far the worker has got when the exit comes differs from run to run.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // No lock is needed: the worker of the previous round has already ended.
        values.clear();
        recorder().setPnBoolValueImplementation("a", true, false);
        recorder().setPnBoolValueImplementation("b", false, true);
        // No value is passed for a time; the current clock second is recorded.
        recorder().setPnTimeValueImplementation("c", true);

        EXPECT_EQ(HandedOver(),
                  (std::vector<std::string>{"a 1 1 0", "b 1 0 1", "c 2 1700000000 1"}));
    }
}

TEST_F(KQRecordPnInformationManagerThreadTest, TheStartAndTheBackgroundRecordTheBuildAndTheTimes) {
    recorder().setPnValueWhenInitialization();
    // The clock moves while the first values may still be queued. The enter time must stay
    // 1700000000, so it has to be taken when the value is pushed, not when the worker hands it
    // over.
    clock.Advance(60);
    recorder().setPnValueWhenExitGame();

    EXPECT_EQ(HandedOver(),
              (std::vector<std::string>{"internalVersion 0 267 0", "enterGameTime 2 1700000000 1",
                                        "exitGameTime 2 1700000060 1"}));
}

TEST_F(KQRecordPnInformationManagerThreadTest, TheAccountKindFollowsTheSocialUserId) {
    struct Case {
        const char* userId;
        const char* key;
    };
    // An empty id means a guest, and an id that begins with "gp" a Google player. The rest count
    // as Facebook, including a lone "g", which is too short for the prefix.
    for (const Case& test :
         {Case{"", "isGuestUser"}, Case{"g", "isFacebookUser"}, Case{"fb12", "isFacebookUser"},
          Case{"gp", "isGooglePlayerUser"}, Case{"gp123", "isGooglePlayerUser"}}) {
        SCOPED_TRACE(test.userId);
        values.clear();
        scope.runtime->userData->SetSocialUserId(test.userId);
        // The argument arrives as the trailing flag, here 0. After a login the same value is sent
        // with 1.
        recorder().setPnValueUserType(false);
        EXPECT_EQ(HandedOver(), std::vector<std::string>{std::string(test.key) + " 1 1 0"});
    }
}

TEST_F(KQRecordPnInformationManagerThreadTest, AfterALoginTheAccountTheLevelAndThePaidFlag) {
    scope.runtime->userData->SetSocialUserId("fb7");
    scope.runtime->userData->SetCurrentLevel(12, false);

    recorder().setPnValueWhenUserDataReady();

    // The player's values are filed under the social user id: field 1 carries level 12, and field
    // 0 the paid flag, which is 0 for this new record.
    EXPECT_EQ(HandedOver(), (std::vector<std::string>{"isFacebookUser 1 1 1", "user fb7 1 12 0",
                                                      "user fb7 0 0 1"}));
}

TEST_F(KQRecordPnInformationManagerThreadTest, WithoutAProgressRecordThePlayersValuesAreSkipped) {
    scope.runtime->userData = nullptr;
    LogCapture log;

    recorder().setPnValueWhenUserDataReady();

    // Without a record the account kind is left out as well, so nothing at all reaches the
    // platform.
    EXPECT_TRUE(HandedOver().empty());
    EXPECT_TRUE(log.contains("setPnUserValueCurrentLevel, no progress record", 2));
}

TEST_F(KQRecordPnInformationManagerThreadTest, AValueOfNoKindIsLoggedAndSkipped) {
    LogCapture log;
    // A default-built entry has no kind. The valid value pushed after it shows that the worker
    // skips it and carries on.
    recorder().pushPnThreadData(std::make_shared<KQPnThreadData>());
    recorder().setPnIntValueImplementation("after", 1, false);

    EXPECT_EQ(HandedOver(), std::vector<std::string>{"after 0 1 0"});
    EXPECT_TRUE(log.contains("incorrect pn data type. check it, please", 2));
}

TEST_F(KQRecordPnInformationManagerThreadTest, DestroyingWithoutARecorderDoesNothing) {
    KQRecordPnInformationManager::destroyInstance();
    // At this point there is certainly no instance left, so a repeated call has to be harmless.
    KQRecordPnInformationManager::destroyInstance();
    EXPECT_TRUE(values.empty());
}

}  // namespace
