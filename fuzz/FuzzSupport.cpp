/*
 * Gives the fuzz targets a known starting state, in memory and on disk. Reset clears the shared
 * state, empties two folders inside one temporary directory and points the engine at them.
 * InstallPackage has to come after Reset, because it writes to the writable path Reset sets and
 * Reset would delete what it wrote. A demo file that cannot be read or a package that cannot be
 * written ends in Finding, which aborts the run.
 */
#include "FuzzSupport.h"

#include <json/value.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "support/SharedStateReset.h"
#include "support/TempDir.h"

namespace fuzz_support {

namespace {

// Made on first use and kept for the whole process, so the paths built from it stay the same from
// one input to the next.
const testing_support::TempDir& Scratch() {
    static const testing_support::TempDir dir;
    return dir;
}

// Read and parsed once, then reused by each Reset, which saves a file read per input.
const Json::Value& DemoDeploySettings() {
    static const Json::Value settings = [] {
        Json::Value value;
        if (!ParseJsonText(ReadFile(DemoAsset("config/deploy.json")), value, true)) {
            Finding("the demo deployment settings do not parse");
        }
        return value;
    }();
    return settings;
}

void Discard(int, const char*) {}

}  // namespace

void QuietLogs() {
    QorRedirectLog(&Discard);
    engine::setLogSink([](int, const std::string&) {});
}

void Reset() {
    testing_support::ResetSharedState();
    QuietLogs();
    std::error_code ignored;
    for (const char* folder : {"assets", "writable"}) {
        std::filesystem::remove_all(Scratch().path() / folder, ignored);
        std::filesystem::create_directories(Scratch().path() / folder, ignored);
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(ScratchFile("assets"));
    // InstallPackage puts the demo pair under "origin" in the asset root, so its paths and this
    // list have to agree.
    files.setSearchPaths({"respub", "data-origin", "origin"});
    files.setWritablePath(ScratchFile("writable"));
    KQDeployConfig::GetInstance().LoadJson(DemoDeploySettings());
}

std::string DemoAsset(const std::string& name) {
    // The macro must expand to a string literal, since it is joined to the "/" at compile time.
    return std::string(KQ_FUZZ_DEMO_ASSETS "/") + name;
}

std::string ScratchFile(const std::string& name) {
    return Scratch().file(name);
}

std::string AssetFile(const std::string& name) {
    return Scratch().file("assets/" + name);
}

std::string DemoLevelFile(const std::string& name) {
    return std::string(KQ_FUZZ_DEMO_LEVELS "/") + name;
}

const std::string& PackagePassword() {
    static const std::string password =
        DemoDeploySettings()[KQDeployConfig::GAME_DATA_PASSWORD].asString();
    return password;
}

void InstallPackage(const std::string& zipBytes) {
    static const std::string demoPackage = ReadFile(DemoAsset("origin/game_data.zip"));
    static const std::string demoDescription = ReadFile(DemoAsset("origin/game_data.json"));
    // File names are appended to this path without a separator, so it has to end in one.
    const std::string writable = engine::FileUtils::shared().writablePath();
    // The writable description vouches for the app's own package, so nothing is copied over
    // the bytes given.
    if (!WriteFile(AssetFile("origin/game_data.zip"), demoPackage) ||
        !WriteFile(AssetFile("origin/game_data.json"), demoDescription) ||
        !WriteFile(writable + KQZIPFileMgr::ZIP_NAME, zipBytes) ||
        !WriteFile(writable + KQZIPFileMgr::CONFIG_NAME, demoDescription)) {
        Finding("cannot write the data package");
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Finding(("cannot read " + path).c_str());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ignored;
    // An error here needs no check: without the folder the open below fails, and the stream then
    // converts to false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

void Finding(const char* message) {
    std::fprintf(stderr, "fuzz finding: %s\n", message);
    std::abort();
}

}  // namespace fuzz_support
