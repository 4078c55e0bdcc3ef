#pragma once
// The activity's services as the game asks for them: the application and device
// identity. The answers come from the SDK's platform utility.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class KQPlatformUtil {
public:
    // The running application's package name.
    static std::string GetPackageName();
    // The device identifier: the lower-case hexadecimal MD5 of the Android id (32
    // characters); empty when the id cannot be read.
    static std::string GetOpenUDID();
    // The key of the local database: the device identifier; without one (logged at level 2),
    // a key made once for this installation. Never empty.
    static std::string GetDBPassword();
    static std::string GenerateGUID();
    // The platform name of the SDK ("android" on the phone).
    static std::string GetPlatform();
    // The name of the store platform that sells the products; this build's activity sells
    // through one store and answers "android".
    static std::string GetIapPlatform();
    // The package version text ("" when the activity cannot tell).
    static std::string GetPackageVersion();
    // Whether the device supports social-network login (an Android API level above 8).
    static bool SupportSocialLogin();
    // The device's up-time in whole seconds (the unit of the server-time offset it is added
    // to), cut to 32 bits; 0 when the activity cannot tell.
    static int32_t GetSystemBootTime();
    // The carrier-billing variant's music switch: true, with the switch in musicEnabled, when
    // its component is integrated and answered; false, musicEnabled untouched, otherwise.
    static bool isMusicEnabledFromHeGame(bool& musicEnabled);
    // The carrier-billing variant's exit request: its SDK takes it over the running
    // activity; where the SDK, the activity or the call fails (on the desktop always), the
    // exit confirmation runs instead.
    static void exitHeGameSdk();
    // The question the exit request falls back to, which the game installs at start-up (its
    // yes ends the director). Without one the fallback logs at level 2 and ends the director.
    static void SetExitConfirmation(std::function<void()> confirmation);
    // Pages the activity opens: the store's rating page, the update page, the account
    // transfer page of a version-check reply (its "url" and "gameid"), the community page
    // (the Facebook app's address and the web address), a cross-promotion URL.
    static void RateApp();
    static void GoUpdate(const std::string& url);
    static void HandleTransferUpdate(const std::string& url, const std::string& gameId);
    static void RedirectToPageOnFacebook(const std::string& appPage, const std::string& webPage);
    static void OpenMarzipanUrl(const std::string& url);
    // Opens the offer wall; always true. CheckOfferWallReward asks for its rewards.
    static bool ShowOfferWall();
    static void CheckOfferWallReward();
    // Whether support is asked through the game's own feedback dialog rather than the mail form;
    // always on this platform.
    static bool isUsingNewFeedBack();
    // Opens the mail form to the address with the subject and body.
    static void ContactUS(const std::string& address, const std::string& subject,
                          const std::string& body);
    // Hands an account-sync prompt to the activity.
    static void HandleAccountSync(const std::string& title, const std::string& text);
    // Forwards a named analytics event with its parameters to the SDK's event tracking.
    static void FlurryLogEvent(const std::string& name,
                               const std::map<std::string, std::string>& parameters);
    // The AdMob unit id the activity asks for; the units in use are ad-network settings.
    static std::string GetAdMobUnitId();
    // Replaces the device's scheduled local notifications with the set (seconds from now to
    // text); an empty set cancels them.
    static void ScheduleLocalNotification(const std::map<int32_t, std::string>& notifications);

private:
    static void ConfirmExit();
};
