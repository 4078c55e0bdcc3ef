// kq_play: plays the game headless from a script of touches and prints what each frame shows
// (see PlayUsage).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/AppFiles.h"
#include "apps/play/PlayOptions.h"
#include "apps/play/PlayRunner.h"
#include "apps/play/PlayScript.h"
#include "engine/EngineLog.h"
#include "libQorSDK/core/internal/QorLog.h"
#ifdef KQ_HAS_WINDOW
#include "engine/window/Window.h"
#endif

namespace fs = std::filesystem;

namespace {

// A global because LogToStderr is handed over as a plain function and has no parameter to carry
// the option.
bool g_verbose = false;

// The game's log lines go to stderr, keeping stdout for the frame lines: errors always, the
// informational lines with --verbose.
void LogToStderr(int level, const char* text) {
    if (level == 2 || g_verbose) {
        std::fprintf(stderr, "%s\n", text);
    }
}

// With "-" the script is standard input read to its end, so a piped script must be closed before
// the game starts. Only a named file can give nothing.
std::optional<std::string> ReadScript(const std::string& name) {
    if (name == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    return ReadWholeFile(name);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<PlayOptions> parsed =
        ParsePlayOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "kq_play: %s\nTry 'kq_play --help'.\n", error.c_str());
        return 2;
    }
    const PlayOptions& options = *parsed;
    if (options.help) {
        std::fputs(PlayUsage().c_str(), stdout);
        return 0;
    }
    // The script is read and parsed whole before a window opens or the game starts, so a mistake
    // in its last line ends the run with status 2 before any frame is played.
    const std::optional<std::string> text = ReadScript(options.script);
    if (!text) {
        std::fprintf(stderr, "kq_play: cannot read the script %s\n", options.script.c_str());
        return 2;
    }
    const auto commands = ParsePlayScript(*text, error);
    if (!commands) {
        std::fprintf(stderr, "kq_play: %s: %s\n", options.script.c_str(), error.c_str());
        return 2;
    }

#ifdef KQ_HAS_WINDOW
    // Before the launch, so that every GL name the game makes is the window's too.
    std::unique_ptr<engine::Window> window;
    if (options.window) {
        window = engine::Window::open(options.width, options.height, true, error);
        if (!window) {
            std::fprintf(stderr, "kq_play: --window: %s\n", error.c_str());
            return 1;
        }
    }
#else
    if (options.window) {
        std::fputs("kq_play: --window: this build has no window (KQ_WINDOW off)\n", stderr);
        return 2;
    }
#endif

    g_verbose = options.verbose;
    QorRedirectLog(LogToStderr);
    engine::setLogSink(
        [](int level, const std::string& line) { QorLog(level, "%s", line.c_str()); });

    // The process id in the name keeps runs going on at the same time out of each other's folder.
    // Only this folder is deleted at the end; one named by the options stays.
    const bool temporary = options.writable.empty();
    const fs::path writable =
        temporary ? fs::temp_directory_path() / ("kq_play-" + std::to_string(getpid()))
                  : fs::path(options.writable);
    std::error_code ignored;
    fs::create_directories(writable, ignored);

    PlayRunner runner(std::cout, options.board, options.draw);
#ifdef KQ_HAS_WINDOW
    if (window) {
        // The hook holds the window by reference. The window is declared before the runner and so
        // is destroyed after it. With the fast option, present gets false for its pacing.
        runner.SetFrameHook([&window, paced = !options.fast] {
            window->present(paced);
            return window->pumpEvents();
        });
    }
#endif
    const std::string assets = options.assets.empty() ? KQ_DEMO_ASSET_ROOT : options.assets;
    // Run is skipped when Start fails, so the error text belongs to the first step that failed.
    bool ok = runner.Start(assets, writable.string(), options.width, options.height, options.seed,
                           error) &&
              runner.Run(*commands, error);
    if (ok && options.stay) {
        runner.PlayOn();
    }
    // Flushed before the error line, so that on a shared terminal the frames come ahead of the
    // failure that ended them.
    std::cout.flush();
    if (!ok) {
        std::fprintf(stderr, "kq_play: %s\n", error.c_str());
    }
    // Reached after a failed Start too, and placed before the folder is removed so that the runner
    // has stopped by then.
    runner.Stop();
    if (temporary) {
        fs::remove_all(writable, ignored);
    }
    return ok ? 0 : 1;
}
