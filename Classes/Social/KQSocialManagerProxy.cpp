/*
 * Routes social calls to one current manager, so that callers need not know which network is in
 * use. The constructor makes the no-op manager current, and SwitchSocialManager is the one place
 * that replaces it later. Made managers stay in a map by type, so returning to a type finds the
 * same object with its state. The forwarding methods use m_pCurrent without a null test, which
 * works because the constructor requires a manager and a switch never stores null. A completion
 * stays with the manager that received it, even when a switch follows.
 */
#include "KQSocialManagerProxy.h"

#include <utility>

#include "libQorSDK/core/internal/QorAssert.h"

// Create gets the parameter and not m_pStore: m_pCurrent is declared before m_pStore and so is
// initialized first, when the member has no value yet.
KQSocialManagerProxy::KQSocialManagerProxy(IStore* store)
    : m_pCurrent(Create(kTypeEmpty, store)), m_pStore(store) {
    // Every forwarding method relies on this check. The factory comes from a static registrar
    // object, so the proxy must not be built before those objects are.
    QOR_REQUIRE(m_pCurrent != nullptr, "The no-op social manager is not registered");
    // Without this entry, switching back to kTypeEmpty would make a second no-op manager.
    m_kManagers[kTypeEmpty] = m_pCurrent;
}

// On the first switch from the no-op manager to a registered type, the lookup misses, Create makes
// the manager, the map keeps it, and the no-op one is told its session is cleared before the new
// one becomes current. A second call with the same type finds the same pointer and does nothing.
// The proxy's own type is ruled out by CanSwitchSocialManager, not here.
void KQSocialManagerProxy::SwitchSocialManager(TYPE type) {
    auto found = m_kManagers.find(type);
    if (found == m_kManagers.end()) {
        std::shared_ptr<KQSocialManager> created = Create(type, m_pStore);
        // Returning before the map is touched keeps null out of it and leaves the current manager
        // in use; a later call with this type tries again.
        if (!created) {
            return;
        }
        // The first part of emplace's result points at the new entry, so both paths continue with
        // a valid iterator.
        found = m_kManagers.emplace(type, std::move(created)).first;
    }
    // Pointers are compared so that choosing the type already in use does not clear its session.
    if (found->second != m_pCurrent) {
        // Must come before the assignment, while m_pCurrent still names the manager being left.
        // That one lives on through its map entry.
        m_pCurrent->OnSessionCleared();
        m_pCurrent = found->second;
    }
}

bool KQSocialManagerProxy::CanSwitchSocialManager(TYPE type) const {
    // The proxy type has a factory too, so it needs its own exclusion: a proxy as current manager
    // would forward to a further proxy with managers of its own.
    return type != kTypeProxy && IsTypeSupported(type);
}

void KQSocialManagerProxy::OnSessionCleared() {
    // Reaches the current manager only; the others kept in the map were told when they were left.
    m_pCurrent->OnSessionCleared();
}

bool KQSocialManagerProxy::HasSession() const {
    return m_pCurrent->HasSession();
}

void KQSocialManagerProxy::Login(LoginCompletion completion) {
    // Moving hands the callable on without a copy. The parameter must not be used after this, here
    // or in the other methods that move their completion.
    m_pCurrent->Login(std::move(completion));
}

void KQSocialManagerProxy::Logout(LoginCompletion completion) {
    m_pCurrent->Logout(std::move(completion));
}

void KQSocialManagerProxy::ClearSession() {
    m_pCurrent->ClearSession();
}

void KQSocialManagerProxy::Unregister(LoginCompletion completion) {
    m_pCurrent->Unregister(std::move(completion));
}

void KQSocialManagerProxy::OnGameActived() {
    m_pCurrent->OnGameActived();
}

int32_t KQSocialManagerProxy::GetLoginState() const {
    return m_pCurrent->GetLoginState();
}

std::shared_ptr<KQSocialUser> KQSocialManagerProxy::GetCurrentUser() const {
    // Null while the no-op manager is current.
    return m_pCurrent->GetCurrentUser();
}

void KQSocialManagerProxy::UpdateFriends(Completion completion) {
    m_pCurrent->UpdateFriends(std::move(completion));
}

std::vector<std::shared_ptr<KQSocialUser>> KQSocialManagerProxy::GetFriends() const {
    return m_pCurrent->GetFriends();
}

void KQSocialManagerProxy::PostGameMessage(const std::string& caption, const std::string& message,
                                           const std::string& link, Completion completion) {
    m_pCurrent->PostGameMessage(caption, message, link, std::move(completion));
}

void KQSocialManagerProxy::InviteFriend(IdsCompletion completion) {
    m_pCurrent->InviteFriend(std::move(completion));
}

void KQSocialManagerProxy::InviteFriend(const std::vector<std::string>& ids,
                                        IdsCompletion completion) {
    m_pCurrent->InviteFriend(ids, std::move(completion));
}

std::shared_ptr<KQSocialUser> KQSocialManagerProxy::FindFriendById(const std::string& id) const {
    return m_pCurrent->FindFriendById(id);
}

void KQSocialManagerProxy::GiveFriendHeart(const std::vector<std::string>& ids,
                                           IdsCompletion completion) {
    m_pCurrent->GiveFriendHeart(ids, std::move(completion));
}

