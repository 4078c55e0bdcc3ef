#pragma once
// A stage for the live events' dialogs: the store stage's game runtime with the game's own
// tournament and balloon logics and event progress record, talking to a loopback event
// server (the demo event archives, served with their ".hash"), the server time known, the
// clock scripted. The test describes an event, lets the logic load it, logs the player in
// with the replies it gives, or sets a state the server cannot reach in time.
//
//   describeWeek(open());            // the demo tournament, running now
//   loadWeek();                      // state 5
//   logInWeek(R"({"selfRank": 50})", R"([{"userId": "f1", "score": 5}])");

#include <json/value.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/Game/KQGameRuntimeParts.h"
#include "StoreStage.h"
#include "support/FakeClock.h"
#include "support/Network/LoopbackServer.h"

class KQCCBAnimNode;

namespace view_testing {

class EventParts : public EconomyParts {
public:
    std::shared_ptr<KQEventUserData> CreateEventUserData() override;
    std::shared_ptr<KQWeekEventLogic> CreateWeekEventLogic() override;
    std::shared_ptr<KQBalloonEventLogic> CreateBalloonEventLogic() override;

private:
    KQGameRuntimeParts m_kEvents;
};

class EventStage : public StoreStage {
protected:
    static constexpr int64_t kNow = 1700000000;

    void SetUp() override;
    void TearDown() override;

    KQWeekEventLogicImpl& week() const;
    KQBalloonEventLogicImpl& balloon() const;
    std::shared_ptr<KQEventUserData> eventPlayer() const;

    // A tournament description running from an hour ago for a day; the demo archive.
    Json::Value weekDesc() const;
    // A balloon description in its active phase (started an hour ago, no preparation) with the
    // reward scores and ids, and one bought play at 10 crystals.
    Json::Value balloonDesc(const std::vector<int32_t>& scores,
                            const std::vector<int32_t>& rewards) const;
    // Serves the description and the event's demo archive; the logic asks and settles.
    void loadWeek(const Json::Value& desc);
    void loadBalloon(const Json::Value& desc);
    // The player logged in socially as "me", then into the event with the replies.
    void logInWeek(const std::string& getscore, const std::string& friends = "[]");
    void logInBalloon(const std::string& getscore, const std::string& friends = "[]");
    // Frames until the condition holds (at most 10 s); whether it did.
    bool until(const std::function<bool()>& done);
    // The requests the loopback server got on the path ("/week/ranklist").
    std::size_t requestsTo(const std::string& path) const;
    // A second of frames: the dialogs' ticks run once.
    void second() { frames(60); }
    // The text of a label member of the dialog or of a part of a row.
    static std::string text(KQCCBDialog* dialog, const std::string& member);
    static std::string text(KQCCBAnimNode* row, const std::string& part);
    static bool shows(KQCCBDialog* dialog, const std::string& member);
    static bool shows(KQCCBAnimNode* row, const std::string& part);

    testing_support::FakeClock m_kClock{kNow};
    testing_support::LoopbackServer m_kServer;
};

}  // namespace view_testing
