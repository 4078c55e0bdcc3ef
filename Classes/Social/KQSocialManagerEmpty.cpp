/*
 * Stands in as a manager with no network behind it. Login, logout, unregister, friend refresh and
 * the player's own record report failure through their completion, so callers can carry on. The
 * social actions, such as inviting, asking or giving, have no such answer and end in
 * NotImplemented, so a caller must not reach them while this manager is in use.
 */
#include "KQSocialManagerEmpty.h"

#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Being noreturn lets methods with a result, such as FindFriendById, end here without a return
// statement. This relies on QOR_FATAL not coming back.
[[noreturn]] void NotImplemented() {
    QOR_FATAL("Not implement");
}

}  // namespace

// The store is ignored; the parameter matches the Factory signature.
KQSocialManagerEmpty::KQSocialManagerEmpty(IStore*) {}

// The completion runs before Login returns, so the caller's state must be ready by then.
void KQSocialManagerEmpty::Login(LoginCompletion completion) {
    if (completion) {
        QorLog("Login empty");
        completion(KQ_SOCIAL_LOGIN_FAILED, 0, "");
    }
}

void KQSocialManagerEmpty::Logout(LoginCompletion completion) {
    if (completion) {
        QorLog("Logout empty");
        completion(KQ_SOCIAL_LOGOUT_FAILED, 0, "");
    }
}

// Answers with the logout failure code, as the result enum has none of its own for unregistering.
void KQSocialManagerEmpty::Unregister(LoginCompletion completion) {
    if (completion) {
        QorLog("Unregister empty");
        completion(KQ_SOCIAL_LOGOUT_FAILED, 0, "");
    }
}

void KQSocialManagerEmpty::UpdateFriends(Completion completion) {
    if (completion) {
        QorLog("UpdateFriends empty");
        completion(false);
    }
}

void KQSocialManagerEmpty::FetchUserInfo(UserInfoCompletion completion) {
    if (completion) {
        // The record is null here, so the receiver must check ok before reading it.
        completion(false, nullptr);
    }
}

void KQSocialManagerEmpty::PostGameMessage(const std::string&, const std::string&,
                                           const std::string&, Completion) {
    NotImplemented();
}

void KQSocialManagerEmpty::InviteFriend(IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::InviteFriend(const std::vector<std::string>&, IdsCompletion) {
    NotImplemented();
}

std::shared_ptr<KQSocialUser> KQSocialManagerEmpty::FindFriendById(const std::string&) const {
    NotImplemented();
}

void KQSocialManagerEmpty::GiveFriendHeart(const std::vector<std::string>&, IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::ConsumeRequest(const std::vector<KQSocialRequest>&) {
    NotImplemented();
}

void KQSocialManagerEmpty::AskFriendHeart(IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::AskFriendHeart(const std::vector<std::string>&, IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::AskFriendUnlock(int32_t, const std::vector<std::string>&,
                                           IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::GiveFriendUnlock(const std::vector<std::string>&, IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::AskFriendHelp(const std::string&, const std::vector<std::string>&,
                                         IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::GiveFriendHelp(const std::vector<std::string>&, IdsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::BeatFriend(const std::string&, int32_t,
                                      const std::vector<std::string>&) {
    NotImplemented();
}

void KQSocialManagerEmpty::InviteOneFriend(const std::string&, Completion) {
    NotImplemented();
}

// Stricter than the base class, which ignores this call and PostBandGameMessage silently.
void KQSocialManagerEmpty::GetBands(BandsCompletion) {
    NotImplemented();
}

void KQSocialManagerEmpty::PostBandGameMessage(const std::string&, const std::string&,
                                               const std::string&, const std::string&, Completion) {
    NotImplemented();
}
