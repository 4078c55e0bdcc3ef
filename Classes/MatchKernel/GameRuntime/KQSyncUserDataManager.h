#pragma once
// The retry machine of the progress upload. The runtime's sync steps and the game scene's
// frame tell it where a request comes from, then ask it to move on; it knows nothing of the
// network. A sync that is not a retry and fails shows the failure indicator; the machine hides
// it after 3 seconds and uploads 10 seconds after that moment, then at 20, 40, 80 ... seconds
// from the same moment while the retries fail. A retry that succeeds, or a new sync, ends the
// schedule. One instance for the process; main thread only.
//
//   KQSyncUserDataManager* sync = KQSyncUserDataManager::getInstance();
//   sync->setFromWhereAndCriticalDataSynchronized(KQSyncUserDataManager::SyncUserDataScheduler);
//   sync->request();

#include <cstdint>

#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataState.h"

class KQSyncUserDataManager {
public:
    // Where a request comes from.
    enum FromWhere : int32_t {
        SyncUserDataStart = 0,             // a sync that is not a retry begins
        SyncUserDataSucceed = 1,           // a retry upload succeeded
        SyncUserDataAnimationFailure = 2,  // a sync that is not a retry failed
        SyncUserDataFail = 3,              // a retry upload failed
        SyncUserDataScheduler = 4,         // the game scene's frame
        DefaultPlace = 5,                  // nobody yet
    };

    // The one manager, made inactive on the first call.
    static KQSyncUserDataManager* getInstance();

    // Records the origin of the next request; it stays recorded after the request.
    void setFromWhereAndCriticalDataSynchronized(FromWhere fromWhere);
    // Lets the current state answer the recorded origin.
    void request();

    // Make the state current; the initial state's display time and the active state's wait
    // start with it (see the states).
    void setStateInactive();
    void setStateInitial();
    void setStateActive(bool first);
    void setStateSynchronizing();
    const KQSyncUserDataState& getState() const { return *m_pState; }

    // The recorded origin.
    FromWhere getFromWhere() const { return m_eFromWhere; }
    bool isRequestFromSyncUserDataStart() const { return m_eFromWhere == SyncUserDataStart; }
    bool isReqeustFromSyncUserDataSucceed() const { return m_eFromWhere == SyncUserDataSucceed; }
    bool isRequestFromSyncUserDataAnimationFailure() const {
        return m_eFromWhere == SyncUserDataAnimationFailure;
    }
    bool isRequestFromSyncUserDataFail() const { return m_eFromWhere == SyncUserDataFail; }
    bool isRequestFromSyncUserDataScheduler() const {
        return m_eFromWhere == SyncUserDataScheduler;
    }
    bool isRequestFromDefaultPlace() const { return m_eFromWhere == DefaultPlace; }

    // Seconds the failure indicator plays before the machine hides it.
    static int32_t getSyncUserDataFailureIconDisplayTime() { return 3; }
    // Seconds from hiding the indicator to the first retry.
    static int32_t getInitialWaitingTimeToSync() { return 10; }
    // What each failed retry multiplies the wait by.
    static int32_t getCoefficientOfWaitingTime() { return 2; }

    // Inactive with no origin recorded, as made (tests).
    void ResetForTests();

private:
    KQSyncUserDataManager();

    KQSyncUserDataStateInactive m_kInactive;
    KQSyncUserDataStateInitial m_kInitial;
    KQSyncUserDataStateActive m_kActive;
    KQSyncUserDataStateSynchronizing m_kSynchronizing;
    KQSyncUserDataState* m_pState;
    FromWhere m_eFromWhere = DefaultPlace;
};
