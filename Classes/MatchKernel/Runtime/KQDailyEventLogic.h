#pragma once
// The daily events of the server configuration. Only what the runtime calls is declared here;
// the logic comes with the economy. The logic is a session object.

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Runtime/KQServerConfig.h"

class KQLoginLogic;
class KQUserData;

class KQDailyEventLogic {
public:
    virtual ~KQDailyEventLogic() = default;
    // Binds the logic to the user's progress record; false when it cannot.
    virtual bool Init(std::shared_ptr<KQUserData> userData,
                      std::shared_ptr<KQLoginLogic> loginLogic) = 0;
    // Counts one level played for today's events.
    virtual void IncreasePlayCount() = 0;
    // The server configuration's daily events; empty without a login logic.
    virtual std::vector<DAILY_EVENT> GetDailyEvents() const = 0;
};
