/*
 * Keeps a list of users in memory and mirrors it to a store as a JSON array. Init remembers the
 * store and reads it through Parse; SaveUsers and Clear change the list and write it back through
 * Save, which hands this object to the store. Code that edits m_aItems directly has to call Save
 * itself. FindPlayer and GetFirstId look at the front item only, so the player has to be the first
 * user in the list.
 */
#include "KQSocialUserCache.h"

#include "Classes/Base/IStore.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQStoredJson.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A missing or non-boolean member gives the fallback, so an entry without it still loads.
bool FlagOf(const Json::Value& value, const char* key, bool fallback) {
    const Json::Value& member = value[key];
    return member.isBool() ? member.asBool() : fallback;
}

}  // namespace

KQSocialUserCache::KQSocialUserCache() : JsonStreaming(this) {}

bool KQSocialUserCache::Init(IStore* store) {
    m_pStore = store;
    Parse(ReadStoredJson(store, "KQSocialUserCache"));
    return true;
}

void KQSocialUserCache::Save() {
    if (m_pStore != nullptr) {
        m_pStore->Store(*this);
    }
}

Json::Value KQSocialUserCache::toJSON() const {
    Json::Value array(Json::arrayValue);
    for (const Item& item : m_aItems) {
        Json::Value object(Json::objectValue);
        object["isuser"] = item.m_bIsUser;
        object["installed"] = item.m_bInstalled;
        object["id"] = item.m_strId;
        object["name"] = item.m_strName;
        object["photo"] = item.m_strPhoto;
        object["support_device"] = item.m_bSupportDevice;
        object["network"] = item.m_iNetwork;
        array.append(object);
    }
    return array;
}

void KQSocialUserCache::Parse(const Json::Value& value) {
    // The items go before the value is checked, so a failed read leaves an empty list and not the
    // earlier one.
    m_aItems.clear();
    // ReadStoredJson returns null for an empty store, so a first start passes without a log line
    // here.
    if (value.isNull()) {
        return;
    }
    if (!value.isArray()) {
        QorLog(2, "Invalid json value for KQSocialUserCache! The friends cache starts empty");
        return;
    }
    for (const Json::Value& element : value) {
        if (!element.isObject()) {
            QorLog(2, "Invalid json value for KQSocialUserCache::user! The entry is skipped");
            continue;
        }
        Item item;
        item.m_bIsUser = FlagOf(element, "isuser", false);
        item.m_bInstalled = FlagOf(element, "installed", false);
        item.m_strId = JsonMemberText(element, "id");
        item.m_strName = JsonMemberText(element, "name");
        item.m_strPhoto = JsonMemberText(element, "photo");
        item.m_bSupportDevice = FlagOf(element, "support_device", true);
        item.m_iNetwork = element["network"].isInt() ? element["network"].asInt() : -1;
        m_aItems.push_back(std::move(item));
    }
}

std::string KQSocialUserCache::GetFirstId() const {
    return m_aItems.empty() ? std::string() : m_aItems.front().m_strId;
}

const KQSocialUserCache::Item* KQSocialUserCache::FindPlayer(int32_t network) const {
    if (m_aItems.empty() || !m_aItems.front().m_bIsUser) {
        return nullptr;
    }
    if (m_aItems.front().m_iNetwork != network) {
        QorLog(1, "KQSocialUserCache: the cached player is of network %d, not %d; not used",
               m_aItems.front().m_iNetwork, network);
        return nullptr;
    }
    // The pointer goes into m_aItems and holds only until that list changes.
    return &m_aItems.front();
}

void KQSocialUserCache::Clear() {
    m_aItems.clear();
    Save();
}

void KQSocialUserCache::SaveUsers(const std::vector<std::shared_ptr<KQSocialUser>>& users,
                                  const std::shared_ptr<KQSocialUser>& player, int32_t network) {
    m_aItems.clear();
    for (const std::shared_ptr<KQSocialUser>& user : users) {
        Item item;
        // Pointers are compared, not ids: player must be the same shared object that stands in
        // users. Another object with the same id is not flagged, and FindPlayer then returns null.
        item.m_bIsUser = user == player;
        item.m_bInstalled = user->IsInstalled();
        item.m_strId = user->GetUserID();
        item.m_strName = user->GetUserName();
        item.m_strPhoto = user->GetPhotoPath();
        item.m_iNetwork = network;
        m_aItems.push_back(std::move(item));
    }
    Save();
}
