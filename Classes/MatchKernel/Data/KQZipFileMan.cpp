/*
 * Owns the single open archive that the game data is read from, and prepares it on first use. Init
 * decides whether the app's pair must be copied, removes leftover downloads, fetches the password
 * and opens the archive, which later reads use directly. The hash in the description tells which
 * package is installed, so the two files have to change together. Once Init has run it does
 * nothing more, even if no package opened; only Purge allows another attempt.
 */
#include "KQZipFileMan.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Classes/Base/KQCopyFile.h"
#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Data/KQFileConfig.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A local static is built at the first call, so it does not depend on the order in which other
// files initialise their statics.
std::unique_ptr<KQZIPFileMgr>& Instance() {
    static std::unique_ptr<KQZIPFileMgr> instance;
    return instance;
}

std::string WritableFile(const std::string& name) {
    return engine::FileUtils::shared().writablePath() + name;
}

bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

// Copies through a temporary name, so that the destination is either the whole new file
// or what it was before.
bool CopyWhole(const char* from, const std::string& to) {
    // Placed in the destination's own folder, because rename cannot move a file across file
    // systems.
    const std::string temporary = to + ".tmp";
    if (!KQCopyFile(from, temporary.c_str())) {
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), to.c_str()) != 0) {
        QorLog(2, "KQZIPFileMgr, cannot move %s into place", to.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

KQZIPFileMgr* KQZIPFileMgr::GetInstance() {
    std::unique_ptr<KQZIPFileMgr>& instance = Instance();
    if (!instance) {
        instance.reset(new KQZIPFileMgr());
    }
    if (!instance->m_bInitialized && !instance->Init()) {
        throw std::runtime_error("Can not init game zip file mgr");
    }
    return instance.get();
}

// Destroys the manager with its archive; pointers obtained from GetInstance before this call
// dangle.
void KQZIPFileMgr::Purge() {
    Instance().reset();
}

bool KQZIPFileMgr::Init() {
    if (m_bInitialized) {
        return true;
    }
    if (ShouldCopyAppPackage()) {
        CopyAppPackage();
    }
    // The files are usually absent and remove then fails, so its result is ignored.
    std::remove(WritableFile(std::string(ZIP_NAME) + DOWN_SUFFIX).c_str());
    std::remove(WritableFile(std::string(CONFIG_NAME) + DOWN_SUFFIX).c_str());

    m_strPassword = KQDeployConfig::GetInstance().GetString(KQDeployConfig::GAME_DATA_PASSWORD);
    if (!OpenPackage()) {
        QorLog(2, "KQZIPFileMgr, cannot open the data package %s", WritableFile(ZIP_NAME).c_str());
    }
    // Set even after a failed open, so the failure first stops the game when an entry is asked
    // for.
    m_bInitialized = true;
    QorLog(0, "%s, Init succeed", "Init");
    return true;
}

std::unique_ptr<unsigned char[]> KQZIPFileMgr::getFileData(const char* name, unsigned long* size) {
    QOR_REQUIRE(m_pArchive != nullptr, "Zip file must be exist!");
    *size = 0;
    const std::optional<std::string> bytes = m_pArchive->read(name, m_strPassword);
    if (!bytes) {
        return nullptr;
    }
    // An empty entry gives a non-null pointer with length 0, which tells it from a missing one. No
    // terminator is added, so callers must go by the length.
    auto data = std::make_unique<unsigned char[]>(bytes->size());
    std::memcpy(data.get(), bytes->data(), bytes->size());
    *size = bytes->size();
    return data;
}

bool KQZIPFileMgr::fileExists(const std::string& name) {
    QOR_REQUIRE(m_pArchive != nullptr, "Zip file must be exist!");
    return m_pArchive->has(name);
}

bool KQZIPFileMgr::ShouldCopyAppPackage() const {
    // One file without the other counts as not installed, and the whole pair is copied.
    if (!FileExists(WritableFile(ZIP_NAME)) || !FileExists(WritableFile(CONFIG_NAME))) {
        return true;
    }
    KQFileConfig writable;
    if (!writable.LoadFile(WritableFile(CONFIG_NAME).c_str())) {
        return true;
    }
    KQFileConfig own;
    // With equal hashes the installed package is already the app's own. If the app's description
    // does not load, the writable pair also stays.
    if (!own.LoadFile(CONFIG_NAME) || own.hash == writable.hash) {
        return false;
    }
    // With different hashes, the app's pair replaces the writable one only if its description
    // names the running app's package.
    return own.packagename == KQPlatformUtil::GetPackageName();
}

bool KQZIPFileMgr::OpenPackage() {
    auto archive = std::make_unique<engine::ZipArchive>();
    const std::string writable = WritableFile(ZIP_NAME);
    if (!archive->open(writable)) {
        // A damaged copy would fail every start: the app's own package replaces it, and is
        // read from the app itself when the copy cannot be written.
        QorLog(2, "KQZIPFileMgr, the data package %s does not open; taking the app's own",
               writable.c_str());
        CopyAppPackage();
        if (!archive->open(writable)) {
            std::optional<std::string> bytes = engine::FileUtils::shared().readAll(ZIP_NAME);
            if (!bytes || !archive->openBuffer(std::move(*bytes))) {
                return false;
            }
        }
    }
    // Assigned only after a successful open, so a non-null m_pArchive means that entries can be
    // read.
    m_pArchive = std::move(archive);
    return true;
}

void KQZIPFileMgr::CopyAppPackage() const {
    // The description goes last: it vouches for the archive, so it must never stand
    // beside an archive that failed to copy.
    if (!CopyWhole(ZIP_NAME, WritableFile(ZIP_NAME))) {
        // Without a description the next start finds the pair incomplete and copies it again.
        std::remove(WritableFile(CONFIG_NAME).c_str());
        return;
    }
    CopyWhole(CONFIG_NAME, WritableFile(CONFIG_NAME));
}
