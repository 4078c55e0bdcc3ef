/*
 * Turns a key and value file into a list of text pairs plus a status that Describe puts into
 * words. Read fetches and parses the file, then hands the root to ReadRoot, which also works alone
 * on a root parsed elsewhere. Both begin with Start, so a reused object keeps no rows of the
 * previous file.
 */
#include "KQKeyValueFile.h"

#include <json/value.h>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQJsonFile.h"
#include "libQorSDK/core/internal/QorLog.h"

KQKeyValueFile::Status KQKeyValueFile::Read(const char* path) {
    Start(path);
    // Reported by the status: the owner of the file decides what a failure means.
    KQZIPFileMgrSource source;
    Json::Value root;
    switch (KQReadJsonFile(source, path, root, nullptr)) {
        case KQJsonFileStatus::kNotOpened:
            return m_eStatus = OPEN_FAILED;
        case KQJsonFileStatus::kNotParsed:
            return m_eStatus = PARSE_FAILED;
        case KQJsonFileStatus::kRead:
            break;
    }
    return ReadRoot(path, root);
}

KQKeyValueFile::Status KQKeyValueFile::ReadRoot(const char* path, const Json::Value& root) {
    Start(path);
    if (!root.isObject()) {
        return m_eStatus = ROOT_NOT_OBJECT;
    }
    // The object check has to come first, as JsonCpp does not allow a lookup by name on an array
    // or a text. A missing "objects" reads as null and ends as NO_OBJECTS.
    const Json::Value& objects = root["objects"];
    if (!objects.isArray()) {
        return m_eStatus = NO_OBJECTS;
    }
    // Counts the rows left out below as well, so it can exceed GetRows().size().
    m_iRowCount = static_cast<int>(objects.size());
    for (int index = 0; index < m_iRowCount; ++index) {
        const Json::Value& row = objects[index];
        if (!row.isObject()) {
            // Reading stops here: if the second of three rows is not an object, the first is kept
            // and Describe ends in "2/3".
            m_iBadRow = index + 1;
            return m_eStatus = BAD_ROW;
        }
        const Json::Value& key = row["key"];
        const Json::Value& value = row["value"];
        if (!key.isString() || !value.isString()) {
            QorLog(2, "%s: row %d/%d is left out, its key and value must be texts", path, index + 1,
                   m_iRowCount);
            continue;
        }
        m_aRows.push_back({key.asString(), value.asString()});
    }
    return m_eStatus = OK;
}

// Leaves m_eStatus alone, since each return of Read and ReadRoot sets it.
void KQKeyValueFile::Start(const char* path) {
    m_strPath = path;
    m_aRows.clear();
    m_iBadRow = 0;
    m_iRowCount = 0;
}

std::string KQKeyValueFile::Describe(bool quotePath) const {
    const std::string path = quotePath ? "\"" + m_strPath + "\"" : m_strPath;
    switch (m_eStatus) {
        case OK:
            return "";
        case OPEN_FAILED:
            return "Failed to open file: " + path;
        case PARSE_FAILED:
            return "Failed to parse json file " + path;
        case ROOT_NOT_OBJECT:
            return "Root object format is not correct";
        case NO_OBJECTS:
            return "No reward object found in file";
        case BAD_ROW:
            return "rewards object is not correct: " + std::to_string(m_iBadRow) + "/" +
                   std::to_string(m_iRowCount);
    }
    return "";
}
