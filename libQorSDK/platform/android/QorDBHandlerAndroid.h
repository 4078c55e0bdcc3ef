#pragma once
// The SDK database on the phone: "data_qorsdk.db" in the writable folder, every page
// enciphered with the key given to Init (SQLCipher), one table GAMEDATA of numbered text
// records. Record 0 is read at Init and held; updates write through and leave the held text.
// Render thread only.

#include <array>
#include <string>

#include "libQorSDK/core/internal/QorDBHandler.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qorsdk {

enum QOR_DBDATA_TYPE : int {
    QOR_DBDATA_TYPE_DEFAULT = 0,
    QOR_DBDATA_TYPE_COUNT,
};

class QorDBHandlerAndroid : public QorDBHandler {
public:
    ~QorDBHandlerAndroid() override;

    // Opens (creating when missing) and keys the file, makes the table, prepares the
    // statements and reads record 0. False, logged, for an empty key, a file that does not
    // open with the key, or a table of another layout than (KEY, CONTENT).
    bool Init(const std::string& key) override;
    // Reads the record into memory; false (the held text kept) when it has no row.
    bool QueryData(QOR_DBDATA_TYPE type);
    // The held text of the record ("" when none was read).
    std::string GetData(QOR_DBDATA_TYPE type) const;
    // Writes the record; false, logged, when the write fails.
    bool UpdateData(QOR_DBDATA_TYPE type, const std::string& text);
    static bool IsDBExist();
    void Close();

private:
    bool Open(const std::string& key);
    bool CreateTableIfNeeded();
    bool PrepareStatements();
    bool HasRecordLayout();
    std::string ErrorMessage() const;

    sqlite3* m_pDB = nullptr;
    sqlite3_stmt* m_pSelect = nullptr;
    sqlite3_stmt* m_pReplace = nullptr;
    std::array<std::string, QOR_DBDATA_TYPE_COUNT> m_kRecords;
};

}  // namespace qorsdk
