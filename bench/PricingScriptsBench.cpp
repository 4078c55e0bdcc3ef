// One price query through a loaded pricing script: the extra-moves price feeds the script
// {"pay_count": n}, the script answers a multiplier and the base price is scaled by it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <json/value.h>
#include <json/writer.h>

#include "Classes/Base/IStore.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

namespace {

// A store in memory for the script record.
class TextStore : public IStore {
public:
    explicit TextStore(std::string text) : m_text(std::move(text)) {}
    bool Store(const JsonStreaming& object) override {
        m_text = object.toJSONStream();
        return true;
    }
    std::string Retrive() override { return m_text; }

private:
    std::string m_text;
};

std::string ScriptRecord() {
    std::ifstream file(KQ_BENCH_PRICING_SCRIPT);
    std::ostringstream script;
    script << file.rdbuf();
    Json::Value record;
    for (int slot = 0; slot < 5; ++slot) {
        record["script"][slot] = script.str();
    }
    return Json::StyledWriter().write(record);
}

void BM_Plus5MovesPriceThroughAScript(benchmark::State& state) {
    TextStore scripts(ScriptRecord());
    TextStore old("");
    const auto helper = KQPebbleLuaHelper::Create();
    helper->Init(&scripts, &old);
    int32_t payCount = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper->GetPlus5MovesPrice(10, payCount % 5 + 1));
        ++payCount;
    }
}
BENCHMARK(BM_Plus5MovesPriceThroughAScript);

}  // namespace
