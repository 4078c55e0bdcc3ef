#pragma once
// What friends and the game server sent the player, per social user id of the player:
// Facebook requests added by the Facebook manager, and game-server messages fetched here
// ("message/get"). Handled server messages are deleted on the server ("message/delete");
// until that succeeded their ids stay in the consumed list, so that a new fetch does not
// offer them again. Stored in GAMEDATA record 9. Main thread only.

#include <json/value.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/KQSocialRequest.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;

class KQSocialMessageManager : public IJsonSerializable, public JsonStreaming {
public:
    KQSocialMessageManager();

    // Reads the stored requests (a damaged record is logged and read as far as it is sound)
    // and keeps the store (not owned). True.
    bool Init(IStore* store);
    // Stores them; nothing without a store.
    void Save();

    // Called after every fetch, with whether it succeeded.
    void SetCompletion(std::function<void(bool ok)> completion);

    // The pending requests of the user (an entry is made when missing).
    std::vector<KQSocialRequest>& GetRequests(const std::string& userId);
    // False when the request id is pending for the user or already consumed.
    bool IsNewRequest(const std::string& userId, const std::string& requestId);
    // Appends the request when it is new.
    void AddRequest(const std::string& userId, const KQSocialRequest& request);

    // Fetches the user's server messages; a fetch under way makes this do nothing.
    void GetMessageFromServer(const std::string& userId);
    // Removes the handled requests; handled server messages are deleted on the server.
    void ConsumeMessages(const std::string& userId, const std::vector<KQSocialRequest>& handled);
    // Deletes the consumed server messages on the server; on failure they go again with the
    // next consumption.
    void DeleteConsumeMessages(const std::string& userId);

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Reads one element of a "message/get" reply into a request; false (logged) for an
    // element that is no sound message of a known type.
    static bool ReadServerMessage(const Json::Value& element, KQSocialRequest& request);

private:
    void OnMessages(const std::string& userId, bool ok, const Json::Value& reply);

    // Answers after the manager is gone are dropped.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    bool m_bFetching = false;
    std::map<std::string, std::vector<KQSocialRequest>> m_kRequests;
    std::vector<std::string> m_aConsumedIds;
    std::function<void(bool ok)> m_kCompletion;
    IStore* m_pStore = nullptr;
};
