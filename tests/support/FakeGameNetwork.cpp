#include "FakeGameNetwork.h"

#include "libQorSDK/core/internal/QorAppEvent.h"

namespace testing_support {

void FakeGameNetwork::GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) {
    configRequests.push_back({payload, std::move(completion)});
}

void FakeGameNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                    const std::string& userData, KQDownloadCompletion completion,
                                    bool force) {
    downloads.push_back({url, fileName, userData, force, std::move(completion)});
}

void FakeGameNetwork::LogBIEvent(const QorAppEvent& event) {
    biEvents.push_back(event.toJSON());
}

// Start-up configuration.
void FakeGameNetwork::Login(const Json::Value& payload, KQJsonCompletion completion) {
    loginRequests.push_back({payload, std::move(completion)});
}
// End of start-up configuration.

}  // namespace testing_support
