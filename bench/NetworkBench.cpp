// Round trips per second to a loopback game server: enciphered posts through the game-server
// client and the HTTP client (one and many in flight), beside a bare libcurl loop posting the
// same body to the same server. The difference is the client's own cost: the queue, the
// workers, the envelope both ways and the hand-over to the main thread, one reply a frame
// (frames run back to back here).

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>
#include <thread>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Network/KQNetworkEnvelope.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "support/Engine/MainThreadFrames.h"
#include "support/Network/LoopbackServer.h"

namespace {

using testing_support::LoopbackServer;

Json::Value Payload() {
    Json::Value payload;
    payload["uuid"] = "0123456789abcdef0123456789abcdef";
    payload["level_id"] = 57;
    payload["is_succ"] = true;
    return payload;
}

LoopbackServer& Server() {
    static LoopbackServer server;
    static const bool ready = [] {
        KQDeployConfig::GetInstance().LoadJson(server.settings());
        Json::Value content;
        content["result"] = "ok";
        server.reply("/api/levelrecord/end", LoopbackServer::Envelope(content));
        return true;
    }();
    (void)ready;
    return server;
}

void BM_ClientRoundTrips(benchmark::State& state) {
    Server();
    const int inFlight = static_cast<int>(state.range(0));
    const Json::Value payload = Payload();
    int failures = 0;
    for (auto _ : state) {
        int answered = 0;
        for (int i = 0; i < inFlight; ++i) {
            KQGameNetwork::PostHTTPRequest("api/levelrecord/end", payload,
                                           [&](bool ok, const Json::Value&) {
                                               ++answered;
                                               failures += ok ? 0 : 1;
                                           });
        }
        while (answered < inFlight) {
            testing_support::RunFrame();
            // Frames back to back, but the workers get the core when they need it.
            std::this_thread::yield();
        }
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
    state.counters["failures"] = failures;
}
BENCHMARK(BM_ClientRoundTrips)->Arg(1)->Arg(16)->UseRealTime();

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void BM_BareCurlRoundTrips(benchmark::State& state) {
    const std::string url = Server().url() + "/api/levelrecord/end";
    const std::string body = GenerateNetworkData(Payload());
    int failures = 0;
    for (auto _ : state) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
        failures += curl_easy_perform(curl) == CURLE_OK ? 0 : 1;
        curl_easy_cleanup(curl);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] = failures;
}
BENCHMARK(BM_BareCurlRoundTrips)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Every request logs a few lines; they would be the bulk of the work measured.
    QorRedirectLog([](int, const char*) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    KQGameNetwork::Finalize();
    benchmark::Shutdown();
    return 0;
}
