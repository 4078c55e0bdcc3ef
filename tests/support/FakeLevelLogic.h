#pragma once
// Level progression that knows the world and balloon ids the test gives it.
//
//   auto levelLogic = std::make_shared<FakeLevelLogic>();
//   levelLogic->worldLevels = {1, 2, 3};

#include <set>

#include "Classes/MatchKernel/KQLevelLogic.h"

namespace testing_support {

class FakeLevelLogic : public KQLevelLogic {
public:
    bool LevelWorldExists(int32_t levelId) const override;
    bool IsBalloonLevel(int32_t levelId) const override;

    std::set<int32_t> worldLevels;
    std::set<int32_t> balloonLevels;
};

}  // namespace testing_support
