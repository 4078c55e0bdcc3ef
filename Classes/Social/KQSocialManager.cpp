/*
 * Keeps a process-wide table of manager factories and sorts a network's friends into those who
 * play and those who do not. Registrations fill the table, and Create looks a type up there and
 * calls its factory. InitializeIdsOfSocialUsers sends the friends' ids to the game server; the
 * reply goes first to the shared game data and then, if the manager still lives, into two id lists
 * whose filled flag gates their getters and SelectRandFriendIds. The invitable-friend methods need
 * no query, as they read IsInstalled from GetFriends. Account records take a separate static path
 * through LoadSocialUserInfo and ParseUserInfo.
 */
#include "KQSocialManager.h"

#include <json/writer.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialGameData.h"
#include "Classes/Social/KQSocialUser.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

using FactoryTable = std::array<KQSocialManager::Factory, KQSocialManager::kTypeCount>;

// Made on first registration, before any game code runs; lives until the process ends.
FactoryTable& Factories() {
    // A function-local static is built on first use, so a TypeRegister in another source file
    // finds the table ready whatever the order of static initialization.
    static FactoryTable table;
    return table;
}

// Must hold before a type indexes the table: a negative type cast to size_t would become a huge
// index.
bool IsType(KQSocialManager::TYPE type) {
    return type >= 0 && type < KQSocialManager::kTypeCount;
}

// One slot shared by all managers. It is weak, so it does not keep the game data alive, and users
// must lock it and cope with null.
std::weak_ptr<KQSocialGameData>& SocialGameData() {
    static std::weak_ptr<KQSocialGameData> gameData;
    return gameData;
}

Json::Value TextArray(const std::vector<std::string>& texts) {
    Json::Value array(Json::arrayValue);
    for (const std::string& text : texts) {
        array.append(text);
    }
    return array;
}

}  // namespace

KQSocialManager::TypeRegister::TypeRegister(TYPE type, Factory factory) {
    QOR_REQUIRE(IsType(type), "Social manager type out of range");
    Factories()[static_cast<size_t>(type)] = std::move(factory);
}

// The completion is dropped without being called, so a caller must not wait for it.
void KQSocialManager::GetBands(BandsCompletion) {}

void KQSocialManager::PostBandGameMessage(const std::string&, const std::string&,
                                          const std::string&, const std::string&, Completion) {}

void KQSocialManager::CacheUserInfo(const std::vector<KQSocialUserInfo>&) {}

void KQSocialManager::SwitchSocialManager(TYPE type) {
    QOR_REQUIRE(type == GetType(), "Switch social manager type not match");
}

bool KQSocialManager::CanSwitchSocialManager(TYPE type) const {
    return type == GetType();
}

void KQSocialManager::AutoPostMessage(const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, Completion) {}

bool KQSocialManager::SupportCustomInvite() const {
    return true;
}

KQSocialManager::TYPE KQSocialManager::GetLoginType() const {
    return GetType();
}

bool KQSocialManager::CanGetNoInstalledFriends() const {
    return false;
}

std::shared_ptr<KQSocialManager> KQSocialManager::Create(TYPE type, IStore* store) {
    QorLog("%s, create social manager: %d", "Create", type);
    Factory factory = IsTypeSupported(type) ? Factories()[static_cast<size_t>(type)] : nullptr;
    if (!factory) {
        QorLog(2, "Unknown social manager type");
        return nullptr;
    }
    return factory(store);
}

bool KQSocialManager::IsTypeSupported(TYPE type) {
    // An unregistered slot holds an empty std::function, which converts to false; the range check
    // comes first to keep the index valid.
    return IsType(type) && static_cast<bool>(Factories()[static_cast<size_t>(type)]);
}

KQSocialManager::TYPE KQSocialManager::GetGameSocialType() {
    return kTypeProxy;
}

// The result tells "not known yet" (false) from "known, perhaps empty" (true).
bool KQSocialManager::GetIdsOfSocialUsersInGame(std::vector<std::string>& ids) const {
    if (!m_bSocialUserIdsFilled) {
        return false;
    }
    ids = m_aIdsInGame;
    return true;
}

bool KQSocialManager::GetIdsOfSocialUsersNotInGame(std::vector<std::string>& ids) const {
    if (!m_bSocialUserIdsFilled) {
        return false;
    }
    ids = m_aIdsNotInGame;
    return true;
}

