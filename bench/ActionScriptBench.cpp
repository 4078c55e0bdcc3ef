// One scripted action created from a cached script, its parameters evaluated: a flight of a
// collected piece to the goal display, a sequence of a bezier flight with expressions over
// the helper's and the base frame's variables, three scales, a callback and a removal.

#include <benchmark/benchmark.h>

#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQAnimActionRuntime.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

namespace {

constexpr const char* kFlight =
    R"json({"var": {"t": "max(0.25, min(0.6, $d * 0.0009 / $orgScaleX))"},
  "sequence": [
    {"parallel": [
      {"bezierto": ["$ct_startx + 200", "$ct_starty", "$ct_endx", "$ct_endy - 100",
                    "$ct_endx", "$ct_endy"], "duration": "$t", "ease": "easein", "easerate": 1},
      {"sequence": [{"scaleto": [1.7, 1.6], "duration": "$t * 0.2"},
                    {"scaleto": [1.1, 1.4], "duration": "$t * 0.5"},
                    {"scaleto": [1], "duration": "$t * 0.2"}]}]},
    {"callback": ["hit_target", {"target": "$target", "count": "$count"}]},
    {"removeSelf": []}]})json";

void BM_CreateScriptedAction(benchmark::State& state) {
    engine::FileUtils::shared().mountMemory({{"actions/collect_target.json", kFlight}});
    KQAnimActionRuntime& runtime = KQAnimActionRuntime::GetInstance();
    runtime.SetBoardVariables();
    runtime.LoadAction("collect_target");
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        KQAnimActionHelper helper;
        const auto data = helper.GetData();
        data->SetVarPoint("ct_start", {100, 200});
        data->SetVarPoint("ct_end", {40, 900});
        data->SetVar("d", 703);
        data->SetVar("target", 1);
        data->SetVar("count", 1);
        data->SetCallback("hit_target", [](const auto&) {});
        benchmark::DoNotOptimize(helper.AddAction("collect_target"));
    }
}
BENCHMARK(BM_CreateScriptedAction);

}  // namespace
