#include "KQGameNetwork.h"

#include "libQorSDK/core/internal/QorLog.h"

namespace {

std::shared_ptr<KQGameNetworkBackend>& Backend() {
    static std::shared_ptr<KQGameNetworkBackend> backend;
    return backend;
}

// The backend, or null with a log line naming the operation.
std::shared_ptr<KQGameNetworkBackend> BackendFor(const char* operation) {
    std::shared_ptr<KQGameNetworkBackend> backend = Backend();
    if (!backend) {
        QorLog(2, "KQGameNetwork::%s, no network backend", operation);
    }
    return backend;
}

}  // namespace

void KQGameNetwork::SetBackend(std::shared_ptr<KQGameNetworkBackend> backend) {
    Backend() = std::move(backend);
}

void KQGameNetwork::GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) {
    if (auto backend = BackendFor("GetGameDataConfig")) {
        backend->GetGameDataConfig(payload, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                  const std::string& userData, KQDownloadCompletion completion,
                                  bool force) {
    if (auto backend = BackendFor("DownloadImage")) {
        backend->DownloadImage(url, fileName, userData, std::move(completion), force);
    } else if (completion) {
        completion(false, std::string(), userData);
    }
}

void KQGameNetwork::LogBIEvent(const QorAppEvent& event) {
    if (auto backend = BackendFor("LogBIEvent")) {
        backend->LogBIEvent(event);
    }
}

// Start-up configuration.
void KQGameNetwork::CallPostHTTPRequest(const std::string& url, const std::string& body,
                                        KQPostCompletion completion) {
    if (auto backend = BackendFor("CallPostHTTPRequest")) {
        backend->CallPostHTTPRequest(url, body, std::move(completion));
    } else if (completion) {
        completion(false, std::string());
    }
}

void KQGameNetwork::GetNumberOfInvitedFriends(const std::string& userId,
                                              KQJsonCompletion completion) {
    if (auto backend = BackendFor("GetNumberOfInvitedFriends")) {
        backend->GetNumberOfInvitedFriends(userId, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::SendSocialUserInfo(const KQSocialUserInfo& info, KQJsonCompletion completion) {
    if (auto backend = BackendFor("SendSocialUserInfo")) {
        backend->SendSocialUserInfo(info, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::DeleteUserData(const Json::Value& payload, KQJsonCompletion completion) {
    if (auto backend = BackendFor("DeleteUserData")) {
        backend->DeleteUserData(payload, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::GetServerTime(const Json::Value& payload, KQJsonCompletion completion) {
    if (auto backend = BackendFor("GetServerTime")) {
        backend->GetServerTime(payload, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::CheckAdjustTables(const Json::Value& payload, KQJsonCompletion completion) {
    if (auto backend = BackendFor("CheckAdjustTables")) {
        backend->CheckAdjustTables(payload, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::CheckGroupKeys(const Json::Value& payload, KQJsonCompletion completion) {
    if (auto backend = BackendFor("CheckGroupKeys")) {
        backend->CheckGroupKeys(payload, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::RecordBeginLevel(int32_t levelId, int32_t groupId,
                                     KQJsonCompletion completion) {
    if (auto backend = BackendFor("RecordBeginLevel")) {
        backend->RecordBeginLevel(levelId, groupId, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::RecordEndLevel(int32_t levelId, bool won, KQJsonCompletion completion) {
    if (auto backend = BackendFor("RecordEndLevel")) {
        backend->RecordEndLevel(levelId, won, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}

void KQGameNetwork::Login(const Json::Value& payload, KQJsonCompletion completion) {
    if (auto backend = BackendFor("Login")) {
        backend->Login(payload, std::move(completion));
    } else if (completion) {
        completion(false, Json::Value());
    }
}
// End of start-up configuration.
