#pragma once
// The daily events of the server configuration: windows of the day in which the fifth level
// played earns the event's reward once the game server confirms it. The runtime calls it; the
// logic itself is the economy's.

#include <memory>
#include <optional>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/KQServerConfig.h"

class KQLoginLogic;
class KQUserData;

class KQDailyEventLogic {
public:
    virtual ~KQDailyEventLogic() = default;
    // Binds the logic to the user's progress record; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQLoginLogic> loginLogic) = 0;
    // The events of the login's server configuration; empty without a login logic.
    virtual std::vector<DAILY_EVENT> GetDailyEvents() const = 0;
    // The first event whose window holds the local time now; none outside every window.
    virtual std::optional<DAILY_EVENT> GetCurrentDailyEvent() const = 0;
    virtual bool IsInDailyEvent() const = 0;
    // Counts one level played for the current event; the fifth asks the server to confirm.
    virtual void IncreasePlayCount() = 0;
};
