/*
 * Turns game operations into HTTP requests. The named operations build or pass on a JSON payload
 * and go through PostHTTPRequest, which adds the configured server address, has the payload
 * enciphered and attaches a KQCallback to decipher the reply. Plain JSON, text, image and version
 * requests skip the enciphering and attach other callback types, but everything sent over HTTP
 * meets in Send, which queues it on KQHttpClient. The one piece of state is the backend pointer:
 * while it is set, PostHTTPRequest, DownloadImage, LogBIEvent and CallPostHTTPRequest hand over to
 * it before doing any work of their own.
 */
#include "KQGameNetwork.h"

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQStringEscape.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Network/KQCallback.h"
#include "Classes/Network/KQCommonCallback.h"
#include "Classes/Network/KQHttpClient.h"
#include "Classes/Network/KQImageCallback.h"
#include "Classes/Network/KQNetworkEnvelope.h"
#include "Classes/Network/KQTextCallback.h"
#include "Classes/Network/KQVersionCallback.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "Classes/Support/ABTestManager.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorAppEvent.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

constexpr const char* kJsonHeader = "Content-Type: application/json; charset=utf-8";
constexpr const char* kTextHeader = "Content-Type: application/text; charset=utf-8";
// The HTTP client takes the smaller number first, so a post queued after several downloads still
// overtakes those not yet started.
constexpr int kPostPriority = 0;
constexpr int kDownloadPriority = 1;

// A function-local static is built on first use, so the backend can be set even while other static
// objects are being initialised. It is returned by reference because SetBackend assigns through
// it.
std::shared_ptr<KQGameNetworkBackend>& Backend() {
    static std::shared_ptr<KQGameNetworkBackend> backend;
    return backend;
}

// The base address of the setting; empty, with a log line naming the request, when unset.
std::string BaseUrl(const char* setting, const std::string& request) {
    std::string url = KQDeployConfig::GetInstance().GetString(setting);
    if (url.empty()) {
        QorLog(2, "KQGameNetwork, no %s for %s", setting, request.c_str());
    }
    return url;
}

// Names from remote ids end up in the writable folder: one plain name, no way out of it.
bool IsPlainFileName(const std::string& name) {
    // "photo.png" passes; "a/b.png" and "a..b" do not. An empty name passes too, so DownloadImage
    // tests for that separately.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Ownership of the body and the target moves into the request, and the request moves to the
// client; nothing here may be used after the call. A null header leaves the request's headers
// unset.
void Send(KQHttpRequestType type, const std::string& url, const char* header, std::string body,
          std::unique_ptr<KQCallbackBase> target, int priority) {
    auto request = std::make_unique<KQHttpRequest>();
    request->setRequestType(type);
    request->setUrl(url);
    if (header != nullptr) {
        request->setHeaders({header});
    }
    request->setRequestData(std::move(body));
    request->setTarget(std::move(target));
    KQHttpClient::getInstance()->send(std::move(request), priority);
}

// A JSON post of priority 0.
void Post(const std::string& url, std::string body, std::unique_ptr<KQCallbackBase> target) {
    QorLog(0, "NET: sent %s", url.c_str());
    Send(KQHttpRequestType::POST, url, kJsonHeader, std::move(body), std::move(target),
         kPostPriority);
}

// The player data as the server stores it: its styled text and the MD5 of that text.
void AddUserData(Json::Value& payload, IJsonSerializable& userData) {
    // The object is serialised once and the same text fills both fields, so the hash matches the
    // data sent byte for byte.
    const std::string text = JsonStreaming(&userData).toJSONStream();
    payload["data"] = text;
    payload["hash"] = QorCrypto::CalcMD5(text);
}

// Starting from an array value makes an empty list come out as [] and not as null.
Json::Value TextArray(const std::vector<std::string>& texts) {
    Json::Value array(Json::arrayValue);
    for (const std::string& text : texts) {
        array.append(text);
    }
    return array;
}

}  // namespace

// Takes effect from the next request; those already queued on the HTTP client stay there and
// answer as usual.
void KQGameNetwork::SetBackend(std::shared_ptr<KQGameNetworkBackend> backend) {
    Backend() = std::move(backend);
}

