// Packs the data package: the named files of a source folder into "game_data.zip", every entry
// enciphered (traditional PKWARE) with the package password of a deployment settings file, and
// its description "game_data.json": version 1, minSourceVersion 0, this app's package name and,
// for every A/B group, the ZIP's lower-case MD5 and a download url. With --event it packs a
// live event's archive of that name instead, enciphered with the event password, without a
// description (the event service describes its archives itself).
//
//   kq_pack [--event <archive.zip>] <deployment-settings.json> <source-folder> <output-folder>
//           <entry>...
//
// Entries are relative names below the source folder ("tables/game_cfg.json"), stored in name
// order; every ".json" entry must parse, and the tables that the game stops on when a row is
// defective (key and value tables, the level table, the introduction and merchandise tables)
// must have none. Both files are written under temporary names and then moved into place, so a
// failed run leaves the previous package. Exit status 0 on success.

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQRowDefect.h"
#include "Classes/MatchKernel/Data/KQIntroductionTable.h"
#include "Classes/MatchKernel/Data/KQKeyValueFile.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "apps/AppFiles.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGroupCount = 6;  // A/B groups 0 to 5
constexpr const char* kDemoUrl = "http://127.0.0.1:8080/game_data.zip";

constexpr const char* kUsage =
    "Usage: kq_pack [--event <archive.zip>] <deployment-settings.json> <source-folder>\n"
    "               <output-folder> <entry>...\n"
    "Packs the entries (names below <source-folder>, e.g. tables/game_cfg.json) into the data\n"
    "package <output-folder>/game_data.zip, enciphered with the package password of the\n"
    "deployment settings, and writes its description game_data.json beside it.\n"
    "\n"
    "  --event <archive.zip>  pack a live event's archive of that name instead, enciphered\n"
    "                         with the event password, without a description\n"
    "  --help                 show this text\n"
    "\n"
    "Every .json entry must parse, and the tables the game stops on must have no defective\n"
    "row. A failed run leaves the previous package in place.\n"
    "Exit status: 0 packed, 1 an entry, the settings or the output failed (named on stderr),\n"
    "2 bad arguments.\n";

// What one run writes: the archive's name, the setting of its password, and whether a
// description goes beside it.
struct PackTarget {
    std::string archiveName;
    const char* passwordKey;
    bool described;
};

std::optional<std::string> ReadPassword(const char* settingsPath, const char* key) {
    const std::optional<std::string> text = ReadWholeFile(settingsPath);
    Json::Value settings;
    if (!text || !ParseJsonText(*text, settings, false) || !settings.isObject()) {
        QorLog(2, "kq_pack: cannot read the deployment settings %s", settingsPath);
        return std::nullopt;
    }
    const Json::Value& password = settings[key];
    if (!password.isString() || password.asString().empty()) {
        QorLog(2, "kq_pack: %s has no %s", settingsPath, key);
        return std::nullopt;
    }
    return password.asString();
}

