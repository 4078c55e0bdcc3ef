#pragma once
// The daily events: the current event is the first of the login's list whose window (from its
// local start hour for its duration, never past midnight) holds the local time now. Plays are
// counted per event in the player data; from the fifth play of a day the game server is asked
// ("event/query/daily") to confirm the event, one question at a time, and a confirmation of
// the same event grants and shows its reward. Any successful answer consumes the event for the
// day. Main thread only.
//
//   auto logic = std::make_shared<KQDailyEventLogicImpl>(showReward);
//   logic->Init(userData, loginLogic);
//   logic->IncreasePlayCount();   // at the end of every level

#include <functional>
#include <memory>

#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Economy/KQDailyEventLogic.h"

class KQDailyEventLogicImpl : public KQDailyEventLogic,
                              public IGameSession,
                              public std::enable_shared_from_this<KQDailyEventLogicImpl> {
public:
    // Grants the reward of the id and shows it.
    using ExecuteAndShowReward = std::function<void(int32_t rewardId)>;

    // The fifth play of a day asks for the confirmation.
    static constexpr int32_t kPlaysToConfirm = 5;

    explicit KQDailyEventLogicImpl(ExecuteAndShowReward executeAndShowReward);

    // Without player data: logged, and nothing is bound.
    bool Init(std::shared_ptr<KQUserData> userData,
              std::shared_ptr<KQLoginLogic> loginLogic) override;
    void OnSessionCleared() override {}
    std::vector<DAILY_EVENT> GetDailyEvents() const override;
    std::optional<DAILY_EVENT> GetCurrentDailyEvent() const override;
    bool IsInDailyEvent() const override;
    void IncreasePlayCount() override;
    // Asks the server to confirm the event; nothing for an event consumed today or while a
    // question is in flight.
    void MakeCurrentDailyEventConfirmRequest(const DAILY_EVENT& event);
    // The server confirmed the event: its reward is granted and shown.
    void OnDailyEventConfirmSucceed(const DAILY_EVENT& event);

private:
    void OnConfirmAnswer(const DAILY_EVENT& event, bool ok, const Json::Value& reply);

    ExecuteAndShowReward m_kExecuteAndShowReward;
    std::shared_ptr<KQUserData> m_pUserData;
    std::shared_ptr<KQLoginLogic> m_pLoginLogic;
    bool m_bRequestInFlight = false;
};
