#pragma once
// Asks the game server once per start for its configuration ("login"), keeps the answer as
// a SERVER_CONFIG, stores its tuning part (GAMEDATA record 16) so that the last known values
// apply from the next start, and tells its listeners when the answer has arrived. Until then
// the stored tuning values are in force. Main thread only.
//
//   logic->ListenToOnLoginToServerFinished([](std::shared_ptr<KQLoginLogic> logic) {
//       int seconds = logic->GetDynamicConfig().GetLifeRecoverSeconds();
//   });
//
// States: not received -> received (never back). A failed request changes nothing and is not
// retried; clearing the user session drops the listeners but keeps the configuration.

#include <json/value.h>

#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/IGameSession.h"
#include "Classes/MatchKernel/Runtime/Core/KQServerConfig.h"

class IStore;

class KQLoginLogic : public IGameSession, public std::enable_shared_from_this<KQLoginLogic> {
public:
    using Listener = std::function<void(std::shared_ptr<KQLoginLogic>)>;

    KQLoginLogic() = default;

    // Applies the stored dynamic configuration and sends "login" with {"version": KQ_GAME_VERSION};
    // true. Fatal once a configuration was received.
    bool Init(IStore* store);
    // Runs the listener at once when the configuration has arrived, else when it arrives
    // (listeners run in the order they registered); true.
    bool ListenToOnLoginToServerFinished(Listener listener);

    bool HasHolidayEvent() const { return m_kServerConfig.IsInHolidayEvent(); }
    bool HasDailyEvent() const { return !m_kServerConfig.GetDailyEvents().empty(); }
    const std::vector<DAILY_EVENT>& GetAvailableDailyEvents() const {
        return m_kServerConfig.GetDailyEvents();
    }
    DYNAMIC_CONFIG& GetDynamicConfig() { return m_kServerConfig.GetDynamicConfig(); }
    // Stores the dynamic configuration.
    void Save();

    // Drops every listener still waiting.
    void OnSessionCleared() override;

private:
    void OnLoginFinished(bool ok, const Json::Value& reply);

    boost::signals2::signal<void(std::shared_ptr<KQLoginLogic>)> m_kOnLoginToServerFinished;
    SERVER_CONFIG m_kServerConfig;
    bool m_bReceived = false;
};
