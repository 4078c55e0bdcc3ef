/*
 * Answers both level questions by set membership, so an id the test has not added gets false.
 */
#include "FakeLevelLogic.h"

namespace testing_support {

bool FakeLevelLogic::LevelWorldExists(int32_t levelId) const {
    return worldLevels.contains(levelId);
}

bool FakeLevelLogic::IsBalloonLevel(int32_t levelId) const {
    return balloonLevels.contains(levelId);
}

}  // namespace testing_support
