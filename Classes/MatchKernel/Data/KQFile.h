#pragma once
// The game's files over the engine: a native file whose path the engine's search paths
// resolve, and memory-file sources over the engine's file utilities, the data package and
// a password-protected ZIP archive (the downloaded event archives).

#include <memory>
#include <string>

#include "engine/zip/ZipArchive.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/file/QorNativeFile.h"

// Opens the full path that the engine's file utilities give for the path.
class KQEngineFile : public QorNativeFile {
protected:
    std::FILE* GetFileHandle(const char* path, const char* mode) override;
};

// Whole files through the engine's file utilities (search paths, then the asset archive).
class EngineFileSource : public QorIMemFileSource {
public:
    std::unique_ptr<unsigned char[]> getFileData(const char* name, const char* mode,
                                                 unsigned long* size) override;
};

// Entries of the data package (KQZIPFileMgr).
class KQZIPFileMgrSource : public QorIMemFileSource {
public:
    std::unique_ptr<unsigned char[]> getFileData(const char* name, const char* mode,
                                                 unsigned long* size) override;
};

// Entries of a ZIP archive, deciphered with its password.
class KQZIPCustomSource : public QorIMemFileSource {
public:
    // Opens the archive at the path (a full path or a name the engine resolves) and keeps
    // the password; false, with a log line, when the archive cannot be read.
    bool Init(const char* zipPath, const char* password);
    // Nothing, with a log line, before a successful Init.
    std::unique_ptr<unsigned char[]> getFileData(const char* name, const char* mode,
                                                 unsigned long* size) override;

private:
    std::unique_ptr<engine::ZipArchive> m_pArchive;
    std::string m_strPassword;
};
