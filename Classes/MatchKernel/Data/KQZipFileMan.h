#pragma once
// The data package: the password-protected ZIP ("game_data.zip") that carries the game's
// tables, with its description ("game_data.json"). At first use the app's own pair is
// copied into the writable folder when needed, and every table is read from that copy.

#include <memory>
#include <string>

#include "engine/zip/ZipArchive.h"

class KQZIPFileMgr {
public:
    static constexpr const char* ZIP_NAME = "game_data.zip";
    static constexpr const char* CONFIG_NAME = "game_data.json";
    static constexpr const char* DOWN_SUFFIX = ".down";

    // The manager, initialised on first use.
    static KQZIPFileMgr* GetInstance();
    // Drops the manager, so that the next GetInstance initialises afresh (tests).
    static void Purge();

    // Copies the app's pair into the writable folder when needed and opens the copy. A copy
    // that does not open is replaced by the app's pair; when that cannot be written either,
    // the app's own package is read in place.
    bool Init();

    // The whole entry, deciphered with the package password, or null; *size its length.
    // Both are fatal while no package is open: the app ships none that opens.
    std::unique_ptr<unsigned char[]> getFileData(const char* name, unsigned long* size);
    bool fileExists(const std::string& name);

private:
    KQZIPFileMgr() = default;
    bool ShouldCopyAppPackage() const;
    void CopyAppPackage() const;
    // False when neither the writable copy nor the app's own package opens.
    bool OpenPackage();

    bool m_bInitialized = false;
    std::unique_ptr<engine::ZipArchive> m_pArchive;
    std::string m_strPassword;
};
