/*
 * Answers requests and downloads with a failure by way of a queued call, so that a completion runs
 * later and not inside the request that it belongs to. Analytics events are only logged, as they
 * have no completion to answer.
 */
#include "PlayOfflineNetwork.h"

#include <utility>

#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

void PlayOfflineNetwork::PostHTTPRequest(const std::string& path, const Json::Value&,
                                         KQJsonCompletion completion) {
    Fail(path, std::move(completion));
}

void PlayOfflineNetwork::CallPostHTTPRequest(const std::string& url, const Json::Value&,
                                             KQJsonCompletion completion) {
    Fail(url, std::move(completion));
}

void PlayOfflineNetwork::Fail(const std::string& target, KQJsonCompletion completion) {
    QorLog(1, "kq_play: no network, request %s fails", target.c_str());
    // The queued call owns the completion, since the parameter is gone by the time it runs.
    QorSDKUtil::getInstance()->SafeAsyncCall([completion = std::move(completion)] {
        if (completion) {
            completion(false, Json::Value());
        }
    });
}

void PlayOfflineNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                       const std::string& userData, KQDownloadCompletion completion,
                                       bool) {
    QorLog(1, "kq_play: no network, download %s fails", url.c_str());
    QorSDKUtil::getInstance()->SafeAsyncCall(
        [completion = std::move(completion), fileName, userData] {
            if (completion) {
                completion(false, fileName, userData);
            }
        });
}

void PlayOfflineNetwork::LogBIEvent(const QorAppEvent&) {
    QorLog(1, "kq_play: no network, analytics event dropped");
}
