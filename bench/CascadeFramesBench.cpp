// Frames of the level presentation while moves cascade, headless: the game played from its
// start into demo level 1 (the first lines of the level-1-drags script on the staged demo asset
// tree), then every frame run while a move plays, from its swap until the board waits for
// input again. Between moves, outside the timing, the hint's move is swapped; the level keeps
// a few moves left so that it is not lost, and a won level is started again. The rate counter
// is frames per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "BenchPlayHelpers.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "apps/play/PlayRunner.h"
#include "apps/play/PlayScript.h"
#include "engine/app/Director.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int32_t kDemoLevel = 1;
// Frames a level start or a move may take before the session gives up.
constexpr int kPatience = 3000;

void Frame() {
    engine::Director::shared().mainLoop(kFrame);
}

// The game played once per process into the demo level: the benchmark's runs share it.
class LevelSession {
public:
    LevelSession()
        : m_writable(std::filesystem::temp_directory_path() /
                     ("kq_bench_cascade_" + std::to_string(::getpid()))),
          m_out(&m_nothing),
          m_runner(m_out) {
        QorRedirectLog(BenchSilentLog);
        // The demo tree ships few sounds: each other one played warns on the error stream.
        m_pErrors = std::cerr.rdbuf(&m_nothing);
        std::filesystem::create_directories(m_writable);
        m_bReady = PlayIntoTheLevel();
    }
    ~LevelSession() {
        m_runner.Stop();
        std::cerr.rdbuf(m_pErrors);
        std::error_code ignored;
        std::filesystem::remove_all(m_writable, ignored);
    }
    bool Ready() const { return m_bReady; }
    const std::string& Error() const { return m_strError; }

    // Whether a move is playing (the presentation neither waits for input nor left the level).
    static bool Playing() {
        const int32_t state = Presentation()->getState();
        return state != KQ_ANIM_STATE_WAIT_INPUT && state != KQ_ANIM_STATE_NONE &&
               state != KQ_ANIM_STATE_LEVEL_END && Level() && !DialogOnTop();
    }
    // Swaps the hint's move, after starting the level again when it is over; false with the
    // reason when the board cannot be brought to a move.
    bool StartMove() {
        if (!WaitForInput() && !(RestartLevel() && WaitForInput())) {
            m_strError = "the level does not wait for input: " + PlayRunner::StateFields();
            return false;
        }
        const std::shared_ptr<KQLevelRuntime> level = Level();
        level->SetLeftMoves(std::max(level->GetLeftMoves(), 5));
        const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
        const std::shared_ptr<KQCell> from =
            move.m_pObject ? move.m_pObject->GetParentCell() : nullptr;
        if (!from) {
            m_strError = "the demo board has no move";
            return false;
        }
        const KQCELLINDEX a = from->GetIndex();
        const KQCELLINDEX b = move.m_kDestIndex;
        if (Presentation()->SwitchObject(a.x + 8 * a.y, b.x + 8 * b.y) != 0) {
            m_strError = "the hint's move was not accepted";
            return false;
        }
        return true;
    }

private:
    static std::shared_ptr<KQAnimation> Presentation() {
        return KQViewManagerImpl::GetInstance()->GetAnimation();
    }
    static std::shared_ptr<KQLevelRuntime> Level() {
        const auto runtime = KQGameRuntimeImpl::GetExistingInstance();
        std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
        return level && level->GetInGame() ? level : nullptr;
    }
    static bool DialogOnTop() {
        const GameBaseScene* scene = KQCCBDialog::CurrentScene();
        return scene && scene->getTopDialog();
    }
    // Frames until the board waits for input, while the level goes on.
    static bool WaitForInput() {
        for (int i = 0; i < kPatience && Level() && !DialogOnTop(); ++i) {
            if (Presentation()->getState() == KQ_ANIM_STATE_WAIT_INPUT) {
                return true;
            }
            Frame();
        }
        return false;
    }
    // The won level's outro and dialogs run out and closed, the level started again.
    bool RestartLevel() {
        for (int i = 0; i < kPatience && !DialogOnTop(); ++i) {
            Frame();
        }
        if (GameBaseScene* scene = KQCCBDialog::CurrentScene()) {
            for (int i = 0; i < 10 && scene->getTopDialog(); ++i) {
                scene->popDialog();
            }
        }
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
        const auto runtime = KQGameRuntimeImpl::GetExistingInstance();
        return runtime && runtime->StartLevelByID(kDemoLevel);
    }
    bool PlayIntoTheLevel() {
        const auto script =
            ParsePlayScript(BenchReadScript(KQ_PLAY_SCRIPTS "/level-1-drags.play"), m_strError);
        if (!script ||
            !m_runner.Start(KQ_DEMO_ASSET_ROOT, m_writable.string(), 640, 960, 1, m_strError)) {
            return false;
        }
        // Up to the first drag: the level started and shown.
        const auto drag = std::find_if(
            script->begin(), script->end(),
            [](const PlayCommand& command) { return command.kind == PlayCommand::Kind::Drag; });
        if (!m_runner.Run({script->begin(), drag}, m_strError)) {
            return false;
        }
        if (!WaitForInput()) {
            m_strError = "demo level 1 does not wait for input: " + PlayRunner::StateFields();
            return false;
        }
        return true;
    }

    std::filesystem::path m_writable;
    BenchNullBuffer m_nothing;
    std::streambuf* m_pErrors = nullptr;
    std::ostream m_out;
    PlayRunner m_runner;
    std::string m_strError;
    bool m_bReady = false;
};

void BM_CascadeFrames(benchmark::State& state) {
    static LevelSession session;
    if (!session.Ready()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    int64_t moves = 0;
    for (auto _ : state) {
        if (!LevelSession::Playing()) {
            state.PauseTiming();
            const bool started = session.StartMove();
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError(session.Error().c_str());
                break;
            }
            ++moves;
        }
        Frame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves"] = static_cast<double>(moves);
}

}  // namespace

BENCHMARK(BM_CascadeFrames)->Unit(benchmark::kMicrosecond);