std::vector<std::string> KQSocialManagerProxy::GetSocialUserIds(bool installedOnly) const {
    return m_pCurrent->GetSocialUserIds(installedOnly);
}

std::vector<KQSocialRequest> KQSocialManagerProxy::GetRequests() const {
    return m_pCurrent->GetRequests();
}

void KQSocialManagerProxy::ConsumeRequest(const std::vector<KQSocialRequest>& requests) {
    m_pCurrent->ConsumeRequest(requests);
}

void KQSocialManagerProxy::SetNewRequestCallback(std::function<void()> callback) {
    // Only the current manager gets the callback. SwitchSocialManager does not carry it over, so
    // it has to be set again after a switch.
    m_pCurrent->SetNewRequestCallback(std::move(callback));
}

void KQSocialManagerProxy::AskFriendHeart(IdsCompletion completion) {
    m_pCurrent->AskFriendHeart(std::move(completion));
}

void KQSocialManagerProxy::AskFriendHeart(const std::vector<std::string>& ids,
                                          IdsCompletion completion) {
    m_pCurrent->AskFriendHeart(ids, std::move(completion));
}

void KQSocialManagerProxy::AskFriendUnlock(int32_t level, const std::vector<std::string>& ids,
                                           IdsCompletion completion) {
    m_pCurrent->AskFriendUnlock(level, ids, std::move(completion));
}

void KQSocialManagerProxy::GiveFriendUnlock(const std::vector<std::string>& ids,
                                            IdsCompletion completion) {
    m_pCurrent->GiveFriendUnlock(ids, std::move(completion));
}

void KQSocialManagerProxy::AskFriendHelp(const std::string& levelName,
                                         const std::vector<std::string>& ids,
                                         IdsCompletion completion) {
    m_pCurrent->AskFriendHelp(levelName, ids, std::move(completion));
}

void KQSocialManagerProxy::GiveFriendHelp(const std::vector<std::string>& ids,
                                          IdsCompletion completion) {
    m_pCurrent->GiveFriendHelp(ids, std::move(completion));
}

void KQSocialManagerProxy::BeatFriend(const std::string& levelName, int32_t value,
                                      const std::vector<std::string>& ids) {
    m_pCurrent->BeatFriend(levelName, value, ids);
}

void KQSocialManagerProxy::InviteOneFriend(const std::string& id, Completion completion) {
    m_pCurrent->InviteOneFriend(id, std::move(completion));
}

void KQSocialManagerProxy::CheckNewRequests() {
    m_pCurrent->CheckNewRequests();
}

void KQSocialManagerProxy::GetBands(BandsCompletion completion) {
    m_pCurrent->GetBands(std::move(completion));
}

void KQSocialManagerProxy::PostBandGameMessage(const std::string& bandId,
                                               const std::string& caption,
                                               const std::string& message, const std::string& link,
                                               Completion completion) {
    m_pCurrent->PostBandGameMessage(bandId, caption, message, link, std::move(completion));
}

void KQSocialManagerProxy::FetchStrangerPhoto(const std::string& id, PhotoCompletion completion) {
    // Under the no-op manager the completion is dropped uncalled, as in the other stranger fetches
    // below.
    m_pCurrent->FetchStrangerPhoto(id, std::move(completion));
}

void KQSocialManagerProxy::FetchStrangerName(const std::string& id, NameCompletion completion) {
    m_pCurrent->FetchStrangerName(id, std::move(completion));
}

void KQSocialManagerProxy::FetchStranger(const std::string& id, UserInfoCompletion completion) {
    m_pCurrent->FetchStranger(id, std::move(completion));
}

void KQSocialManagerProxy::FetchStrangers(const std::vector<std::string>& ids,
                                          UserInfosCompletion completion) {
    m_pCurrent->FetchStrangers(ids, std::move(completion));
}

void KQSocialManagerProxy::FetchUserInfo(UserInfoCompletion completion) {
    m_pCurrent->FetchUserInfo(std::move(completion));
}

std::string KQSocialManagerProxy::GetCachedUserId() const {
    return m_pCurrent->GetCachedUserId();
}

// KQSocialManagerEmpty does not override this, so the base class has a body for it. Without the
// forwarding here the proxy would run that default and the current manager's own version would
// never be reached. The same holds for the three methods below.
void KQSocialManagerProxy::AutoPostMessage(const std::string& action, const std::string& objectType,
                                           const std::string& title, const std::string& description,
                                           const std::string& image, Completion completion) {
    m_pCurrent->AutoPostMessage(action, objectType, title, description, image,
                                std::move(completion));
}

bool KQSocialManagerProxy::SupportCustomInvite() const {
    return m_pCurrent->SupportCustomInvite();
}

KQSocialManager::TYPE KQSocialManagerProxy::GetLoginType() const {
    // Answers for the current manager, unlike GetType, which is kTypeProxy whatever lies behind
    // the proxy.
    return m_pCurrent->GetLoginType();
}

bool KQSocialManagerProxy::CanGetNoInstalledFriends() const {
    return m_pCurrent->CanGetNoInstalledFriends();
}
