// In-level items and pre-level boosts of the world progress record. An item whose count is
// used up gets one free use back once its recovery time (the item table's
// "seconds_to_recover", from the runtime) has passed since its last use; without a runtime or
// table none comes back. Boost kind 1 is the erase-cell item.

#include <algorithm>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorAssert.h"

int32_t KQUserData::GetAvaiableItemCount(KQITEM_TYPES kind) {
    const auto item = m_mapItems.find(kind);
    if (item == m_mapItems.end()) {
        return 0;
    }
    if (item->second.m_iCount > 0) {
        return item->second.m_iCount;
    }
    const auto runtime = KQGameRuntime::GetInstance();
    const auto itemTable = runtime != nullptr ? runtime->GetItemTable() : nullptr;
    if (itemTable == nullptr) {
        return 0;
    }
    const auto entry = itemTable->GetEntryByID(kind);
    if (entry == nullptr || entry->m_iSecondsToRecover < 0) {
        return 0;
    }
    return NowSeconds() - item->second.m_iLastUseTime > entry->m_iSecondsToRecover ? 1 : 0;
}

void KQUserData::AddItemCount(KQITEM_TYPES kind, int32_t count) {
    QOR_REQUIRE(count > 0, "Add count must be over zero!");
    const auto item = m_mapItems.find(kind);
    QOR_REQUIRE(item == m_mapItems.end() || item->second.m_iCount >= 0,
                "After add item count, item count must be >= 0");
    // A free use that has come back becomes a counted one.
    SetItemCount(kind, GetAvaiableItemCount(kind) + count);
}

void KQUserData::SetItemCount(KQITEM_TYPES kind, int32_t count) {
    ScopeGuard guard = GuardChange();
    m_mapItems[kind].m_iCount = count;
}

bool KQUserData::UseItem(KQITEM_TYPES kind) {
    const int32_t available = GetAvaiableItemCount(kind);
    if (available == 0) {
        return false;
    }
    ScopeGuard guard = GuardChange();
    SetItemCount(kind, std::max(0, m_mapItems[kind].m_iCount - 1));
    m_mapItems[kind].m_iLastUseTime = NowSeconds();
    const auto runtime = KQGameRuntime::GetInstance();
    if (const auto crystalStoreLogic =
            runtime != nullptr ? runtime->GetCrystalStoreLogic() : nullptr) {
        crystalStoreLogic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_USE_ITEM);
    }
    return true;
}

int32_t KQUserData::GetLastUseTime(KQITEM_TYPES kind) {
    return m_mapItems[kind].m_iLastUseTime;
}

void KQUserData::AddBoostItem(KQBOOST_ITEM_TYPES kind) {
    ScopeGuard guard = GuardChange();
    if (kind == KQBOOST_ITEM_ERASE_CELL) {
        AddItemCount(KQITEM_ERASE_CELL, 1);
        return;
    }
    ++m_mapBoostItems[kind].m_iCount;
}

bool KQUserData::UseBoostItem(KQBOOST_ITEM_TYPES kind) {
    ScopeGuard guard = GuardChange();
    if (kind == KQBOOST_ITEM_ERASE_CELL) {
        return false;
    }
    --m_mapBoostItems[kind].m_iCount;
    return true;
}

int32_t KQUserData::GetBoostItemCount(KQBOOST_ITEM_TYPES kind) {
    if (kind == KQBOOST_ITEM_ERASE_CELL) {
        return GetAvaiableItemCount(KQITEM_ERASE_CELL);
    }
    const auto boost = m_mapBoostItems.find(kind);
    return boost != m_mapBoostItems.end() ? boost->second.m_iCount : 0;
}

int32_t KQUserData::GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEMS slot, bool timeMode) {
    return GetBoostItemCount(MapBoostItem(slot, timeMode));
}
