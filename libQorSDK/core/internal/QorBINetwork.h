#pragma once
// The analytics client's way to its server: the post function the game registers and the
// server address (online, or beta by the flag). An analytics URL is the address, the record's
// path and the package name: "<host>:<port>/vc/pay/<package>". Safe from any thread.

#include <json/value.h>

#include <functional>
#include <mutex>
#include <string>

class QorBINetwork {
public:
    using PostCompletion = std::function<void(bool success, const std::string& reply)>;
    using PostFunction = std::function<void(const std::string& address, const std::string& body,
                                            PostCompletion completion)>;

    static QorBINetwork* getInstance();

    // Keeps the function (an empty one clears it) and the beta flag.
    void Register(PostFunction post, bool beta);
    PostFunction GetPostFunction() const;

    void SessionStart(const Json::Value& record, PostCompletion completion);
    void SessionEnd(const Json::Value& record, PostCompletion completion);
    void Payment(const Json::Value& record, PostCompletion completion);

    // Posts the record as compact JSON to the path on the server of the beta flag.
    void PostHTTPRequest(const std::string& path, const Json::Value& record,
                         PostCompletion completion);
    // Without a post function or a completion the record is dropped, logged.
    void PostHTTPRequestToServer(const std::string& url, const Json::Value& record,
                                 PostCompletion completion);

private:
    QorBINetwork() = default;

    mutable std::mutex m_kMutex;
    PostFunction m_kPost;
    bool m_bBeta = false;
};