// Lowering the flag also makes the next InitializeIdsOfSocialUsers query the server again.
void KQSocialManager::UnsetSocialUserIds() {
    m_aIdsInGame.clear();
    m_aIdsNotInGame.clear();
    m_bSocialUserIdsFilled = false;
}

bool KQSocialManager::InitializeIdsOfSocialUsers(std::function<void()> completion) {
    // With the lists already filled, nothing is sent and the completion is not called; the caller
    // can read the lists at once.
    if (m_bSocialUserIdsFilled) {
        return true;
    }
    const std::vector<std::shared_ptr<KQSocialUser>> friends = GetFriends();
    if (friends.empty()) {
        return false;
    }
    std::vector<std::string> ids;
    for (const std::shared_ptr<KQSocialUser>& user : friends) {
        ids.push_back(user->GetUserID());
    }
    Json::Value payload(Json::objectValue);
    payload["user_facebook_ids"] = TextArray(ids);
    QorLog("KQSocialManager::InitializeIdsOfSocialUsers: postData: %s",
           Json::StyledWriter().write(payload).c_str());
    // The reply may come after this manager is destroyed. The weak pointer expires with m_pAlive,
    // so the callback can test it before touching this.
    std::weak_ptr<bool> alive = m_pAlive;
    // The queried ids travel with the callback, so the reply is compared with the friends that
    // were asked about, even if GetFriends has changed since.
    KQGameNetwork::QuerySocialUserScores(
        payload, [this, alive, ids = std::move(ids), completion = std::move(completion)](
                     bool ok, const Json::Value& reply) {
            // Done outside the alive check, so the game data hears failed replies and those whose
            // manager is gone.
            if (std::shared_ptr<KQSocialGameData> gameData = SocialGameData().lock()) {
                gameData->FetchFacebookUserScores(ok, reply);
            }
            if (!alive.expired()) {
                OnSocialUserIdsReply(ok, reply, ids, completion);
            }
        });
    return true;
}

void KQSocialManager::OnSocialUserIdsReply(bool ok, const Json::Value& reply,
                                           const std::vector<std::string>& queriedIds,
                                           const std::function<void()>& completion) {
    // A failed reply leaves the lists and the flag as they were, and the completion does not run.
    if (!ok || !reply.isArray()) {
        return;
    }
    QorLog("KQSocialManager::InitializeIdsOfSocialUsers: response: %s",
           Json::StyledWriter().write(reply).c_str());
    const std::shared_ptr<KQSocialUser> player = GetCurrentUser();
    if (!player) {
        return;
    }
    // Cleared only once the reply is known to be usable, so a second reply replaces the lists
    // instead of adding to them.
    m_aIdsInGame.clear();
    m_aIdsNotInGame.clear();
    m_aIdsInGame.push_back(player->GetUserID());
    for (const Json::Value& element : reply) {
        // The object test must come first, since a member may not be looked up by name in an
        // element such as a number or a string.
        if (!element.isObject() || !element["user_facebook_id"].isString()) {
            QorLog(2,
                   "KQSocialManager::InitializeIdsOfSocialUsers: skipped a record without "
                   "\"user_facebook_id\"");
            continue;
        }
        m_aIdsInGame.push_back(element["user_facebook_id"].asString());
    }
    // Friends the server did not name count as not playing. With player P, queried ids A and B and
    // a reply naming B, the lists become P, B and A; an empty reply array puts both A and B into
    // the second list.
    for (const std::string& id : queriedIds) {
        if (std::find(m_aIdsInGame.begin(), m_aIdsInGame.end(), id) == m_aIdsInGame.end()) {
            m_aIdsNotInGame.push_back(id);
        }
    }
    // Set before the completion runs, so that the getters already answer true inside it.
    m_bSocialUserIdsFilled = true;
    if (completion) {
        completion();
    }
}

