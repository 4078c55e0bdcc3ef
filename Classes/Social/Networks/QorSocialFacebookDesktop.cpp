/*
 * Answers the Facebook bridge's operations with fixed results, as no network is behind it. The
 * methods here that answer call the delegate directly, before they return, so the owner must be
 * ready for the result when it makes the call. Without a delegate the operation passes silently.
 * Login and the fetches report kUnavailable through their own callbacks, the three kinds of friend
 * request share SendFailed, and both story calls use fbMessageCallback.
 */
#include "QorSocialFacebookDesktop.h"

namespace {

const char kNoFacebook[] = "Facebook is not available on this device";

}  // namespace

// A new bridge has no delegate, so SetDelegate must come before the first operation whose answer
// matters.
std::unique_ptr<QorSocialFacebook> QorSocialFacebook::Create() {
    return std::make_unique<QorSocialFacebookDesktop>();
}

void QorSocialFacebookDesktop::Login() {
    if (m_pDelegate != nullptr) {
        m_pDelegate->fbSessionCallback(kUnavailable, kNoFacebook);
    }
}

void QorSocialFacebookDesktop::Logout() {
    if (m_pDelegate != nullptr) {
        // Logging out reports the ordinary closed code, not kUnavailable, though the text is the
        // same as for a failure; the outcome must be read from the code.
        m_pDelegate->fbSessionCallback(QorFacebookDelegate::kSessionClosed, kNoFacebook);
    }
}

void QorSocialFacebookDesktop::FetchUserInfo() {
    if (m_pDelegate != nullptr) {
        // The null profile keeps the delegate's rule that a profile comes with kUserDetailReceived
        // only.
        m_pDelegate->fbUserDetailCallback(kUnavailable, kNoFacebook, nullptr);
    }
}

void QorSocialFacebookDesktop::FetchFriendsInfo(int) {
    if (m_pDelegate != nullptr) {
        m_pDelegate->fbFriendsCallback(kUnavailable, kNoFacebook, nullptr);
    }
}

void QorSocialFacebookDesktop::FetchInvitableFriends(int) {
    if (m_pDelegate != nullptr) {
        m_pDelegate->fbInvitableFriendsCallback(kUnavailable, kNoFacebook, nullptr);
    }
}

void QorSocialFacebookDesktop::SendMessageToFriends(const std::string&, const std::string&,
                                                    const std::string&,
                                                    const std::vector<std::string>&) {
    SendFailed();
}

void QorSocialFacebookDesktop::AskFor(const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::vector<std::string>&) {
    SendFailed();
}

void QorSocialFacebookDesktop::SentGift(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::vector<std::string>&) {
    SendFailed();
}

void QorSocialFacebookDesktop::PostStory(const std::string&, const std::string&, const std::string&,
                                         const std::string&, const std::string&) {
    if (m_pDelegate != nullptr) {
        m_pDelegate->fbMessageCallback(kUnavailable, kNoFacebook);
    }
}

void QorSocialFacebookDesktop::PostCustomStory(const std::string&, const std::string&,
                                               const std::string&) {
    if (m_pDelegate != nullptr) {
        m_pDelegate->fbMessageCallback(kUnavailable, kNoFacebook);
    }
}

void QorSocialFacebookDesktop::SendFailed() {
    if (m_pDelegate != nullptr) {
        m_pDelegate->fbSendRequestCallback(kUnavailable, kNoFacebook, nullptr);
    }
}
