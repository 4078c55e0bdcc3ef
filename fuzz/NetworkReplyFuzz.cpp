// A server's reply as the HTTP client hands it to the callbacks: the bytes as the body of a
// whole reply, judged by the enciphered post's callback (envelope, "content" deciphered and
// parsed: KQCallback), the plain JSON post's (KQCommonCallback) and the version check's
// (KQVersionCallback); and the bytes as the deciphered content of a well-formed envelope.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/Network/KQCallback.h"
#include "Classes/Network/KQCommonCallback.h"
#include "Classes/Network/KQHttpResponse.h"
#include "Classes/Network/KQNetworkEnvelope.h"
#include "Classes/Network/KQVersionCallback.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

void Answer(KQCallbackBase& callback, const std::string& body) {
    auto request = std::make_unique<KQHttpRequest>();
    request->setUrl("https://game.example/login");
    KQHttpResponse response(std::move(request));
    response.setSucceed(true);
    response.setResponseCode(200);
    response.responseData() = body;
    callback.onNetworkResponse(nullptr, &response);
}

// An envelope whose content deciphers to the bytes (the cipher is its own inverse).
std::string EnvelopeOf(const std::string& plain) {
    Json::Value reply(Json::objectValue);
    reply["content"] = string_to_hex(GenerateDecryptedContent(string_to_hex(plain)));
    return CompactJsonText(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    KQVersionCallback::SetHandlers(
        {[](const std::string&, const std::string&) {}, [](int, bool, const std::string&) {}});
    const std::string bytes = fuzz_support::Bytes(data, size);
    const auto judged = [](bool, const Json::Value&) {};
    KQCallback enciphered(judged);
    Answer(enciphered, bytes);
    Answer(enciphered, EnvelopeOf(bytes));
    KQCommonCallback plain(judged);
    Answer(plain, bytes);
    KQVersionCallback version;
    Answer(version, bytes);
    return 0;
}
