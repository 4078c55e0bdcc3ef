/*
 * Answers each Google+ request that has a callback at once with a failure and the same text,
 * calling the delegate inside the request itself; with no delegate set, the request does nothing.
 * The base class's GetInstance is defined here, so linking this code is what makes the desktop
 * bridge the one callers get.
 */
#include "QorSocialGooglePlusDesktop.h"

namespace {

const char kNoGooglePlus[] = "Google+ is not available on this device";

}  // namespace

QorSocialGooglePlus& QorSocialGooglePlus::GetInstance() {
    static QorSocialGooglePlusDesktop bridge;
    return bridge;
}

void QorSocialGooglePlusDesktop::GooglePlusLogin() {
    if (m_pDelegate != nullptr) {
        m_pDelegate->OnAuthCallback(false, kNoGooglePlus);
    }
}

void QorSocialGooglePlusDesktop::Unregister() {
    if (m_pDelegate != nullptr) {
        m_pDelegate->OnUnregisterCallback(false, kNoGooglePlus);
    }
}

void QorSocialGooglePlusDesktop::GetUserInfo() {
    if (m_pDelegate != nullptr) {
        // The callback takes a profile even on failure, so a default-constructed one goes along.
        m_pDelegate->OnGetUserInfoCallback(false, kNoGooglePlus, QorGooglePlus_UserInfo());
    }
}

void QorSocialGooglePlusDesktop::GetFriendsInfo() {
    if (m_pDelegate != nullptr) {
        m_pDelegate->OnGetFriendsCallback(false, kNoGooglePlus, {});
    }
}

void QorSocialGooglePlusDesktop::ShareToUrl(const std::string&, const std::string&,
                                            const std::vector<std::string>&) {
    if (m_pDelegate != nullptr) {
        m_pDelegate->OnShareCallback(false, kNoGooglePlus);
    }
}
