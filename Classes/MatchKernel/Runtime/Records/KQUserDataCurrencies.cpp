// Currencies of the world progress record: crystals with their source counters, fruit and
// moongrass. Counts are not checked against going negative; callers check the price first.

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorEventManager.h"

int32_t KQUserData::GetCrystalCount() const {
    return m_iCrystalCount;
}

// Sets the balance outright. An unchanged count returns before the guard, with no update and no
// event. Going from 10 to 7 sends the decreased event but leaves m_iCrystalUsed alone; spending
// that has to be counted goes through DecreaseCrystal.
void KQUserData::SetCrystalCount(int32_t count) {
    if (count == m_iCrystalCount) {
        return;
    }
    // Kept because the member is overwritten before the comparison that picks the event.
    const int32_t previous = m_iCrystalCount;
    {
        // Stored before the event, so listeners that upload the record send the new count.
        ScopeGuard guard = GuardChange();
        m_iCrystalCount = count;
    }
    if (count > previous) {
        QorEventManager::GetInstance()->DispatchEvent(
            KQUserDataCrystalIncreasedEvent(shared_from_this()));
    } else {
        QorEventManager::GetInstance()->DispatchEvent(
            KQUserDataCrystalDecreasedEvent(shared_from_this()));
    }
}

// Moves crystals from the balance to the used total, so their sum stays the same: spending 20 of
// 50 leaves 30 and raises m_iCrystalUsed by 20.
void KQUserData::DecreaseCrystal(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iCrystalUsed += count;
    m_iCrystalCount -= count;
    QorEventManager::GetInstance()->DispatchEvent(
        KQUserDataCrystalDecreasedEvent(shared_from_this()));
}

// Raises only the counter of this source; the balance in m_iCrystalCount is not touched, and the
// same holds for the mail and purchase counters below.
void KQUserData::IncreaseRewardCrystal(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iRewardCrystal += count;
}

void KQUserData::IncreaseMailCrystal(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iMailCrystal += count;
}

void KQUserData::IncreaseIAPCrystal(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iIAPCrystal += count;
}

int32_t KQUserData::GetFruitCount() const {
    return m_iFruitCount;
}

// There is no test for an unchanged count here, so storing the same number again also sends the
// changed event.
void KQUserData::SetFruitCount(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iFruitCount = count;
    QorEventManager::GetInstance()->DispatchEvent(KQUserDataFruitChangedEvent(shared_from_this()));
}

int32_t KQUserData::GetMoongrassCount() const {
    return m_iMoongrassCount;
}

void KQUserData::SetMoongrassCount(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iMoongrassCount = count;
}

void KQUserData::DecreaseMoongrass(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iMoongrassUsed += count;
    m_iMoongrassCount -= count;
}

// Adds to the balance only; m_iMoongrassUsed keeps growing through DecreaseMoongrass alone.
void KQUserData::IncreaseMoongrass(int32_t count) {
    ScopeGuard guard = GuardChange();
    m_iMoongrassCount += count;
}
