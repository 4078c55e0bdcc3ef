/*
 * Moves requests between the game server, the lists in memory and the store. Init loads the lists
 * and should run first, since Save does nothing without a store. A fetch passes its reply through
 * OnMessages, ReadServerMessage and IsNewRequest into the user's pending list. ConsumeMessages
 * takes handled requests out, notes the server ids, saves, and asks the server to delete them.
 * Pending lists are kept per user, while the consumed ids form one list for all users. A fetch
 * does not save by itself.
 */
#include "KQSocialMessageManager.h"

#include <json/writer.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "Classes/Base/IStore.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQStoredJson.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The params of each server message type, by its "type" number.
struct MessageParams {
    // A null name means that the type has no such param; TextOf turns it into an empty text.
    const char* param1;
    const char* param2;
    const char* param3;
};

// The position of a value depends on the type: "num" is the first param of kGiveCrystal but the
// second of kGiveItem, where "itemid" comes first. Readers of m_strParam1 to m_strParam3 must look
// at the type first.
MessageParams ParamsOf(int32_t type) {
    switch (type) {
        case KQSocialRequest::kGiveUnlock:
        case KQSocialRequest::kAskUnlock:
            return {"level", nullptr, nullptr};
        case KQSocialRequest::kGiveCrystal:
        case KQSocialRequest::kGiveMoongrass:
            return {"num", "rank", "source"};
        case KQSocialRequest::kGiveMedal:
            return {"medalid", "rank", "source"};
        case KQSocialRequest::kGiveFruit:
        case KQSocialRequest::kRewardHeart:
        case KQSocialRequest::kRewardCrystal:
        case KQSocialRequest::kRewardFruit:
        case KQSocialRequest::kRewardMoongrass:
            return {"num", nullptr, nullptr};
        case KQSocialRequest::kGiveItem:
        case KQSocialRequest::kGiveBoost:
        case KQSocialRequest::kRewardItem:
            return {"itemid", "num", nullptr};
        // Such a message is still accepted, with three empty params.
        default:
            return {nullptr, nullptr, nullptr};
    }
}

std::string TextOf(const Json::Value& value, const char* key) {
    return key == nullptr ? std::string() : JsonMemberText(value, key);
}

// A consumed id as the server's number; false for a text that is no decimal number.
bool IdNumberOf(const std::string& id, Json::Int64& number) {
    // strtoll reads an empty text as 0 without an error, so it would otherwise pass as id 0.
    if (id.empty()) {
        return false;
    }
    // strtoll sets errno on overflow but does not reset it, so an old error would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(id.c_str(), &end, 10);
    // The whole text has to be used up: "42" gives 42, while "42a" stops at the "a" and is
    // refused. A number too large for long long sets errno.
    if (errno != 0 || end == nullptr || *end != '\0') {
        return false;
    }
    number = value;
    return true;
}

}  // namespace

KQSocialMessageManager::KQSocialMessageManager() : JsonStreaming(this) {}

bool KQSocialMessageManager::Init(IStore* store) {
    m_pStore = store;
    Parse(ReadStoredJson(store, "KQSocialMessageManager"));
    return true;
}

void KQSocialMessageManager::Save() {
    if (m_pStore != nullptr) {
        m_pStore->Store(*this);
    }
}

void KQSocialMessageManager::SetCompletion(std::function<void(bool ok)> completion) {
    m_kCompletion = std::move(completion);
}

// The reference is to the live list, which later fetches and consumptions change. Adding other
// users does not move it, but references to its elements can become invalid when it grows or
// shrinks.
std::vector<KQSocialRequest>& KQSocialMessageManager::GetRequests(const std::string& userId) {
    return m_kRequests[userId];
}

bool KQSocialMessageManager::IsNewRequest(const std::string& userId, const std::string& requestId) {
    const std::vector<KQSocialRequest>& pending = m_kRequests[userId];
    const bool isPending = std::any_of(
        pending.begin(), pending.end(),
        [&](const KQSocialRequest& request) { return request.m_strRequestId == requestId; });
    // A consumed id counts as known for every user until its deletion has succeeded.
    return !isPending && std::find(m_aConsumedIds.begin(), m_aConsumedIds.end(), requestId) ==
                             m_aConsumedIds.end();
}

void KQSocialMessageManager::AddRequest(const std::string& userId, const KQSocialRequest& request) {
    if (IsNewRequest(userId, request.m_strRequestId)) {
        m_kRequests[userId].push_back(request);
    }
}