bool IsSafeEntryName(const std::string& name) {
    const fs::path path(name);
    if (name.empty() || path.is_absolute() || name.find('\\') != std::string::npos) {
        return false;
    }
    for (const fs::path& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// "row <n>: <reason>" for the first row of the table that the game would stop on, or "".
template <typename Entry>
std::string RowsDefect(const Json::Value& root) {
    const Json::Value& rows = root.isObject() ? root["objects"] : Json::Value::nullSingleton();
    if (!rows.isArray()) {
        return "has no \"objects\" array";
    }
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        if (const std::optional<KQRowDefect> defect = Entry::CheckRow(rows[i])) {
            return "row " + std::to_string(i + 1) + ": " + defect->reason;
        }
    }
    return "";
}

// The game stops on a defect of these tables (they are its own data), so none may ship.
std::string TableDefect(const std::string& name, const Json::Value& root) {
    if (name == "tables/game_cfg.json" || name == "tables/string.json" ||
        name.starts_with("tables/locale/")) {
        KQKeyValueFile file;
        return file.ReadRoot(name.c_str(), root) == KQKeyValueFile::OK ? "" : file.Describe(false);
    }
    if (name == "tables/level_table.json") {
        return RowsDefect<LEVEL_WORLD_TABLE_ENTRY>(root);
    }
    if (name == "tables/introduction.json") {
        return RowsDefect<INTRODUCTION_TABLE_ENTRY>(root);
    }
    if (name == "tables/merchandise.json") {
        return RowsDefect<MERCHANDISE_TABLE_ENTRY>(root);
    }
    if (name == "week_level.json") {
        return RowsDefect<LEVEL_EVENT_TABLE_ENTRY>(root);
    }
    if (name == "balloon_level.json") {
        return RowsDefect<LEVEL_BALLOON_TABLE_ENTRY>(root);
    }
    return "";
}

// Entry name to bytes; nothing when a name is unsafe, a file unreadable or a JSON file broken.
std::optional<std::map<std::string, std::string>> ReadEntries(const fs::path& sourceDir, int count,
                                                              char** names) {
    std::map<std::string, std::string> entries;
    for (int i = 0; i < count; ++i) {
        const std::string name = names[i];
        if (!IsSafeEntryName(name)) {
            QorLog(2, "kq_pack: refused entry name %s", name.c_str());
            return std::nullopt;
        }
        std::optional<std::string> bytes = ReadWholeFile(sourceDir / name);
        if (!bytes) {
            QorLog(2, "kq_pack: cannot read %s", (sourceDir / name).c_str());
            return std::nullopt;
        }
        Json::Value root;
        if (name.ends_with(".json") && !ParseJsonText(*bytes, root, false)) {
            QorLog(2, "kq_pack: %s does not parse as JSON", name.c_str());
            return std::nullopt;
        }
        if (const std::string defect = TableDefect(name, root); !defect.empty()) {
            QorLog(2, "kq_pack: %s is refused: %s", name.c_str(), defect.c_str());
            return std::nullopt;
        }
        entries[name] = std::move(*bytes);
    }
    return entries;
}

// The buffers of the entries must live until zip_close, which reads them.
bool WriteZip(const fs::path& path, const std::map<std::string, std::string>& entries,
              const std::string& password) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        QorLog(2, "kq_pack: cannot create %s: %s", path.c_str(), zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
        }
        // No fixed entry time: with one, libzip 1.7 writes a PKWARE check byte no reader accepts.
        const auto entry = static_cast<zip_uint64_t>(index);
        if (index < 0 || zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 0) != 0 ||
            zip_file_set_encryption(archive, entry, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0) {
            QorLog(2, "kq_pack: cannot add %s: %s", name.c_str(), zip_strerror(archive));
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        QorLog(2, "kq_pack: cannot write %s: %s", path.c_str(), zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

std::string Description(const std::string& hash) {
    Json::Value root;
    root["version"] = 1;
    root["minSourceVersion"] = 0;
    root["packagename"] = KQPlatformUtil::GetPackageName();
    for (int group = 0; group < kGroupCount; ++group) {
        Json::Value& offer = root[std::to_string(group)];
        offer["hash"] = hash;
        offer["url"] = kDemoUrl;
    }
    return StyledJsonText(root);
}

bool Pack(const PackTarget& target, const char* settingsPath, const fs::path& sourceDir,
          const fs::path& outputDir, int count, char** names) {
    if (!IsSafeEntryName(target.archiveName) || fs::path(target.archiveName).has_parent_path()) {
        QorLog(2, "kq_pack: refused archive name %s", target.archiveName.c_str());
        return false;
    }
    const std::optional<std::string> password = ReadPassword(settingsPath, target.passwordKey);
    const auto entries = password ? ReadEntries(sourceDir, count, names) : std::nullopt;
    if (!entries) {
        return false;
    }
    std::error_code error;
    fs::create_directories(outputDir, error);
    const fs::path zipPath = outputDir / target.archiveName;
    const fs::path jsonPath = outputDir / "game_data.json";
    const fs::path zipTemporary = outputDir / (target.archiveName + ".tmp");
    const fs::path jsonTemporary = outputDir / "game_data.json.tmp";
    const auto fail = [&](const char* what) {
        QorLog(2, "kq_pack: cannot %s in %s", what, outputDir.c_str());
        fs::remove(zipTemporary, error);
        if (target.described) {
            fs::remove(jsonTemporary, error);
        }
        return false;
    };
    if (!WriteZip(zipTemporary, *entries, *password)) {
        return fail("write the archive");
    }
    if (target.described) {
        const std::optional<std::string> zipBytes = ReadWholeFile(zipTemporary);
        if (!zipBytes ||
            !WriteWholeFile(jsonTemporary, Description(QorCrypto::CalcMD5(*zipBytes)))) {
            return fail("write the description");
        }
    }
    // The description goes last: it vouches for the archive beside it.
    fs::rename(zipTemporary, zipPath, error);
    if (!error && target.described) {
        fs::rename(jsonTemporary, jsonPath, error);
    }
    if (error) {
        return fail("move the package into place");
    }
    QorLog(0, "kq_pack: %s with %d entries", zipPath.c_str(), static_cast<int>(entries->size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    PackTarget target{"game_data.zip", KQDeployConfig::GAME_DATA_PASSWORD, true};
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--event") {
        target = {argv[2], KQDeployConfig::EVENT_DATA_PASSWORD, false};
        first = 3;
    }
    if (argc - first < 4) {
        std::fprintf(stderr,
                     "kq_pack: needs the deployment settings, a source folder, an output folder "
                     "and entries\n%s",
                     kUsage);
        return 2;
    }
    return Pack(target, argv[first], argv[first + 1], argv[first + 2], argc - first - 3,
                argv + first + 3)
               ? 0
               : 1;
}
