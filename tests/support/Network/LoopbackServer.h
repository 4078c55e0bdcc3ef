#pragma once
// A game server on 127.0.0.1 for the network tests (cpp-httplib), on a free port, over HTTP
// or HTTPS (a certificate for 127.0.0.1 made at start, its PEM file given to the client as
// the CA to trust). The n-th request to a path gets the path's n-th recorded reply, or its
// last one when fewer are recorded (unknown paths answer 404); a reply can wait, fail with a
// status, stop half-way or redirect. Every request is recorded.
//
//   LoopbackServer server;
//   server.reply("/login", LoopbackServer::Envelope(content));
//   KQDeployConfig::GetInstance().LoadJson(server.settings());
//   ... server.requests()[0].payload()

#include <json/value.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0};
        // Sends the headers and half of the body, then closes the connection.
        bool cutHalfway = false;
        // A redirect (status 302) to this path of the same server.
        std::string redirectTo;
    };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
        // The deciphered payload of an envelope body ("content"), else null.
        Json::Value payload() const;
    };

    explicit LoopbackServer(bool https = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" (or https).
    std::string url() const;
    // The PEM file of the server's certificate; empty over HTTP.
    std::string caFile() const { return m_caFile; }
    // Deployment settings that point the game at this server, with the given content key.
    Json::Value settings(const std::string& contentKey = "test-content-key") const;

    void reply(const std::string& path, Reply reply);
    // A reply envelope {"content": enciphered content} (with "error" when given).
    static Reply Envelope(const Json::Value& content, const std::string& error = "");
    static Reply Status(int status, std::string body = "");

    std::vector<Request> requests() const;

private:
    void handle(const std::string& method, const httplib::Request& request,
                httplib::Response& response);
    Reply next(const std::string& path);

    TempDir m_dir;
    std::string m_caFile;
    bool m_bHttps;
    std::unique_ptr<httplib::Server> m_pServer;
    int m_iPort = 0;
    std::thread m_kThread;
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<Reply>> m_kReplies;
    // Requests answered per path.
    std::map<std::string, size_t> m_kUsed;
    std::vector<Request> m_kRequests;
};

}  // namespace testing_support