// With no server address the completion runs before this call returns, so a caller must not hold a
// state that its own completion would disturb. A base "host" and the path "time/get" give
// "host/time/get"; the slash is added here, so neither part should bring one.
void KQGameNetwork::PostHTTPRequest(const std::string& path, const Json::Value& payload,
                                    KQJsonCompletion completion) {
    if (const auto& backend = Backend()) {
        backend->PostHTTPRequest(path, payload, std::move(completion));
        return;
    }
    const std::string base = BaseUrl(KQDeployConfig::SERVER_URL, path);
    if (base.empty()) {
        if (completion) {
            completion(false, Json::Value());
        }
        return;
    }
    PostHTTPRequestToServer(FormatStr("%s/%s", base.c_str(), path.c_str()), payload,
                            std::move(completion));
}

void KQGameNetwork::PostHTTPRequestToServer(const std::string& url, const Json::Value& payload,
                                            KQJsonCompletion completion) {
    if (!completion) {
        QorLog(2, "Response function must be valid!");
        return;
    }
    const std::string body = GenerateNetworkData(payload);
    QorLog(0, "Request data: %s", body.c_str());
    // KQCallback is the counterpart of the enciphered body: it expects the reply in an envelope
    // too, which is why a server answering plain JSON has to be asked through CallPostHTTPRequest.
    Post(url, body, std::make_unique<KQCallback>(std::move(completion)));
}

void KQGameNetwork::PostHTTPRequestToBIServer(const std::string& url, const Json::Value& event,
                                              KQJsonCompletion completion) {
    if (!completion) {
        QorLog(2, "Response function must be valid!");
        return;
    }
    // The record names the device: only the event's type goes to the log.
    const Json::Value& type = event.isObject() ? event["type"] : Json::Value::nullSingleton();
    QorLog(0, "BI Event: %s", type.isString() ? type.asCString() : "(no type)");
    Json::Value record(Json::objectValue);
    // The event stays nested under its own key, so its fields cannot collide with the "uuid",
    // "version" and other keys added beside it.
    record["event"] = event;
    record["uuid"] = QorSDKUtil::getInstance()->GetUniqueUserId();
    // Sent as text, so group 3 becomes "3"; RecordBeginLevel sends its group as a number.
    record["group"] = FormatStr("%d", ABTestManager::GetInstance()->GetGroupID());
    record["platform"] = KQPlatformUtil::GetPlatform();
    record["deployPlatform"] = KQPlatformUtil::GetIapPlatform();
    record["biAppName"] = "origin";
    record["version"] = KQ_GAME_VERSION;
    record["apiVersion"] = 1;
    Json::Value body(Json::objectValue);
    // The whole record is enciphered as one piece, which leaves "content" as the only key readable
    // in the posted body.
    body["content"] = GenerateEncryptedContent(record);
    Post(url, CompactJsonLine(body), std::make_unique<KQCallback>(std::move(completion)));
}

// The checks run from cheap to costly: arguments, file name, file on disk, and only then the
// network. In the first three cases the completion runs before this call returns; after a download
// it runs later, from the client's dispatch.
void KQGameNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                  const std::string& userData, KQDownloadCompletion completion,
                                  bool force) {
    if (const auto& backend = Backend()) {
        backend->DownloadImage(url, fileName, userData, std::move(completion), force);
        return;
    }
    // Captures by reference, so it is only for the early exits below and must not be stored or
    // called after the completion has been moved away. On failure the callers pass the bare file
    // name in place of a path.
    const auto answer = [&](bool ok, const std::string& path) {
        if (completion) {
            completion(ok, path, userData);
        }
    };
    if (url.empty() || fileName.empty()) {
        QorLog(2, "DownloadImage url or filename not valid");
        answer(false, fileName);
        return;
    }
    // Has to come before the name is joined to the writable folder, since the joined path is not
    // checked again.
    if (!IsPlainFileName(fileName)) {
        QorLog(2, "DownloadImage, file name %s refused: not a plain name", fileName.c_str());
        answer(false, fileName);
        return;
    }
    const std::string path = engine::FileUtils::shared().writablePath() + fileName;
    // Only the name is compared, not the address it came from: when the picture behind a name
    // changes, the caller must pass force to get the new one.
    if (!force && engine::FileUtils::shared().exists(path)) {
        answer(true, path);
        return;
    }
    Send(KQHttpRequestType::GET, url, nullptr, "",
         std::make_unique<KQImageCallback>(std::move(completion), userData, fileName, url),
         kDownloadPriority);
}

