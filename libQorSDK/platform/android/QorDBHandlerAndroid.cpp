/*
 * Keeps text records in an enciphered SQLite file with a copy in memory. Init drops any earlier
 * connection, lets Open build the new one and then reads the default record. QueryData fills the
 * held copies that GetData answers from, while UpdateData writes only to the file. The two
 * prepared statements live as long as the connection and are reset after each use, ready for the
 * next.
 */
#include "QorDBHandlerAndroid.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorLog.h"

std::unique_ptr<qorsdk::QorDBHandler> qorsdk::QorDBHandler::CreateDBHandler() {
    return std::make_unique<QorDBHandlerAndroid>();
}

namespace qorsdk {

namespace {

constexpr const char* kFileName = "data_qorsdk.db";
constexpr const char* kTable = "GAMEDATA";
constexpr const char* kColumns = "KEY integer primary key, CONTENT text";

std::string DBPath() {
    return engine::FileUtils::shared().writablePath() + kFileName;
}

}  // namespace

QorDBHandlerAndroid::~QorDBHandlerAndroid() {
    Close();
}

bool QorDBHandlerAndroid::Init(const std::string& key) {
    if (key.empty()) {
        QorLog(2, "QorDBHandler::Init, refused an empty key for %s", kFileName);
        return false;
    }
    // Lets Init be called again: the earlier connection and its statements are released before
    // Open overwrites the pointers.
    Close();
    if (!Open(key)) {
        // Open can fail halfway with a connection or a statement already made; this releases
        // whatever there is.
        Close();
        return false;
    }
    // The result is not needed: a new file has no such row yet, and Init still succeeds with an
    // empty held text.
    QueryData(QOR_DBDATA_TYPE_DEFAULT);
    return true;
}

bool QorDBHandlerAndroid::Open(const std::string& key) {
    const std::string path = DBPath();
    if (sqlite3_open(path.c_str(), &m_pDB) != SQLITE_OK ||
        sqlite3_key(m_pDB, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
        QorLog(2, "QorDBHandler::Init, %s does not open: %s", path.c_str(), ErrorMessage().c_str());
        return false;
    }
    // sqlite3_key only sets the key. A wrong one shows at the first real access to the file, which
    // is this statement, so a failure here can also mean that the key does not fit.
    if (!CreateTableIfNeeded()) {
        return false;
    }
    if (!PrepareStatements()) {
        QorLog(2, "Failed to open sqlite3: %s with error: %s\n", path.c_str(),
               ErrorMessage().c_str());
        return false;
    }
    // A file kept from elsewhere may hold a GAMEDATA of another layout.
    if (!HasRecordLayout()) {
        QorLog(2, "QorDBHandler::Init, the table %s of %s is not (KEY, CONTENT); refused", kTable,
               path.c_str());
        return false;
    }
    return true;
}

bool QorDBHandlerAndroid::CreateTableIfNeeded() {
    QorLog("Check to create table: %s\n", kTable);
    const std::string sql =
        std::string("CREATE TABLE IF NOT EXISTS ") + kTable + "(" + kColumns + ")";
    const int result = sqlite3_exec(m_pDB, sql.c_str(), nullptr, nullptr, nullptr);
    QorLog("Result: %d\n", result);
    if (result != SQLITE_OK) {
        QorLog(2, "QorDBHandler::CreateTableIfNeeded: Cannot create the table \"%s\".", kTable);
        return false;
    }
    return true;
}

bool QorDBHandlerAndroid::PrepareStatements() {
    // The star takes in the columns the table really has, which HasRecordLayout relies on.
    return sqlite3_prepare_v2(m_pDB, "select * FROM GAMEDATA where KEY = ?", -1, &m_pSelect,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(m_pDB, "REPLACE INTO GAMEDATA (KEY, CONTENT) VALUES (?,?)", -1,
                              &m_pReplace, nullptr) == SQLITE_OK;
}

bool QorDBHandlerAndroid::HasRecordLayout() {
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it was. The REPLACE statement has
    // already been prepared with KEY and CONTENT, so both exist, and a count of two means there is
    // no further column.
    return sqlite3_column_count(m_pSelect) == 2;
}

bool QorDBHandlerAndroid::QueryData(QOR_DBDATA_TYPE type) {
    if (!m_pSelect) {
        return false;
    }
    sqlite3_reset(m_pSelect);
    if (sqlite3_bind_int(m_pSelect, 1, type) != SQLITE_OK ||
        sqlite3_step(m_pSelect) != SQLITE_ROW) {
        sqlite3_reset(m_pSelect);
        return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_pSelect, 1));
    // Copied before the reset below, which ends the life of SQLite's pointer. The byte count keeps
    // zero bytes inside the text, and a NULL content becomes the empty text.
    m_kRecords[type] = text ? std::string(text, sqlite3_column_bytes(m_pSelect, 1)) : "";
    sqlite3_reset(m_pSelect);
    QorLog("Read record %d from DB:\r\n%s\r\n", type, m_kRecords[type].c_str());
    return true;
}

std::string QorDBHandlerAndroid::GetData(QOR_DBDATA_TYPE type) const {
    return m_kRecords[type];
}

bool QorDBHandlerAndroid::UpdateData(QOR_DBDATA_TYPE type, const std::string& text) {
    if (!m_pReplace) {
        QorLog(2, "Failed to update user data: %s", "the database is not open");
        return false;
    }
    const bool bound = sqlite3_bind_int(m_pReplace, 1, type) == SQLITE_OK &&
                       sqlite3_bind_text(m_pReplace, 2, text.data(), static_cast<int>(text.size()),
                                         SQLITE_TRANSIENT) == SQLITE_OK;
    // A failed bind is turned into an error code, so that the one check below covers both binding
    // and writing.
    const int step = bound ? sqlite3_step(m_pReplace) : SQLITE_MISUSE;
    // Taken before the reset and the clearing, since later calls on the connection may replace the
    // message.
    const std::string error = ErrorMessage();
    sqlite3_reset(m_pReplace);
    // Lets go of the copy of the text that SQLITE_TRANSIENT made SQLite keep.
    sqlite3_clear_bindings(m_pReplace);
    if (step != SQLITE_DONE) {
        QorLog(2, "Failed to update user data: %s", error.c_str());
        return false;
    }
    return true;
}

bool QorDBHandlerAndroid::IsDBExist() {
    return std::filesystem::exists(DBPath());
}

void QorDBHandlerAndroid::Close() {
    // Statements go before the connection, as sqlite3_close refuses to close while any remain.
    // Finalizing null does nothing, so Close may be called repeatedly.
    sqlite3_finalize(m_pSelect);
    sqlite3_finalize(m_pReplace);
    m_pSelect = nullptr;
    m_pReplace = nullptr;
    m_kRecords = {};
    if (m_pDB) {
        sqlite3_close(m_pDB);
        m_pDB = nullptr;
    }
}

std::string QorDBHandlerAndroid::ErrorMessage() const {
    return sqlite3_errmsg(m_pDB);
}

}  // namespace qorsdk
