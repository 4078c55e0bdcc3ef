/*
 * Reads and writes whole JSON files by two routes. WriteJsonToFile and ReadJsonFromFile go through
 * engine::FileUtils and write their own log lines, while KQReadJsonFile reads from a source the
 * caller supplies and returns a status, logging only when given a report.
 */
#include "KQJsonFile.h"

#include <cstdio>
#include <optional>

#include "engine/FileUtils.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

bool WriteJsonToFile(const char* path, const Json::Value& value) {
    const std::string fullPath = engine::FileUtils::shared().fullPathFor(path);
    std::FILE* file = fullPath.empty() ? nullptr : std::fopen(fullPath.c_str(), "wb");
    if (file == nullptr) {
        QorLog(2, "WriteJsonToFile, cannot open %s", path);
        return false;
    }
    const std::string text = StyledJsonText(value);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closes even after a short write, so the handle is released, and checks the result because
    // buffered bytes may fail only at this flush.
    const bool closed = std::fclose(file) == 0;
    // A cut file must not pass for a saved one.
    if (!written || !closed) {
        QorLog(2, "WriteJsonToFile, cannot write %s", path);
        return false;
    }
    return true;
}

Json::Value ReadJsonFromFile(const char* path) {
    Json::Value value;
    // A file that cannot be read gives null without a log line here; after a failed parse value is
    // reset, so no partial result gets out.
    const std::optional<std::string> bytes = engine::FileUtils::shared().readAll(path);
    if (bytes && !ParseJsonText(*bytes, value, true)) {
        QorLog(2, "ReadJsonFromFile, cannot parse %s", path);
        value = Json::Value();
    }
    return value;
}

bool IsFileExist(const std::string& path) {
    return engine::FileUtils::shared().exists(path);
}

std::string GetWritablePath() {
    return engine::FileUtils::shared().writablePath();
}

KQJsonFileStatus KQReadJsonFile(QorIMemFileSource& source, const char* path, Json::Value& root,
                                const KQJsonFileReport* report) {
    // The member pointer picks which of the report's two lines to print; the path is passed as an
    // argument, so a percent sign in it is not taken as a format.
    const auto log = [report, path](KQJsonFileLine KQJsonFileReport::*line) {
        if (report != nullptr) {
            QorLog(report->level, "%s%s%s", (report->*line).before, path, (report->*line).after);
        }
    };
    QorMemFile file(&source);
    if (!file.Open(path, "rb")) {
        log(&KQJsonFileReport::notOpened);
        return KQJsonFileStatus::kNotOpened;
    }
    if (!QorJsonReader(&file).Parse(root)) {
        log(&KQJsonFileReport::notParsed);
        return KQJsonFileStatus::kNotParsed;
    }
    return KQJsonFileStatus::kRead;
}
