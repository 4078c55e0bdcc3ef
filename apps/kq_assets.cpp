// Reports the files of an asset tree as the game sees them: every name the search paths
// resolve, read through the file layer, with its size and MD5; JSON files are parsed too.
//
//   kq_assets [asset-root]     (default: assets)

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/KQFile.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSearchPaths = {"respub", "data-origin", "origin"};

// The names the game can ask for: paths below a search folder, or else below the root.
std::set<std::string> GameNames(const fs::path& root) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::string name = fs::relative(entry.path(), root).generic_string();
        for (const std::string& folder : kSearchPaths) {
            if (name.starts_with(folder + "/")) {
                name.erase(0, folder.size() + 1);
                break;
            }
        }
        names.insert(name);
    }
    return names;
}

bool IsJson(const std::string& name) {
    return name.ends_with(".json");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : "assets";
    engine::setLogSink(
        [](int level, const std::string& text) { QorLog(level, "%s", text.c_str()); });

    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.setAssetRoot(root)) {
        QorLog(2, "kq_assets: no asset tree at %s", root.c_str());
        return 1;
    }
    files.setArchive("assets/gameres.001");
    files.setSearchPaths(kSearchPaths);

    EngineFileSource source;
    long long totalBytes = 0;
    int fileCount = 0;
    int failures = 0;
    for (const std::string& name : GameNames(files.assetRoot())) {
        QorMemFile file(&source);
        if (!file.Open(name.c_str(), "rb")) {
            ++failures;
            continue;
        }
        std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
        QorFileReader(&file).ReadBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));

        const char* note = "";
        if (IsJson(name)) {
            QorMemFile json(&source);
            Json::Value value;
            const bool parsed = json.Open(name.c_str(), "rb") && QorJsonReader(&json).Parse(value);
            note = parsed ? "  json" : "  json: does not parse";
            failures += parsed ? 0 : 1;
        }
        std::printf("%-48s %10zu  %s%s\n", name.c_str(), bytes.size(),
                    QorCrypto::CalcMD5(bytes).c_str(), note);
        totalBytes += static_cast<long long>(bytes.size());
        ++fileCount;
    }
    std::printf(
        "files: %d, bytes: %lld, asset root: %s, search paths: respub, data-origin, origin\n",
        fileCount, totalBytes, files.assetRoot().c_str());
    return failures == 0 ? 0 : 1;
}
