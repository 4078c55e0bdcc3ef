#include "FakeGameNetwork.h"

namespace testing_support {

void FakeGameNetwork::GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) {
    configRequests.push_back({payload, std::move(completion)});
}

void FakeGameNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                    const std::string& userData, KQDownloadCompletion completion,
                                    bool force) {
    downloads.push_back({url, fileName, userData, force, std::move(completion)});
}

void FakeGameNetwork::LogBIEvent(const QorAppEvent&) {
    ++biEvents;
}

}  // namespace testing_support
