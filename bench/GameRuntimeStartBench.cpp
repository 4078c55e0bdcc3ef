// Time to a started game runtime on the staged demo asset tree, headless: the data package
// copied and opened, the database made, every table loaded and every start-up step run, with
// the tests' recording parts or the game's own parts. Once on a fresh installation and once
// for a returning player (database and package already there).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/MatchKernel/Game/KQGameRuntimeParts.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorResetForTests.h"
#include "support/Runtime/FakeRuntimeParts.h"

namespace {

// The game's log lines would dominate the output and the timing.
void Silent(int, const char*) {}

// A writable folder of its own for one benchmark, removed at the end.
class WritableFolder {
public:
    WritableFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("kq_bench_runtime_" + std::to_string(::getpid()))) {}
    ~WritableFolder() { Clear(); }
    void Clear() const {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

using MakeParts = std::shared_ptr<KQRuntimeParts> (*)();

std::shared_ptr<KQRuntimeParts> RecordingParts() {
    return std::make_shared<testing_support::FakeRuntimeParts>();
}

std::shared_ptr<KQRuntimeParts> GameParts() {
    return std::make_shared<KQGameRuntimeParts>();
}

// The process as a new launch finds it: no runtime, no package manager, no tables.
void StartLikeANewProcess(const WritableFolder& folder, MakeParts makeParts) {
    KQGameRuntimeImpl::ResetForTests();
    KQTableBase::ResetForTests();
    KQZIPFileMgr::Purge();
    QorResetForTests();
    QorRedirectLog(Silent);
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(KQ_DEMO_ASSET_ROOT);
    files.setSearchPaths({"respub", "data-origin", "origin"});
    std::filesystem::create_directories(folder.Path());
    files.setWritablePath(folder.Path());
    KQGameRuntimeImpl::SetParts(makeParts());
}

void RunStarts(benchmark::State& state, bool freshInstallation, MakeParts makeParts) {
    unsetenv("KQ_DEPLOY_CONFIG");
    KQDeployConfig::GetInstance().Reset();
    WritableFolder folder;
    StartLikeANewProcess(folder, makeParts);
    if (KQGameRuntimeImpl::GetInstance()->GetGameVersionString().empty()) {
        state.SkipWithError("the runtime did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (freshInstallation) {
            folder.Clear();
        }
        StartLikeANewProcess(folder, makeParts);
        state.ResumeTiming();
        benchmark::DoNotOptimize(KQGameRuntimeImpl::GetInstance());
    }
    StartLikeANewProcess(folder, makeParts);
    QorRedirectLog(nullptr);
}

void BM_GameRuntimeStartFreshInstallation(benchmark::State& state) {
    RunStarts(state, true, RecordingParts);
}

void BM_GameRuntimeStartReturningPlayer(benchmark::State& state) {
    RunStarts(state, false, RecordingParts);
}

void BM_GameRuntimeStartFreshInstallationGameParts(benchmark::State& state) {
    RunStarts(state, true, GameParts);
}

void BM_GameRuntimeStartReturningPlayerGameParts(benchmark::State& state) {
    RunStarts(state, false, GameParts);
}

}  // namespace

BENCHMARK(BM_GameRuntimeStartFreshInstallation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRuntimeStartReturningPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRuntimeStartFreshInstallationGameParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRuntimeStartReturningPlayerGameParts)->Unit(benchmark::kMillisecond);
