/*
 * Sells the avatar frames of a table for one of two currencies. A purchase follows one path: the
 * id is resolved to a row, the balance is compared with the price, the currency is taken and the
 * frame recorded, and the analytics event goes out last. Init has to hand over the player data and
 * the table first; until then purchases are refused.
 */
#include "KQEventStoreLogicImpl.h"

#include <string>
#include <utility>

#include "Classes/MatchKernel/Economy/Stores/KQPurchaseAnalytics.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

bool IsCrystalPrice(const KQEVENTSTORETABLE_ENTRY& row) {
    return row.m_strPriceType == "crystal";
}

}  // namespace

KQEventStoreLogicImpl::KQEventStoreLogicImpl(PlayingLevelId playingLevelId)
    : m_kPlayingLevelId(std::move(playingLevelId)) {}

bool KQEventStoreLogicImpl::Init(std::shared_ptr<KQUserData> userData,
                                 std::shared_ptr<KQEventStoreTable> table) {
    m_pUserData = std::move(userData);
    m_pTable = std::move(table);
    return true;
}

// A price below 1 is refused, so a row without a real price cannot be had for free. Holding
// exactly the price is enough: 30 held pays a price of 30, 29 does not.
bool KQEventStoreLogicImpl::CanAfford(const KQEVENTSTORETABLE_ENTRY* row) const {
    if (!row || row->m_iPriceNum < 1 || !m_pUserData) {
        return false;
    }
    const int32_t held =
        IsCrystalPrice(*row) ? m_pUserData->GetCrystalCount() : m_pUserData->GetMoongrassCount();
    return held >= row->m_iPriceNum;
}

bool KQEventStoreLogicImpl::CanAfford(int32_t id) const {
    return CanAfford(RowOf(id));
}

// Charges without looking at the balance, so a caller has to get true from CanAfford first, as
// ExecuteBuy does. Only crystal spending goes to the server log.
void KQEventStoreLogicImpl::ExecutePrice(const KQEVENTSTORETABLE_ENTRY* row) {
    if (!row || !m_pUserData) {
        return;
    }
    if (IsCrystalPrice(*row)) {
        m_pUserData->DecreaseCrystal(row->m_iPriceNum);
        if (const std::shared_ptr<KQServerLog> log = KQServerLog::GetInstance()) {
            log->LogAvatarFrame(row->m_strName, 1, row->m_iPriceNum);
        } else {
            QorLog(2, "KQEventStoreLogic, no server log for frame %d of %d crystals", row->m_iId,
                   row->m_iPriceNum);
        }
    } else {
        m_pUserData->DecreaseMoongrass(row->m_iPriceNum);
    }
    m_pUserData->BoughtFrames(row->m_iId);
}

bool KQEventStoreLogicImpl::ExecuteBuy(int32_t id) {
    const KQEVENTSTORETABLE_ENTRY* row = RowOf(id);
    if (!CanAfford(row)) {
        return false;
    }
    ExecutePrice(row);
    // CanAfford returned true, so row and m_pUserData are both set here. The counts are read after
    // the charge and show what the player has left.
    KQPlatformUtil::FlurryLogEvent(
        "buy_" + row->m_strName,
        KQPurchaseAnalytics::Parameters(*m_pUserData, "moongrass", m_pUserData->GetMoongrassCount(),
                                        m_kPlayingLevelId ? m_kPlayingLevelId() : -1));
    return true;
}

const KQEVENTSTORETABLE_ENTRY* KQEventStoreLogicImpl::RowOf(int32_t id) const {
    if (!m_pTable) {
        QorLog(2, "KQEventStoreLogic, frame %d asked for before Init", id);
        return nullptr;
    }
    return m_pTable->GetEntryByID(id);
}
