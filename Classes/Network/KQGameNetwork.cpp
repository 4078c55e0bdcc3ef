#include "KQGameNetwork.h"

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Network/KQCallback.h"
#include "Classes/Network/KQHttpClient.h"
#include "Classes/Network/KQImageCallback.h"
#include "Classes/Network/KQNetworkEnvelope.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Support/ABTestManager.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorAppEvent.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

constexpr const char* kJsonHeader = "Content-Type: application/json; charset=utf-8";
constexpr int kPostPriority = 0;
constexpr int kDownloadPriority = 1;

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
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// A JSON post of priority 0.
void Post(const std::string& url, std::string body, std::unique_ptr<KQCallbackBase> target) {
    auto request = std::make_unique<KQHttpRequest>();
    request->setRequestType(KQHttpRequestType::POST);
    request->setUrl(url);
    request->setHeaders({kJsonHeader});
    request->setRequestData(std::move(body));
    request->setTarget(std::move(target));
    QorLog(0, "NET: sent %s", url.c_str());
    KQHttpClient::getInstance()->send(std::move(request), kPostPriority);
}

}  // namespace

void KQGameNetwork::SetBackend(std::shared_ptr<KQGameNetworkBackend> backend) {
    Backend() = std::move(backend);
}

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
    Post(url, body, std::make_unique<KQCallback>(std::move(completion)));
}

void KQGameNetwork::PostHTTPRequestToBIServer(const std::string& url, const Json::Value& event,
                                              KQJsonCompletion completion) {
    if (!completion) {
        QorLog(2, "Response function must be valid!");
        return;
    }
    // The record names the device: only the event's type goes to the log.
    QorLog(0, "BI Event: %s", event.get("type", "").asString().c_str());
    Json::Value record(Json::objectValue);
    record["event"] = event;
    record["uuid"] = QorSDKUtil::getInstance()->GetUniqueUserId();
    record["group"] = FormatStr("%d", ABTestManager::GetInstance()->GetGroupID());
    record["platform"] = KQPlatformUtil::GetPlatform();
    record["deployPlatform"] = KQPlatformUtil::GetIapPlatform();
    record["biAppName"] = "origin";
    record["version"] = KQ_GAME_VERSION;
    record["apiVersion"] = 1;
    Json::Value body(Json::objectValue);
    body["content"] = GenerateEncryptedContent(record);
    Post(url, CompactJsonLine(body), std::make_unique<KQCallback>(std::move(completion)));
}

void KQGameNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                  const std::string& userData, KQDownloadCompletion completion,
                                  bool force) {
    if (const auto& backend = Backend()) {
        backend->DownloadImage(url, fileName, userData, std::move(completion), force);
        return;
    }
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
    if (!IsPlainFileName(fileName)) {
        QorLog(2, "DownloadImage, file name %s refused: not a plain name", fileName.c_str());
        answer(false, fileName);
        return;
    }
    const std::string path = engine::FileUtils::shared().writablePath() + fileName;
    if (!force && engine::FileUtils::shared().exists(path)) {
        answer(true, path);
        return;
    }
    auto request = std::make_unique<KQHttpRequest>();
    request->setRequestType(KQHttpRequestType::GET);
    request->setUrl(url);
    request->setTarget(
        std::make_unique<KQImageCallback>(std::move(completion), userData, fileName, url));
    KQHttpClient::getInstance()->send(std::move(request), kDownloadPriority);
}

void KQGameNetwork::LogBIEvent(const QorAppEvent& event) {
    if (const auto& backend = Backend()) {
        backend->LogBIEvent(event);
        return;
    }
    const std::string base = BaseUrl(KQDeployConfig::BI_SERVER_URL, "api/bi/log_event");
    if (base.empty()) {
        return;
    }
    PostHTTPRequestToBIServer(FormatStr("%s/%s", base.c_str(), "api/bi/log_event"),
                              event.toJSON(), [](bool, const Json::Value&) {});
}

void KQGameNetwork::Finalize() {
    KQHttpClient::destroyInstance();
}

void KQGameNetwork::GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("gamedata/config", payload, std::move(completion));
}

// Start-up configuration.
void KQGameNetwork::Login(const Json::Value& payload, KQJsonCompletion completion) {
    PostHTTPRequest("login", payload, std::move(completion));
}
// End of start-up configuration.
