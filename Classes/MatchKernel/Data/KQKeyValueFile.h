#pragma once
// A key and value file of the data package (the game configuration table, the string table,
// the language files): a root object whose "objects" array holds {"key", "value"} rows.
// Reading keeps the rows in file order; what a failure means (a log line, an exception, a
// fatal error) is the caller's choice, in the loaders' common words from Describe.
//
//   KQKeyValueFile file;
//   if (file.Read("tables/game_cfg.json") != KQKeyValueFile::OK) { ... file.Describe(true) }
//
// A row whose key or value is not a text is left out with a log line.

#include <json/value.h>

#include <string>
#include <vector>

struct KQKeyValueRow {
    std::string key;
    std::string value;
};

class KQKeyValueFile {
public:
    enum Status { OK, OPEN_FAILED, PARSE_FAILED, ROOT_NOT_OBJECT, NO_OBJECTS, BAD_ROW };

    // Reads the whole file from the data package; the rows read before a bad row are kept.
    Status Read(const char* path);
    // The rows of a file already parsed (for the tools that build the package).
    Status ReadRoot(const char* path, const Json::Value& root);

    const std::vector<KQKeyValueRow>& GetRows() const { return m_aRows; }
    // For BAD_ROW: the row's number, counting from 1, and the number of rows.
    int GetBadRow() const { return m_iBadRow; }
    int GetRowCount() const { return m_iRowCount; }

    // The failure of the last Read: "Failed to open file: <path>", "Failed to parse json file
    // <path>", "Root object format is not correct", "No reward object found in file" or
    // "rewards object is not correct: <row>/<count>"; the path in double quotes when asked.
    std::string Describe(bool quotePath) const;

private:
    void Start(const char* path);

    Status m_eStatus = OK;
    std::string m_strPath;
    std::vector<KQKeyValueRow> m_aRows;
    int m_iBadRow = 0;
    int m_iRowCount = 0;
};
