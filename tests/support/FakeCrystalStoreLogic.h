#pragma once
// A crystal store logic that records the holiday-sale questions it is asked.

#include <vector>

#include "Classes/MatchKernel/KQCrystalStoreLogic.h"

namespace testing_support {

class FakeCrystalStoreLogic : public KQCrystalStoreLogic {
public:
    void AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER trigger) override { triggers.push_back(trigger); }

    std::vector<KQHOLIDAY_EVENT_TRIGGER> triggers;
};

}  // namespace testing_support