// Without an analytics address the event is dropped after the log line; it is not kept for a later
// try.
void KQGameNetwork::LogBIEvent(const QorAppEvent& event) {
    if (const auto& backend = Backend()) {
        backend->LogBIEvent(event);
        return;
    }
    const std::string base = BaseUrl(KQDeployConfig::BI_SERVER_URL, "api/bi/log_event");
    if (base.empty()) {
        return;
    }
    // The empty function is needed although nobody waits for the reply: PostHTTPRequestToBIServer
    // sends nothing when the completion is missing.
    PostHTTPRequestToBIServer(FormatStr("%s/%s", base.c_str(), "api/bi/log_event"), event.toJSON(),
                              [](bool, const Json::Value&) {});
}

// Requests still queued or running lose their targets, so their completions do not run, not even
// with failure. A request made afterwards would start a new client through getInstance.
void KQGameNetwork::Finalize() {
    KQHttpClient::destroyInstance();
}

// Takes a full address, so no deployment setting is read. Unlike the enciphered posts it sends
// even with an empty completion; KQCommonCallback then only logs that there is no function.
void KQGameNetwork::CallPostHTTPRequest(const std::string& url, const Json::Value& json,
                                        KQJsonCompletion completion) {
    if (const auto& backend = Backend()) {
        backend->CallPostHTTPRequest(url, json, std::move(completion));
        return;
    }
    Post(url, CompactJsonLine(json), std::make_unique<KQCommonCallback>(std::move(completion)));
}

void KQGameNetwork::PostHTTPText(const std::string& url, const std::string& bytes,
                                 KQTextCompletion completion) {
    Send(KQHttpRequestType::POST, url, kTextHeader, bytes,
         std::make_unique<KQTextCallback>(std::move(completion)), kPostPriority);
}

// Shares the download priority, so it waits behind queued posts, whereas PostHTTPText goes out
// among them.
void KQGameNetwork::GetHTTPText(const std::string& url, KQTextCompletion completion) {
    Send(KQHttpRequestType::GET, url, kTextHeader, "",
         std::make_unique<KQTextCallback>(std::move(completion)), kDownloadPriority);
}

// There is no completion: without a server address the check ends with the log line, and otherwise
// KQVersionCallback deals with the reply by itself.
void KQGameNetwork::StartVersionCheck() {
    const std::string base = BaseUrl(KQDeployConfig::SERVER_URL, "version2");
    if (base.empty()) {
        return;
    }
    // Both values are escaped because they stand inside the query string; a raw "a&b" would end
    // the parameter at "a" and start another one.
    const std::string url = FormatStr("%s/version2?packagename=%s&platform=%s", base.c_str(),
                                      UriEncode(KQPlatformUtil::GetPackageName()).c_str(),
                                      UriEncode(KQPlatformUtil::GetIapPlatform()).c_str());
    // A GET, but with the post priority, so that queued image downloads do not hold it up.
    Send(KQHttpRequestType::GET, url, nullptr, "", std::make_unique<KQVersionCallback>(),
         kPostPriority);
}

// Like the wrappers after it that take a ready payload, this only fixes the path. The payload is
// not checked here, so a missing field shows up only in the server's reply.
void KQGameNetwork::GetUserData(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("api/user/load", payload, std::move(completion));
}

void KQGameNetwork::DeleteUserData(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("user/userdata/delete", payload, std::move(completion));
}

void KQGameNetwork::QuerySocialUserScores(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("user/query", payload, std::move(completion));
}

void KQGameNetwork::QueryEvent(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("event/query", payload, std::move(completion));
}

void KQGameNetwork::QueryCurrentDailyEventConfirm(const Json::Value& payload,
                                                  KQJsonCompletion completion) {
    PostHTTPRequest("event/query/daily", payload, std::move(completion));
}

void KQGameNetwork::AddMessage(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("message/add", payload, std::move(completion));
}

void KQGameNetwork::GetMessage(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("message/get", payload, std::move(completion));
}

void KQGameNetwork::DeleteMessage(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("message/delete", payload, std::move(completion));
}

void KQGameNetwork::GetInviteEventDesc(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("invite/desc", payload, std::move(completion));
}

void KQGameNetwork::GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("gamedata/config", payload, std::move(completion));
}

void KQGameNetwork::GetServerTime(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("time/get", payload, std::move(completion));
}

void KQGameNetwork::CheckAdjustTables(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("tableadjust", payload, std::move(completion));
}

void KQGameNetwork::CheckGroupKeys(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("api/abtestlevel/getKeys", payload, std::move(completion));
}

// Posts to "api/login", which is a different path from the "login" used by Login.
void KQGameNetwork::GetNumberOfInvitedFriends(const std::string& socialId,
                                              KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = socialId;
    PostHTTPRequest("api/login", payload, std::move(completion));
}

