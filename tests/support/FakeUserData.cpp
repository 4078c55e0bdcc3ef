/*
 * Lets a test spend items from itemCounts, noting each successful use and its time; a refused use
 * adds to neither record.
 */
#include "support/FakeUserData.h"

#include "Classes/Base/KQClock.h"

namespace testing_support {

bool FakeUserData::UseItem(KQITEM_TYPES kind) {
    int32_t& count = itemCounts[kind];
    if (refuseUse || count <= 0) {
        return false;
    }
    --count;
    lastUseTimes[kind] = static_cast<int32_t>(KQClock::Get().WallSeconds());
    usedItems.push_back(kind);
    return true;
}

}  // namespace testing_support
