/*
 * Gathers values about the installation and the player and queues them for the worker thread
 * inherited from KQPnThread. The set methods wrap a value in a PnValue, pair it with a key or a
 * user field, and pass it to pushPnThreadData. Installation values go through the three typed
 * Implementation methods; player values read the progress record first and carry its social user
 * id. The setPnValueWhen methods group these calls for one moment of the game's life.
 */
#include "KQRecordPnInformationManager.h"

#include <memory>

#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQGameVersion.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

KQRecordPnInformationManager* g_pInstance = nullptr;

// The runtime's progress record, or null (logged, naming the operation).
std::shared_ptr<KQUserData> PlayerRecord(const char* operation) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // A missing runtime and a missing record both end as null. The shared pointer keeps the record
    // alive while the caller reads from it.
    std::shared_ptr<KQUserData> userData = runtime ? runtime->GetUserData() : nullptr;
    if (!userData) {
        QorLog(2, "%s, no progress record to take the value from", operation);
    }
    return userData;
}

}  // namespace

KQRecordPnInformationManager* KQRecordPnInformationManager::getInstance() {
    if (g_pInstance == nullptr) {
        g_pInstance = new KQRecordPnInformationManager();
        // The thread starts only after the constructor has returned, so it cannot meet a
        // half-built recorder.
        g_pInstance->start(nullptr);
    }
    return g_pInstance;
}

void KQRecordPnInformationManager::destroyInstance() {
    // Deleting null does nothing, so a repeated call has no effect. A getInstance call after this
    // builds a new recorder with a new thread.
    delete g_pInstance;
    g_pInstance = nullptr;
}

KQRecordPnInformationManager::KQRecordPnInformationManager() = default;

KQRecordPnInformationManager::~KQRecordPnInformationManager() {
    // The exit request must come before the wait, which otherwise has no end to wait for. Waiting
    // here keeps the object in existence until its worker is done with it.
    setShouldExit();
    wait();
}

void KQRecordPnInformationManager::setPnIntValueImplementation(const std::string& key, int value,
                                                               bool flag) {
    PnValue pnValue{};
    // The member filled here and the type tag below belong together: change one and the other must
    // follow.
    pnValue.iValue = value;
    pushPnThreadData(createPnInstallationData(key, PN_VALUE_TYPE_INT, pnValue, flag));
}

void KQRecordPnInformationManager::setPnBoolValueImplementation(const std::string& key, bool value,
                                                                bool flag) {
    PnValue pnValue{};
    pnValue.bValue = value;
    pushPnThreadData(createPnInstallationData(key, PN_VALUE_TYPE_BOOL, pnValue, flag));
}

void KQRecordPnInformationManager::setPnTimeValueImplementation(const std::string& key, bool flag) {
    PnValue pnValue{};
    // The clock is read when the value is queued, so time spent in the queue does not shift it.
    pnValue.tValue = static_cast<int32_t>(KQClock::Get().WallSeconds());
    pushPnThreadData(createPnInstallationData(key, PN_VALUE_TYPE_TIME, pnValue, flag));
}

void KQRecordPnInformationManager::setPnValueInternalVersion(bool flag) {
    setPnIntValueImplementation(PN_VALUE_KEY_INTERNAL_VERSION, KQ_GAME_VERSION, flag);
}

void KQRecordPnInformationManager::setPnValueEnterGameTime(bool flag) {
    setPnTimeValueImplementation(PN_VALUE_KEY_ENTER_GAME_TIME, flag);
}

void KQRecordPnInformationManager::setPnValueExitGameTime(bool flag) {
    setPnTimeValueImplementation(PN_VALUE_KEY_EXIT_GAME_TIME, flag);
}

// The flag is false for the first value and true for the last one of the group.
void KQRecordPnInformationManager::setPnValueWhenInitialization() {
    setPnValueInternalVersion(false);
    setPnValueEnterGameTime(true);
}

void KQRecordPnInformationManager::setPnValueWhenExitGame() {
    setPnValueExitGameTime(true);
}

void KQRecordPnInformationManager::setPnValueUserType(bool flag) {
    const std::shared_ptr<KQUserData> userData = PlayerRecord("setPnValueUserType");
    if (!userData) {
        return;
    }
    const std::string userId = userData->GetSocialUserId();
    // An empty id gives the guest key, "gp123" the Google Play key and "12345" the Facebook key.
    // Only the chosen key is sent, so the other two get no false.
    const char* key = userId.empty()             ? PN_VALUE_KEY_IS_GUEST_USER
                      : userId.starts_with("gp") ? PN_VALUE_KEY_IS_GOOGLE_PLAYER_USER
                                                 : PN_VALUE_KEY_IS_FACEBOOK_USER;
    setPnBoolValueImplementation(key, true, flag);
}

void KQRecordPnInformationManager::setPnUserValueIsPaid(bool flag) {
    const std::shared_ptr<KQUserData> userData = PlayerRecord("setPnUserValueIsPaid");
    if (!userData) {
        return;
    }
    PnValue value{};
    value.bValue = userData->isPaid();
    pushPnThreadData(
        createPnUserData(userData->GetSocialUserId(), PN_USER_FIELD_IS_PAID, value, flag));
}

void KQRecordPnInformationManager::setPnUserValueCurrentLevel(bool flag) {
    const std::shared_ptr<KQUserData> userData = PlayerRecord("setPnUserValueCurrentLevel");
    if (!userData) {
        return;
    }
    PnValue value{};
    value.iValue = userData->GetCurrentLevel();
    pushPnThreadData(
        createPnUserData(userData->GetSocialUserId(), PN_USER_FIELD_CURRENT_LEVEL, value, flag));
}

// The account kind is an installation value, the other two are user values. The last value of each
// sort carries true, so keep that when adding or reordering calls.
void KQRecordPnInformationManager::setPnValueWhenUserDataReady() {
    setPnValueUserType(true);
    setPnUserValueCurrentLevel(false);
    setPnUserValueIsPaid(true);
}
