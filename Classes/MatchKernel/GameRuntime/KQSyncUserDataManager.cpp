/*
 * Owns the four states of the upload retry as members and points at the current one. request()
 * hands control to that state's handle(), and the setState methods move the pointer.
 */
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"

KQSyncUserDataManager* KQSyncUserDataManager::getInstance() {
    static KQSyncUserDataManager instance;
    return &instance;
}

// m_pState is declared after the states, so it points at a member already built.
KQSyncUserDataManager::KQSyncUserDataManager()
    : m_kInactive(*this),
      m_kInitial(*this),
      m_kActive(*this),
      m_kSynchronizing(*this),
      m_pState(&m_kInactive) {}

void KQSyncUserDataManager::setFromWhereAndCriticalDataSynchronized(FromWhere fromWhere) {
    m_eFromWhere = fromWhere;
}

void KQSyncUserDataManager::request() {
    m_pState->handle();
}

void KQSyncUserDataManager::setStateInactive() {
    m_pState = &m_kInactive;
}

void KQSyncUserDataManager::setStateInitial() {
    m_kInitial.setData();
    m_pState = &m_kInitial;
}

void KQSyncUserDataManager::setStateActive(bool first) {
    // The state object is reused, so its data is set afresh on each entry, before it becomes
    // current.
    m_kActive.setData(first);
    m_pState = &m_kActive;
}

void KQSyncUserDataManager::setStateSynchronizing() {
    m_pState = &m_kSynchronizing;
}

void KQSyncUserDataManager::ResetForTests() {
    // The initial and active states set their data on entry, so they need no reset.
    m_pState = &m_kInactive;
    m_eFromWhere = DefaultPlace;
}
