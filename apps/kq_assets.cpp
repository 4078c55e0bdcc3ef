// Reports an asset tree as the game sees it: every name the search paths resolve, read
// through the file layer, with its size and MD5 (JSON files are parsed too); then, when the
// tree carries a data package, every entry of the package as the package manager serves it.
//
//   kq_assets [asset-root [writable-folder]]   (defaults: assets, <asset-root>/../writable)

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/zip/ZipArchive.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSearchPaths = {"respub", "data-origin", "origin"};

constexpr const char* kUsage =
    "Usage: kq_assets [asset-root [writable-folder]]\n"
    "Reports every file of the asset tree as the game's file layer reads it (path, size, MD5,\n"
    "whether a JSON file parses), then every entry of its data package as the package\n"
    "manager serves it from the writable folder.\n"
    "Defaults: assets, and <asset-root>/../writable.\n"
    "\n"
    "  --help   show this text\n"
    "\n"
    "Exit status: 0 every file read, 1 a file that cannot be read or a JSON file that does\n"
    "not parse, 2 bad arguments.\n";

struct Totals {
    int files = 0;
    long long bytes = 0;
    int failures = 0;
};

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

// Reads the name through the source and prints its line; false when it cannot be read or,
// for a JSON file, parsed.
bool Report(QorIMemFileSource& source, const std::string& name, Totals& totals) {
    QorMemFile file(&source);
    if (!file.Open(name.c_str(), "rb")) {
        return false;
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    QorFileReader(&file).ReadBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));

    bool parsed = true;
    const char* note = "";
    if (name.ends_with(".json")) {
        QorMemFile json(&source);
        Json::Value value;
        parsed = json.Open(name.c_str(), "rb") && QorJsonReader(&json).Parse(value);
        note = parsed ? "  json" : "  json: does not parse";
    }
    std::printf("%-48s %10zu  %s%s\n", name.c_str(), bytes.size(),
                QorCrypto::CalcMD5(bytes).c_str(), note);
    totals.bytes += static_cast<long long>(bytes.size());
    ++totals.files;
    return parsed;
}

// The entries of the package that the package manager opened in the writable folder.
std::vector<std::string> PackageEntries() {
    engine::ZipArchive archive;
    if (!archive.open(engine::FileUtils::shared().writablePath() + KQZIPFileMgr::ZIP_NAME)) {
        return {};
    }
    std::vector<std::string> files;
    for (const std::string& entry : archive.entries()) {
        if (!entry.ends_with("/")) {
            files.push_back(entry);
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc > 3) {
        std::fprintf(stderr, "kq_assets: takes at most an asset root and a writable folder\n%s",
                     kUsage);
        return 2;
    }
    const std::string root = argc > 1 ? argv[1] : "assets";
    const std::string writable = argc > 2 ? argv[2] : (fs::path(root) / ".." / "writable").string();
    engine::setLogSink(
        [](int level, const std::string& text) { QorLog(level, "%s", text.c_str()); });

    engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.setAssetRoot(root) || !files.setWritablePath(writable)) {
        QorLog(2, "kq_assets: no asset tree at %s or no writable folder at %s", root.c_str(),
               writable.c_str());
        return 1;
    }
    files.setArchive("assets/gameres.001");
    files.setSearchPaths(kSearchPaths);

    Totals tree;
    EngineFileSource engineSource;
    for (const std::string& name : GameNames(files.assetRoot())) {
        tree.failures += Report(engineSource, name, tree) ? 0 : 1;
    }
    std::printf(
        "files: %d, bytes: %lld, asset root: %s, search paths: respub, data-origin, origin\n",
        tree.files, tree.bytes, files.assetRoot().c_str());
    if (!files.exists(KQZIPFileMgr::ZIP_NAME)) {
        return tree.failures == 0 ? 0 : 1;
    }

    Totals package;
    KQZIPFileMgrSource packageSource;
    KQZIPFileMgr::GetInstance();
    for (const std::string& name : PackageEntries()) {
        package.failures += Report(packageSource, name, package) ? 0 : 1;
    }
    std::printf("package entries: %d, bytes: %lld, read from %s%s\n", package.files, package.bytes,
                files.writablePath().c_str(), KQZIPFileMgr::ZIP_NAME);
    return tree.failures == 0 && package.failures == 0 && package.files > 0 ? 0 : 1;
}