// The player data is turned into text before this returns, so the reference need not outlive the
// call, and later changes to the object do not reach the request.
void KQGameNetwork::SaveUserData(const std::string& socialId, const std::string& deviceUniqueId,
                                 IJsonSerializable& userData, KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = socialId;
    payload["device_unique_id"] = deviceUniqueId;
    AddUserData(payload, userData);
    PostHTTPRequest("api/user/save", payload, std::move(completion));
}

// The flag only travels with the request: the full text and its hash are sent whether it is true
// or false.
void KQGameNetwork::SyncUserData(const std::string& socialId, IJsonSerializable& userData,
                                 bool critical, KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["sync_critical_data"] = critical;
    payload["user_facebook_id"] = socialId;
    AddUserData(payload, userData);
    PostHTTPRequest("api/user/sync2", payload, std::move(completion));
}

void KQGameNetwork::RecordInvitingFriends(const std::string& socialId,
                                          const std::vector<std::string>& friendIds,
                                          KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = socialId;
    payload["friendIds"] = TextArray(friendIds);
    PostHTTPRequest("api/user/invite", payload, std::move(completion));
}

// The payload and path are those of an invitation, so the server cannot tell the two apart from
// the request.
void KQGameNetwork::AskForHelp(const std::string& socialId,
                               const std::vector<std::string>& friendIds,
                               KQJsonCompletion completion) {
    RecordInvitingFriends(socialId, friendIds, std::move(completion));
}

void KQGameNetwork::SendSocialUserInfo(const KQSocialUserInfo& info, KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["id"] = info.m_strId;
    payload["name"] = info.m_strName;
    payload["first_name"] = info.m_strFirstName;
    payload["last_name"] = info.m_strLastName;
    payload["gender"] = info.m_strGender;
    payload["locale"] = info.m_strLocale;
    payload["email"] = info.m_strEmail;
    payload["photo_url"] = info.m_strPhotoUrl;
    // Sent as a string holding JSON, not as a nested object: {"a":1} arrives as text that the
    // receiver has to parse a second time.
    payload["ingame_props"] = CompactJsonLine(info.m_kInGameProps);
    PostHTTPRequest("userinfo/put", payload, std::move(completion));
}

// The group comes from the caller, not from ABTestManager as in SendRecord, so the two can differ
// if the caller passes another one.
void KQGameNetwork::RecordBeginLevel(int levelId, int groupId, KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["uuid"] = KQPlatformUtil::GetOpenUDID();
    payload["level_id"] = levelId;
    payload["abtestGroupId"] = groupId;
    PostHTTPRequest("api/levelrecord/begin", payload, std::move(completion));
}

// Carries no group; the device id and the level number are all that ties it to the begin record.
void KQGameNetwork::RecordEndLevel(int levelId, bool success, KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["uuid"] = KQPlatformUtil::GetOpenUDID();
    payload["level_id"] = levelId;
    payload["is_succ"] = success;
    PostHTTPRequest("api/levelrecord/end", payload, std::move(completion));
}

// The data goes out as the text it came in, without being parsed, even if it holds JSON.
void KQGameNetwork::PushReceive(const std::string& type, const std::string& data,
                                KQJsonCompletion completion) {
    Json::Value payload(Json::objectValue);
    payload["pnType"] = type;
    payload["pnData"] = data;
    PostHTTPRequest("api/pushstat/receive", payload, std::move(completion));
}

// Here the device id goes under "id", while the level records send the same value under "uuid".
void KQGameNetwork::SendRecord() {
    Json::Value payload(Json::objectValue);
    payload["id"] = KQPlatformUtil::GetOpenUDID();
    payload["groupid"] = FormatStr("%d", ABTestManager::GetInstance()->GetGroupID());
    payload["platform"] = KQPlatformUtil::GetIapPlatform();
    // PostHTTPRequestToServer refuses a missing completion, so one is given that only logs. It
    // ignores the flag: the line also appears after a failure.
    PostHTTPRequest("recordcreate2", payload,
                    [](bool, const Json::Value&) { QorLog(0, "recordcreate2 return"); });
}

// Start-up configuration.
void KQGameNetwork::Login(const Json::Value& payload, KQJsonCompletion completion) {
    // Has no precedence over other posts: they share one priority, and equal priorities keep no
    // order. Whatever depends on this configuration must wait for the completion.
    PostHTTPRequest("login", payload, std::move(completion));
}
// End of start-up configuration.
