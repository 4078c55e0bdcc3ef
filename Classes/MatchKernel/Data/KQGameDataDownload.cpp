/*
 * Fetches a newer data package from the game server and stores it, with its description, beside
 * the current one. The work runs as a chain of completions: KQGetGameDataFromServer asks for the
 * description, OnConfigReceived compares it with the local one and starts the download, and
 * OnPackageDownloaded checks the bytes and writes both files. A step that fails returns and so
 * ends the chain; nothing here tries again.
 */
#include "KQGameDataDownload.h"

#include <json/value.h>

#include <cstdio>
#include <optional>
#include <string>

#include "Classes/Base/KQCopyFile.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQFileConfig.h"
#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/Network/KQGameNetwork.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The first game version that no longer reads packages made for older ones.
constexpr int kSourceVersion = 268;

const std::string kZipDown = std::string(KQZIPFileMgr::ZIP_NAME) + KQZIPFileMgr::DOWN_SUFFIX;
const std::string kConfigDown = std::string(KQZIPFileMgr::CONFIG_NAME) + KQZIPFileMgr::DOWN_SUFFIX;

std::string WritableFile(const std::string& name) {
    return engine::FileUtils::shared().writablePath() + name;
}

// All three conditions must hold. With local version 5, an offer of version 6 with another hash is
// wanted at minSourceVersion 267 but not at 268, and an equal hash means there is nothing new to
// fetch.
bool IsWanted(const KQFileConfig& local, const KQFileConfig& remote) {
    return local.hash != remote.hash && local.version < remote.version &&
           remote.minSourceVersion < kSourceVersion;
}

// A cut description is removed: it must not vouch for a package.
bool WriteDescription(const std::string& path, const Json::Value& description) {
    KQEngineFile file;
    if (!file.Open(path.c_str(), "wb")) {
        return false;
    }
    const std::string text = StyledJsonText(description);
    // A short write, on a full disk for example, shows as a smaller count than the text has.
    const bool whole = file.Write(text.data(), static_cast<unsigned>(text.size())) == text.size();
    file.Close();
    if (!whole) {
        QorLog(2, "KQGetGameDataFromServer, cannot write %s", path.c_str());
        std::remove(path.c_str());
    }
    return whole;
}

void OnPackageDownloaded(bool ok, const std::string& path, const KQFileConfig& remote,
                         const Json::Value& description) {
    if (!ok) {
        QorLog(2, "KQGetGameDataFromServer, download of %s failed", remote.url.c_str());
        return;
    }
    const std::optional<std::string> bytes = engine::FileUtils::shared().readAll(path);
    if (!bytes) {
        QorLog(2, "KQGetGameDataFromServer, cannot read the downloaded %s", path.c_str());
        return;
    }
    // Checked before anything is written under the final names, so a damaged download leaves those
    // files untouched.
    if (QorCrypto::CalcMD5(*bytes) != remote.hash) {
        QorLog("Md5 not match!");
        return;
    }
    // The description goes first and the package second. If the copy then fails, the description
    // is removed again, so that it does not stand there without its package.
    if (!WriteDescription(WritableFile(kConfigDown), description)) {
        return;
    }
    if (!KQCopyFile(path.c_str(), WritableFile(kZipDown).c_str())) {
        std::remove(WritableFile(kConfigDown).c_str());
        return;
    }
    std::remove(path.c_str());
}

void OnConfigReceived(bool ok, const Json::Value& reply) {
    if (!ok) {
        QorLog(2, "KQGetGameDataFromServer, game data config request failed");
        return;
    }
    KQFileConfig remote;
    if (!remote.LoadJson(reply)) {
        return;
    }
    // The local description is needed for the comparison; if it cannot be loaded, no download
    // starts.
    KQFileConfig local;
    if (!local.LoadFile(WritableFile(KQZIPFileMgr::CONFIG_NAME).c_str())) {
        return;
    }
    QorLog("Loaded local config file version is: %d, downloaded config file version is: %d",
           local.version, remote.version);
    if (!IsWanted(local, remote)) {
        return;
    }
    QorLog("Upgrade table file: %s, local version: %d, remote version: %d ppp", remote.url.c_str(),
           local.version, remote.version);
    // The ".tmp" name keeps the unchecked package apart from the final one. The lambda captures
    // remote and reply by value because both are locals of this function and the completion may
    // run after it has returned.
    KQGameNetwork::DownloadImage(
        remote.url, kZipDown + ".tmp", "",
        [remote, reply](bool downloaded, const std::string& path, const std::string&) {
            OnPackageDownloaded(downloaded, path, remote, reply);
        },
        true);
}

}  // namespace

void KQGetGameDataFromServer() {
    Json::Value payload;
    payload["platform"] = "android";
    KQGameNetwork::GetGameDataConfig(payload, OnConfigReceived);
}
