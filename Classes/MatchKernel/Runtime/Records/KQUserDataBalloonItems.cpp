// The balloon-event items of the world progress record.
#include <algorithm>

#include "Classes/MatchKernel/Runtime/Core/ScopeGuard.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

// Uses find because indexing the map would add an entry for a kind that was only asked about.
int32_t KQUserData::GetBalloonAvailableItemCount(KQITEM_TYPES kind) const {
    const auto found = m_mapBalloonItems.find(kind);
    return found == m_mapBalloonItems.end() ? 0 : found->second;
}

bool KQUserData::UseBalloonItem(KQITEM_TYPES kind) {
    ScopeGuard guard = GuardChange();
    int32_t& count = m_mapBalloonItems[kind];
    // From 3 the count goes to 2; from 0 it would be -1 and is held at 0.
    count = std::max(0, count - 1);
    return true;
}

void KQUserData::SetBalloonItem(KQITEM_TYPES kind, int32_t count) {
    m_mapBalloonItems[kind] = count;
}