void KQSocialMessageManager::GetMessageFromServer(const std::string& userId) {
    // One flag serves all users, so a call for a second user during a fetch is dropped, not
    // queued.
    if (m_bFetching) {
        return;
    }
    // Makes the user's entry even if nothing arrives; toJSON then writes an empty list for it.
    m_kRequests[userId];
    // Set before the request goes out: if the answer came within the call, setting it afterwards
    // would block all later fetches.
    m_bFetching = true;
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = userId;
    // The callback may outlive this object, so it holds a weak pointer and touches the manager
    // only while that has not expired.
    std::weak_ptr<bool> alive = m_pAlive;
    KQGameNetwork::GetMessage(payload, [this, alive, userId](bool ok, const Json::Value& reply) {
        if (!alive.expired()) {
            OnMessages(userId, ok, reply);
        }
    });
}

void KQSocialMessageManager::OnMessages(const std::string& userId, bool ok,
                                        const Json::Value& reply) {
    // Cleared on failure too, and before the completion runs, so that the completion can start the
    // next fetch.
    m_bFetching = false;
    if (ok) {
        QorLog("Receive message:\n %s", Json::StyledWriter().write(reply).c_str());
        if (reply.isArray()) {
            for (const Json::Value& element : reply) {
                KQSocialRequest request;
                // A bad element costs only itself. Each message is added before the next is
                // checked, so a reply with id 5 twice yields one request.
                if (ReadServerMessage(element, request) &&
                    IsNewRequest(userId, request.m_strRequestId)) {
                    m_kRequests[userId].push_back(std::move(request));
                }
            }
        }
    }
    // Runs after the loop, so the listener finds the full list. A successful reply that is no
    // array is reported as false.
    if (m_kCompletion) {
        m_kCompletion(ok && reply.isArray());
    }
}

bool KQSocialMessageManager::ReadServerMessage(const Json::Value& element,
                                               KQSocialRequest& request) {
    // Member lookup by key is valid only on an object (or null) in JsonCpp, so this test comes
    // before the lookups below.
    if (!element.isObject()) {
        QorLog(2, "KQSocialMessageManager: skipped a server message that is no object");
        return false;
    }
    Json::Value message;
    const Json::Value& text = element["message"];
    // The message is itself JSON held as text inside the element, hence the second parse and the
    // second object test.
    if (!text.isString() || !ParseJsonText(text.asString(), message, false) ||
        !message.isObject()) {
        QorLog(2, "KQSocialMessageManager: skipped a server message without a message object");
        return false;
    }
    const Json::Value& id = element["id"];
    // Accepts whole numbers in the int range, which asInt below needs. A missing id reads as null
    // and fails here.
    if (!id.isInt()) {
        QorLog(2, "KQSocialMessageManager: skipped a server message without a numeric id");
        return false;
    }
    int32_t type = 0;
    const std::string typeText = TextOf(message, "type");
    // kBeat is refused here even when its text is recognized.
    if (!KQSocialRequest::TypeOfText(typeText, type) || type == KQSocialRequest::kBeat) {
        QorLog(2, "KQSocialMessageManager: skipped a server message of type \"%s\"",
               typeText.c_str());
        return false;
    }
    const MessageParams params = ParamsOf(type);
    // Clears whatever the caller's object held. It comes after all the checks, so a false result
    // leaves that object untouched.
    request = KQSocialRequest();
    request.m_iType = type;
    request.m_strFriendId = TextOf(element, "from_user_id");
    // Kept as text, so 42 becomes "42"; IdNumberOf turns it back into a number for the deletion.
    request.m_strRequestId = std::to_string(id.asInt());
    request.m_strMessage = TextOf(message, "custom_message");
    request.m_strParam1 = TextOf(message, params.param1);
    request.m_strParam2 = TextOf(message, params.param2);
    request.m_strParam3 = TextOf(message, params.param3);
    // ConsumeMessages uses this mark to decide which ids have to be deleted on the server.
    request.m_iSource = KQSocialRequest::kSourceServer;
    return true;
}

