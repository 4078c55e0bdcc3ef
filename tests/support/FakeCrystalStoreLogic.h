#pragma once
// A crystal store logic that records the holiday-sale questions, replies and resets it gets.

#include <vector>

#include "Classes/MatchKernel/KQCrystalStoreLogic.h"

namespace testing_support {

class FakeCrystalStoreLogic : public KQCrystalStoreLogic {
public:
    void AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER trigger) override { triggers.push_back(trigger); }
    void SetHolidayEventParam(const Json::Value& reply) override { holidayParams.push_back(reply); }
    void ResetHolidayEventData() override { ++resetCount; }

    std::vector<KQHOLIDAY_EVENT_TRIGGER> triggers;
    std::vector<Json::Value> holidayParams;
    int resetCount = 0;
};

}  // namespace testing_support
