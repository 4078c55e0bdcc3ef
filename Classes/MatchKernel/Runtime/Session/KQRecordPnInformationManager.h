#pragma once
// The recorder of push-notification values: what the game tells the push service about the
// player, so that notifications can be aimed (when the game was entered and left, the build,
// the kind of account, the paid flag, the current level). Values are queued on the main
// thread and handed to the platform by the recorder's own worker thread, in order. Made on
// first use; destroyInstance hands over what is still queued, then ends the thread.
//
//   KQRecordPnInformationManager::getInstance()->setPnUserValueCurrentLevel(true);
//   KQRecordPnInformationManager::destroyInstance();   // at the application's end

#include <string>

#include "Classes/MatchKernel/Runtime/Session/KQPnThread.h"

inline constexpr const char* PN_VALUE_KEY_ENTER_GAME_TIME = "enterGameTime";
inline constexpr const char* PN_VALUE_KEY_EXIT_GAME_TIME = "exitGameTime";
inline constexpr const char* PN_VALUE_KEY_INTERNAL_VERSION = "internalVersion";
inline constexpr const char* PN_VALUE_KEY_IS_GUEST_USER = "isGuestUser";
inline constexpr const char* PN_VALUE_KEY_IS_FACEBOOK_USER = "isFacebookUser";
inline constexpr const char* PN_VALUE_KEY_IS_GOOGLE_PLAYER_USER = "isGooglePlayerUser";

class KQRecordPnInformationManager : public KQPnThread {
public:
    // The one recorder, made (its thread started) on the first call. Main thread.
    static KQRecordPnInformationManager* getInstance();
    static void destroyInstance();

    ~KQRecordPnInformationManager() override;

    // Installation values.
    void setPnIntValueImplementation(const std::string& key, int value, bool flag);
    void setPnBoolValueImplementation(const std::string& key, bool value, bool flag);
    // The current time (seconds since 1970).
    void setPnTimeValueImplementation(const std::string& key, bool flag);
    void setPnValueInternalVersion(bool flag);
    void setPnValueEnterGameTime(bool flag);
    void setPnValueExitGameTime(bool flag);
    // At the runtime's start: the build, then the time the game was entered.
    void setPnValueWhenInitialization();
    // When the game goes to the background: the time it was left.
    void setPnValueWhenExitGame();

    // Values of the player, keyed by the progress record's social user id; logged and
    // skipped while the runtime has no progress record.
    // True under the key of the account kind: guest, Google+ ("gp..."), else Facebook.
    void setPnValueUserType(bool flag);
    void setPnUserValueIsPaid(bool flag);
    void setPnUserValueCurrentLevel(bool flag);
    // After a login: the account kind, the current level and the paid flag.
    void setPnValueWhenUserDataReady();

private:
    KQRecordPnInformationManager();
};
