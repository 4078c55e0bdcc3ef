#pragma once
// The end of levels on small fixture levels over a real progress record (UserDataFixture): a
// world table of the ids below bound to the runtime's level logic, a recording platform
// utility (push values, tracked events and level events) and a recording game-server client.
//
//   std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
//   collect(*level, 1, 10);
//   level->SetLeftMoves(0);
//   level->EndGame(true);
//
// World rows: 1 to 10, 99, 100 and 101 normal; 11 a bonus level with reward 3; 12 and 57
// obstacles; 20 a boss level.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/UserDataFixture.h"

namespace testing_support {

// Keeps what the game hands to the platform's trackers and push values.
class RecordingPlatformUtil : public QorPlatformUtilDesktop {
public:
    struct TrackedEvent {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    struct UserValue {
        std::string name;
        PN_USER_FIELD field;
        int32_t value;
        bool flag;
    };

    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override {
        trackedEvents.push_back({name, parameters});
    }
    void TrackEventLevel(const std::string& first, const std::string& second) override {
        levelEvents.push_back(first + " " + second);
    }
    void SetPnUserValue(const std::string& name, PN_USER_FIELD field, PnValue value,
                        bool flag) override {
        userValues.push_back({name, field, value.iValue, flag});
    }

    std::vector<TrackedEvent> trackedEvents;
    std::vector<std::string> levelEvents;
    std::vector<UserValue> userValues;
};

class LevelEndFixture : public UserDataFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // PlainLevel (4) with weight on all six normal pieces, 10 moves and 60 seconds for time
    // mode. Every type carries weight: a weight of 0 is written to an archive but not read back.
    static KQLevelData FixtureLevel();
    // The level initialised for the world row of the id (the runtime given, or a new one).
    std::shared_ptr<KQLevelRuntime> makeLevel(
        int32_t levelId, const KQLevelData& data,
        std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create());
    // The same, then started without an archiver on full lives.
    std::shared_ptr<KQLevelRuntime> startLevel(
        int32_t levelId, const KQLevelData& data,
        std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create());
    // Feeds n new objects of the type to the level's targets.
    static void collect(KQLevelRuntime& level, KQOBJECT_TYPE type, int n);

    RecordingPlatformUtil* platform = nullptr;
    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();

private:
    std::unique_ptr<QorPlatformUtil> m_pPreviousPlatform;
};

}  // namespace testing_support
