/*
 * Runs an HTTP or HTTPS server on its own thread and answers requests from scripted replies. The
 * constructor binds and starts listening before it returns, so url() and settings() can be used at
 * once. Each request goes through handle(), which records it, takes the path's next reply and then
 * sends, redirects or truncates it. The recorded requests, the replies and the per-path counters
 * are shared between the test and the server's threads under one mutex.
 */
#include "LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Network/KQNetworkEnvelope.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace testing_support {

namespace {

// A self-signed certificate for 127.0.0.1 (subject and IP alternative name), valid a day.
struct Certificate {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();

    Certificate() {
        if (key == nullptr || cert == nullptr) {
            throw std::runtime_error("cannot make the test certificate");
        }
        // X.509 version numbers start at zero, so 2 means version 3, the one that allows
        // extensions such as the alternative name below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_set_pubkey(cert, key);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, san, -1);
        // X509_add_ext stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(san);
        // Signing comes last because the signature covers the fields set above; zero means
        // failure.
        if (X509_sign(cert, key, EVP_sha256()) == 0) {
            throw std::runtime_error("cannot sign the test certificate");
        }
    }
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    void writePem(const std::string& path) const {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (file == nullptr || PEM_write_X509(file, cert) == 0) {
            throw std::runtime_error("cannot write " + path);
        }
        std::fclose(file);
    }
};

}  // namespace

Json::Value LoopbackServer::Request::payload() const {
    Json::Value envelope;
    Json::Value content;
    // The checks run in this order because indexing by name needs an object; a missing "content"
    // reads as null and fails the string test.
    if (!ParseJsonText(body, envelope, false) || !envelope.isObject() ||
        !envelope["content"].isString() ||
        !ParseJsonText(GenerateDecryptedContent(envelope["content"].asString()), content, false)) {
        return Json::Value();
    }
    return content;
}

LoopbackServer::LoopbackServer(bool https) : m_bHttps(https) {
    if (https) {
        Certificate certificate;
        m_caFile = m_dir.file("loopback.pem");
        certificate.writePem(m_caFile);
        // The TLS context takes its own references to the certificate and key, so both outlive the
        // local Certificate.
        m_pServer = std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key);
    } else {
        m_pServer = std::make_unique<httplib::Server>();
    }
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
        const auto handler = [this, method](const httplib::Request& request,
                                            httplib::Response& response) {
            handle(method, request, response);
        };
        const std::string any = ".*";
        if (std::string(method) == "GET") {
            m_pServer->Get(any, handler);
        } else if (std::string(method) == "POST") {
            m_pServer->Post(any, handler);
        } else if (std::string(method) == "PUT") {
            m_pServer->Put(any, handler);
        } else {
            m_pServer->Delete(any, handler);
        }
    }
    // Binding here, before the thread starts, makes the port known and lets a failure throw in the
    // test's thread.
    m_iPort = m_pServer->bind_to_any_port("127.0.0.1");
    if (m_iPort <= 0) {
        throw std::runtime_error("the loopback server cannot bind");
    }
    m_kThread = std::thread([this] { m_pServer->listen_after_bind(); });
    // Waits until the server runs, so that a destructor called right away has a running server to
    // stop.
    while (!m_pServer->is_running()) {
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    // stop() makes listen_after_bind return, which lets the join finish before the members used by
    // the handlers are destroyed.
    m_pServer->stop();
    m_kThread.join();
}

std::string LoopbackServer::url() const {
    return std::string(m_bHttps ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_iPort);
}

Json::Value LoopbackServer::settings(const std::string& contentKey) const {
    Json::Value settings(Json::objectValue);
    settings[KQDeployConfig::CONTENT_KEY] = contentKey;
    settings[KQDeployConfig::SERVER_URL] = url();
    settings[KQDeployConfig::BI_SERVER_URL] = url() + "/bi";
    return settings;
}

void LoopbackServer::reply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_kReplies[path].push_back(std::move(reply));
}

LoopbackServer::Reply LoopbackServer::Envelope(const Json::Value& content,
                                               const std::string& error) {
    Json::Value envelope(Json::objectValue);
    envelope["content"] = GenerateEncryptedContent(content);
    if (!error.empty()) {
        envelope["error"] = error;
    }
    Reply reply;
    reply.body = CompactJsonLine(envelope);
    return reply;
}

LoopbackServer::Reply LoopbackServer::Status(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_kRequests;
}

LoopbackServer::Reply LoopbackServer::next(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_kReplies.find(path);
    if (found == m_kReplies.end() || found->second.empty()) {
        return Status(404, "no reply recorded for " + path);
    }
    size_t& used = m_kUsed[path];
    // The counter keeps growing while the index is capped: with two replies, requests one to four
    // use indexes 0, 1, 1, 1. Paths without a reply returned earlier and are not counted.
    return found->second[std::min(used++, found->second.size() - 1)];
}

void LoopbackServer::handle(const std::string& method, const httplib::Request& request,
                            httplib::Response& response) {
    {
        // The lock ends with this block because next() takes the same non-recursive mutex and
        // would deadlock; the delay also runs unlocked.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kRequests.push_back(
            {method, request.path, request.body, {request.headers.begin(), request.headers.end()}});
    }
    const Reply reply = next(request.path);
    std::this_thread::sleep_for(reply.delay);
    if (!reply.redirectTo.empty()) {
        response.set_redirect(reply.redirectTo);
        return;
    }
    response.status = reply.status;
    if (!reply.cutHalfway) {
        response.set_content(reply.body, reply.contentType.c_str());
        return;
    }
    // The provider runs after this method has returned, so it captures its own copy of the body.
    const std::string body = reply.body;
    response.set_content_provider(body.size(), reply.contentType.c_str(),
                                  [body](size_t offset, size_t, httplib::DataSink& sink) {
                                      // The full length is announced but half is written: for 10
                                      // bytes, offset 0 sends 5, and the next call at offset 5
                                      // returns false, which makes httplib drop the connection.
                                      if (offset > 0) {
                                          return false;
                                      }
                                      sink.write(body.data(), body.size() / 2);
                                      return true;
                                  });
}

}  // namespace testing_support
