/*
 * Opens native files by their resolved path and serves whole files from memory out of three
 * sources: the engine's file utilities, the data package and a ZIP archive with a password. The
 * engine and archive sources share ToFileData, which gives the caller an array of its own and the
 * length. The mode argument is ignored by all three, and the archive source needs a successful
 * Init first.
 */
#include "KQFile.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Tells missing from empty: no bytes gives null and size 0, while an empty file gives a non-null
// array with size 0.
std::unique_ptr<unsigned char[]> ToFileData(const std::optional<std::string>& bytes,
                                            unsigned long* size) {
    *size = 0;
    if (!bytes) {
        return nullptr;
    }
    auto data = std::make_unique<unsigned char[]>(bytes->size());
    std::memcpy(data.get(), bytes->data(), bytes->size());
    *size = bytes->size();
    return data;
}

}  // namespace

std::FILE* KQEngineFile::GetFileHandle(const char* path, const char* mode) {
    const std::string fullPath = engine::FileUtils::shared().fullPathFor(path);
    std::FILE* file = fullPath.empty() ? nullptr : std::fopen(fullPath.c_str(), mode);
    if (file == nullptr) {
        // With an empty full path fopen was never called and errno could hold the error of an
        // earlier call, so ENOENT is reported instead.
        const int reason = fullPath.empty() ? ENOENT : errno;
        QorLog("Failed to open file: %s with fullpath of: %s (Reason: %d)\n", path,
               fullPath.c_str(), reason);
    }
    return file;
}

std::unique_ptr<unsigned char[]> EngineFileSource::getFileData(const char* name, const char*,
                                                               unsigned long* size) {
    return ToFileData(engine::FileUtils::shared().readAll(name), size);
}

std::unique_ptr<unsigned char[]> KQZIPFileMgrSource::getFileData(const char* name, const char*,
                                                                 unsigned long* size) {
    return KQZIPFileMgr::GetInstance()->getFileData(name, size);
}

bool KQZIPCustomSource::Init(const char* zipPath, const char* password) {
    // The archive is opened in a local and kept only on success, so a failed Init leaves an
    // earlier archive and its password in use.
    auto archive = std::make_unique<engine::ZipArchive>();
    std::optional<std::string> bytes = engine::FileUtils::shared().readAll(zipPath);
    if (!bytes || !archive->openBuffer(std::move(*bytes))) {
        QorLog(2, "KQZIPCustomSource::Init, cannot open zip file %s", zipPath);
        return false;
    }
    m_pArchive = std::move(archive);
    m_strPassword = password;
    return true;
}

std::unique_ptr<unsigned char[]> KQZIPCustomSource::getFileData(const char* name, const char*,
                                                                unsigned long* size) {
    // The archive is a download: one that did not open is refused at Init, and reads find
    // nothing rather than stopping the game.
    if (m_pArchive == nullptr) {
        QorLog(2, "KQZIPCustomSource, no archive open to read %s", name);
        *size = 0;
        return nullptr;
    }
    return ToFileData(m_pArchive->read(name, m_strPassword), size);
}
