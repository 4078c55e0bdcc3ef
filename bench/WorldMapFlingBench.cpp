// Frames of the world map while it flings, headless: the game played from its start to the
// world map of demo scene 1 (the guest-to-map script on the staged demo asset tree, the guest
// having seen a tutorial, its first prompts closed), then
// every frame run with the content flinging up and down the map (a fling of 1500 units a
// second, renewed whenever it has died down). The rate counter is frames per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "BenchPlayHelpers.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "apps/play/PlayRunner.h"
#include "apps/play/PlayScript.h"
#include "engine/app/Director.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kFlingSpeed = 1500;

// The game played once per process to the world map: the benchmark's runs share it.
class MapSession {
public:
    MapSession()
        : m_writable(std::filesystem::temp_directory_path() /
                     ("kq_bench_map_" + std::to_string(::getpid()))),
          m_out(&m_nothing),
          m_runner(m_out) {
        QorRedirectLog(BenchSilentLog);
        std::filesystem::create_directories(m_writable);
        m_pMap = PlayToTheMap();
    }
    ~MapSession() {
        m_runner.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_writable, ignored);
    }
    KQWorldMapLayer* Map() const { return m_pMap; }
    const std::string& Error() const { return m_strError; }

private:
    KQWorldMapLayer* PlayToTheMap() {
        const auto script =
            ParsePlayScript(BenchReadScript(KQ_PLAY_SCRIPTS "/guest-to-map.play"), m_strError);
        if (!script ||
            !m_runner.Start(KQ_DEMO_ASSET_ROOT, m_writable.string(), 640, 960, 1, m_strError)) {
            return nullptr;
        }
        // Up to the game scene; the guest has then seen a tutorial, so the game starts on the
        // map and not in the first level.
        const auto gameScene =
            std::find_if(script->begin(), script->end(), [](const PlayCommand& command) {
                return command.kind == PlayCommand::Kind::UntilScene && command.name == "GameScene";
            });
        if (!m_runner.Run({script->begin(), gameScene}, m_strError)) {
            return nullptr;
        }
        const auto runtime = KQGameRuntimeImpl::GetExistingInstance();
        if (runtime && runtime->GetUserData()) {
            runtime->GetUserData()->SetIntroTriggered(1);
        }
        if (!m_runner.Run({gameScene, script->end()}, m_strError)) {
            return nullptr;
        }
        // The prompts of the first visit are closed.
        if (GameBaseScene* scene = KQCCBDialog::CurrentScene()) {
            for (int i = 0; i < 10 && scene->getTopDialog(); ++i) {
                scene->popDialog();
            }
        }
        for (int i = 0; i < 30; ++i) {
            engine::Director::shared().mainLoop(kFrame);
        }
        auto* map = dynamic_cast<KQWorldMapLayer*>(runtime ? runtime->GetWorldMapLayer() : nullptr);
        if (!map || !map->isVisible() || !map->CanOperate(false)) {
            m_strError = "the world map is not shown: " + PlayRunner::StateFields();
            return nullptr;
        }
        return map;
    }

    std::filesystem::path m_writable;
    BenchNullBuffer m_nothing;
    std::ostream m_out;
    PlayRunner m_runner;
    std::string m_strError;
    KQWorldMapLayer* m_pMap = nullptr;
};

void BM_WorldMapFling(benchmark::State& state) {
    static MapSession session;
    KQWorldMapLayer* map = session.Map();
    if (!map) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    float direction = 1;
    for (auto _ : state) {
        if (map->GetVelocity().y * direction <= 1) {
            direction = -direction;
            map->SetVelocity({0, direction * kFlingSpeed});
        }
        engine::Director::shared().mainLoop(kFrame);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_WorldMapFling)->Unit(benchmark::kMicrosecond);
