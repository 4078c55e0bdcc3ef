// Turns level sources (apps/levelsource/LevelSource.h: a JSON header with the board drawn as
// rows of text) into binary level files of the newest version, written by the level record's
// own writer.
//
//   kq_levels <source-folder> <output-folder> <name>...
//
// reads <source-folder>/<name>.json and writes <output-folder>/<name>.bin for every name. Exit
// status 0 when every file was written; a source that does not read stops the run.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "apps/AppFiles.h"
#include "apps/levelsource/LevelSource.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: kq_levels <source-folder> <output-folder> <name>...\n"
    "Turns each level source <source-folder>/<name>.json (a JSON header and the board drawn as\n"
    "rows of squares) into the binary level file <output-folder>/<name>.bin.\n"
    "\n"
    "  --help   show this text\n"
    "\n"
    "Exit status: 0 every file written, 1 a source that does not convert or a file that cannot\n"
    "be written (the run stops there, naming it), 2 bad arguments.\n";

bool Convert(const fs::path& sourcePath, const fs::path& outputPath) {
    const std::optional<std::string> text = ReadWholeFile(sourcePath);
    Json::Value source;
    if (!text || !ParseJsonText(*text, source, false)) {
        QorLog(2, "kq_levels: %s does not read as JSON", sourcePath.c_str());
        return false;
    }
    std::string error;
    const std::optional<std::string> bytes = LevelFileOfSource(source, error);
    if (!bytes) {
        QorLog(2, "kq_levels: %s: %s", sourcePath.c_str(), error.c_str());
        return false;
    }
    if (!WriteWholeFile(outputPath, *bytes)) {
        QorLog(2, "kq_levels: cannot write %s", outputPath.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc < 4) {
        std::fprintf(stderr, "kq_levels: needs a source folder, an output folder and names\n%s",
                     kUsage);
        return 2;
    }
    const fs::path sourceDir = argv[1];
    const fs::path outputDir = argv[2];
    std::error_code error;
    fs::create_directories(outputDir, error);
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        if (!Convert(sourceDir / (name + ".json"), outputDir / (name + ".bin"))) {
            return 1;
        }
    }
    QorLog(0, "kq_levels: %d level files in %s", argc - 3, outputDir.c_str());
    return 0;
}