std::vector<std::string> KQSocialManager::SelectRandFriendIds(size_t count) const {
    if (!m_bSocialUserIdsFilled) {
        return {};
    }
    // The draw is from all friends, not from the two id lists; the filled flag is only a
    // precondition. With 3 friends, a count of 5 gives 3 ids.
    std::vector<std::shared_ptr<KQSocialUser>> friends = GetFriends();
    const size_t chosen = std::min(count, friends.size());
    std::random_device device("default");
    std::mt19937 generator(device());
    // Fisher-Yates with a rejection draw, so every order is equally likely.
    for (size_t i = 1; i < friends.size(); ++i) {
        // Splits the generator's 32-bit range into i + 1 equal buckets and redraws what is left
        // over. For i = 1 a bucket is 2147483647 wide and the limit is 4294967294, so the top two
        // values are redrawn and draw / buckets is 0 or 1.
        const uint32_t buckets = 0xFFFFFFFFu / static_cast<uint32_t>(i + 1);
        const uint32_t limit = static_cast<uint32_t>(i + 1) * buckets;
        uint32_t draw = generator();
        while (draw >= limit) {
            draw = generator();
        }
        std::swap(friends[i], friends[draw / buckets]);
    }
    std::vector<std::string> ids;
    for (size_t index = 0; index < chosen; ++index) {
        ids.push_back(friends[index]->GetUserID());
    }
    return ids;
}

void KQSocialManager::GetInvitableFriendIds(std::vector<std::string>& ids) const {
    for (const std::shared_ptr<KQSocialUser>& user : GetFriends()) {
        if (!user->IsInstalled()) {
            ids.push_back(user->GetUserID());
        }
    }
}

// The set merges friends who share a name, and FindInvitableFriendByName then returns only the
// first of them.
void KQSocialManager::GetInvitableFriendNames(std::set<std::string>& names) const {
    for (const std::shared_ptr<KQSocialUser>& user : GetFriends()) {
        if (!user->IsInstalled()) {
            names.insert(user->GetUserName());
        }
    }
}

std::shared_ptr<KQSocialUser> KQSocialManager::FindInvitableFriendByName(
    const std::string& name) const {
    for (const std::shared_ptr<KQSocialUser>& user : GetFriends()) {
        QorLog("%d,%s", user->IsInstalled() ? 1 : 0, user->GetUserName().c_str());
        if (!user->IsInstalled() && user->GetUserName() == name) {
            return user;
        }
    }
    return nullptr;
}

void KQSocialManager::LoadSocialUserInfo(const std::vector<std::string>& ids,
                                         LoadUserInfoCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["ids"] = TextArray(ids);
    KQGameNetwork::PostHTTPRequest(
        "userinfo/get", payload,
        [completion = std::move(completion)](bool ok, const Json::Value& reply) {
            if (!completion) {
                return;
            }
            std::vector<KQSocialUserInfo> records;
            // Success depends on the array being non-empty, not on the records parsed from it: if
            // every element is skipped, the completion gets true with no records.
            if (ok && reply.isArray() && !reply.empty()) {
                ParseUserInfo(reply, records);
                completion(true, records);
                return;
            }
            completion(false, records);
        });
}

void KQSocialManager::ParseUserInfo(const Json::Value& array, std::vector<KQSocialUserInfo>& out) {
    if (!array.isArray()) {
        QorLog(2, "KQSocialManager::ParseUserInfo: the user records are not an array");
        return;
    }
    // Records are added after those already in out, which is not cleared.
    for (const Json::Value& element : array) {
        if (!element.isObject()) {
            QorLog(2, "KQSocialManager::ParseUserInfo: skipped a user record that is no object");
            continue;
        }
        KQSocialUserInfo info;
        info.m_strId = JsonMemberText(element, "account_id");
        info.m_strName = JsonMemberText(element, "name");
        info.m_strFirstName = JsonMemberText(element, "first_name");
        info.m_strLastName = JsonMemberText(element, "last_name");
        info.m_strGender = JsonMemberText(element, "gender");
        info.m_strLocale = JsonMemberText(element, "locale");
        info.m_strEmail = JsonMemberText(element, "email");
        info.m_strPhotoUrl = JsonMemberText(element, "photo_url");
        Json::Value props;
        const std::string propsText = JsonMemberText(element, "ingame_props");
        // The properties arrive as JSON text inside a string, so they need a parse of their own.
        // Text that is empty, malformed or no object falls back to an object with frame 0; a
        // parsed object is kept as it is, even without a frame.
        if (!propsText.empty() && ParseJsonText(propsText, props, false) && props.isObject()) {
            info.m_kInGameProps = props;
        } else {
            info.m_kInGameProps = Json::Value(Json::objectValue);
            info.m_kInGameProps["frame"] = 0;
        }
        out.push_back(std::move(info));
    }
}

void KQSocialManager::SetSocialGameData(std::weak_ptr<KQSocialGameData> gameData) {
    SocialGameData() = std::move(gameData);
}

void KQSocialManager::ResetForTests() {
    SocialGameData().reset();
}