void KQSocialMessageManager::ConsumeMessages(const std::string& userId,
                                             const std::vector<KQSocialRequest>& handled) {
    // find makes no entry for an unknown user, unlike the index operator; such a call saves and
    // deletes nothing.
    const auto entry = m_kRequests.find(userId);
    if (entry == m_kRequests.end()) {
        return;
    }
    std::vector<KQSocialRequest>& pending = entry->second;
    // Callers may hand in the pending list itself (GetRequests), which the erasing below
    // would pull from under the loop.
    const std::vector<KQSocialRequest> consumed = handled;
    for (const KQSocialRequest& request : consumed) {
        const auto found =
            std::find_if(pending.begin(), pending.end(), [&](const KQSocialRequest& candidate) {
                // The id alone is not enough: consuming a request "42" from another source must
                // leave the server message "42" pending.
                return candidate.m_strRequestId == request.m_strRequestId &&
                       candidate.m_iSource == request.m_iSource;
            });
        if (found != pending.end()) {
            pending.erase(found);
        }
        // Noted even if the request was no longer pending. With a server message "42" and a
        // request "43" from another source, both leave the list but only "42" is put down for
        // deletion.
        if (request.m_iSource == KQSocialRequest::kSourceServer) {
            m_aConsumedIds.push_back(request.m_strRequestId);
        }
    }
    // Saved before the deletion is asked for, so the consumed ids are already stored if the
    // program ends before the answer.
    Save();
    DeleteConsumeMessages(userId);
}

void KQSocialMessageManager::DeleteConsumeMessages(const std::string& userId) {
    // Ids left from earlier failed deletions count here as well, so they go out again together
    // with new ones.
    if (m_aConsumedIds.empty()) {
        return;
    }
    Json::Value ids(Json::arrayValue);
    for (const std::string& id : m_aConsumedIds) {
        Json::Int64 number = 0;
        if (IdNumberOf(id, number)) {
            // Sent as numbers, the form in which the server gave them. An id that is no number is
            // left out of the payload but leaves the list with the others once the deletion
            // succeeds.
            ids.append(number);
        } else {
            QorLog(2, "KQSocialMessageManager: consumed message id \"%s\" is no number",
                   id.c_str());
        }
    }
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = userId;
    payload["message_ids"] = ids;
    // The ids sent now; ids consumed meanwhile stay for the next deletion.
    const std::vector<std::string> sent = m_aConsumedIds;
    std::weak_ptr<bool> alive = m_pAlive;
    // The sent ids are captured by value, as the local list is gone when a later answer arrives.
    KQGameNetwork::DeleteMessage(payload, [this, alive, sent](bool ok, const Json::Value&) {
        if (!ok || alive.expired()) {
            return;
        }
        // If "5" and "6" were sent and "7" was consumed before the answer, only "7" stays.
        m_aConsumedIds.erase(std::remove_if(m_aConsumedIds.begin(), m_aConsumedIds.end(),
                                            [&](const std::string& id) {
                                                return std::find(sent.begin(), sent.end(), id) !=
                                                       sent.end();
                                            }),
                             m_aConsumedIds.end());
        Save();
    });
}

// Parse reads this same shape back: "consume" is a list of id texts, "requests" an object with one
// list per user id. A key changed in one must change in the other.
Json::Value KQSocialMessageManager::toJSON() const {
    Json::Value root(Json::objectValue);
    Json::Value consumed(Json::arrayValue);
    for (const std::string& id : m_aConsumedIds) {
        consumed.append(id);
    }
    root["consume"] = consumed;
    Json::Value requests(Json::objectValue);
    for (const auto& [userId, pending] : m_kRequests) {
        Json::Value list(Json::arrayValue);
        for (const KQSocialRequest& request : pending) {
            list.append(request.toJSON());
        }
        requests[userId] = list;
    }
    root["requests"] = requests;
    return root;
}

void KQSocialMessageManager::Parse(const Json::Value& value) {
    m_aConsumedIds.clear();
    // Null is taken as nothing stored, so it is not logged as damage.
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        QorLog(2, "KQSocialMessageManager: the stored requests are no object; they start empty");
        return;
    }
    const Json::Value& requests = value["requests"];
    if (requests.isObject()) {
        for (const std::string& userId : requests.getMemberNames()) {
            const Json::Value& list = requests[userId];
            // Only this user's requests are skipped; the other users are still read.
            if (!list.isArray()) {
                QorLog(2, "KQSocialMessageManager: the stored requests of %s are no list",
                       userId.c_str());
                continue;
            }
            for (const Json::Value& element : list) {
                KQSocialRequest request;
                request.Parse(element);
                // Goes through AddRequest so that an id repeated in the record is kept once per
                // user. The consumed ids are read only afterwards, so they do not hold back stored
                // requests here.
                AddRequest(userId, request);
            }
        }
    }
    const Json::Value& consumed = value["consume"];
    if (consumed.isArray()) {
        for (const Json::Value& id : consumed) {
            // Other kinds of value are passed over, since toJSON writes the ids as text.
            if (id.isString()) {
                m_aConsumedIds.push_back(id.asString());
            }
        }
    }
}
