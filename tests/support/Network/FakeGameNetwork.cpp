/*
 * Sorts outgoing game requests into public lists by exact path and stores each completion beside
 * its payload without running it. A caller therefore sees no reply until the test invokes the
 * stored completion, and may get success or failure in any order. Entries stay listed after being
 * completed, so indexes keep counting from the first request.
 */
#include "FakeGameNetwork.h"

#include "libQorSDK/core/internal/QorAppEvent.h"

namespace testing_support {

void FakeGameNetwork::PostHTTPRequest(const std::string& path, const Json::Value& payload,
                                      KQJsonCompletion completion) {
    if (path == "gamedata/config") {
        configRequests.push_back({payload, std::move(completion)});
    } else if (path == "login") {
        loginRequests.push_back({payload, std::move(completion)});
    } else {
        otherRequests.push_back({path, payload, std::move(completion)});
    }
}

// Searches only otherRequests, so asking for "login" or "gamedata/config" gives an empty list; the
// results are copies.
std::vector<FakeGameNetwork::PathRequest> FakeGameNetwork::requestsTo(
    const std::string& path) const {
    std::vector<PathRequest> requests;
    for (const PathRequest& request : otherRequests) {
        if (request.path == path) {
            requests.push_back(request);
        }
    }
    return requests;
}

void FakeGameNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                    const std::string& userData, KQDownloadCompletion completion,
                                    bool force) {
    downloads.push_back({url, fileName, userData, force, std::move(completion)});
}

void FakeGameNetwork::LogBIEvent(const QorAppEvent& event) {
    biEvents.push_back(event.toJSON());
}

void FakeGameNetwork::CallPostHTTPRequest(const std::string& url, const Json::Value& json,
                                          KQJsonCompletion completion) {
    urlRequests.push_back({url, json, std::move(completion)});
}

}  // namespace testing_support
