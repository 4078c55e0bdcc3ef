#pragma once
// A social manager's friends list as last seen (the player first), stored so that the
// friends and the player's own identity survive a start without network. The managers fill
// the items directly.

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;
class KQSocialUser;

class KQSocialUserCache : public IJsonSerializable, public JsonStreaming {
public:
    struct Item {
        // This item is the player.
        bool m_bIsUser = false;
        bool m_bInstalled = false;
        std::string m_strId;
        std::string m_strName;
        // The picture's address or file name.
        std::string m_strPhoto;
        bool m_bSupportDevice = true;
        // The network type the list came from; -1 in lists stored without it.
        int32_t m_iNetwork = -1;
    };

    KQSocialUserCache();

    // Reads the stored list (a damaged one is logged and read as empty) and keeps the store
    // (not owned). True.
    bool Init(IStore* store);
    // Stores the list; nothing without a store.
    void Save();

    Json::Value toJSON() const override;
    // Null leaves the cache empty; another value than a list is logged and read as empty,
    // elements that are no objects are logged and skipped.
    void Parse(const Json::Value& value) override;

    // The id of the first item, empty when none.
    std::string GetFirstId() const;
    // Replaces the items by the users in order (the player flagged), of the network, and
    // stores them.
    void SaveUsers(const std::vector<std::shared_ptr<KQSocialUser>>& users,
                   const std::shared_ptr<KQSocialUser>& player, int32_t network);
    // The first item when it is the player of that network's list, else null: a player
    // cached by another network is never taken for this one's.
    const Item* FindPlayer(int32_t network) const;
    // Empties the list and stores it.
    void Clear();

    std::vector<Item> m_aItems;

private:
    IStore* m_pStore = nullptr;
};
