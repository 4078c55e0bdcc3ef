/*
 * Keeps the game's records and user profiles in one password-keyed SQLite file. Init opens it,
 * creates the tables, prepares the statements and loads the GAMEDATA records into memory, so it
 * must run before the methods that use statements. GetData answers from memory while UpdateData
 * and RemoveData touch only the row; profiles are read from the file on each query. The prepared
 * statements are shared by the methods and live until Close, so each use has to leave its
 * statement reset for the next.
 */
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"

#include <json/value.h>

#include <filesystem>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBDefaultRecords.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kFileName = "data.db";
constexpr const char* kSetAsideSuffix = ".unreadable";

struct TableLayout {
    const char* name;
    const char* columns;
};

// The reads use "SELECT *" and take column 0 as the key and column 1 as the content, so the column
// order matters. A change here does not reach a table that already exists, since tables are
// created only when absent.
constexpr TableLayout kTables[] = {
    {"GAMEDATA", "KEY integer primary key, CONTENT text"},
    {"USERPROFILE", "USERID text primary key, CONTENT text"},
    {"EVENTUSERPROFILE", "USERID text primary key, CONTENT text"},
};

// In the order of KQDBHandler::Statement.
constexpr const char* kStatementTexts[] = {
    "select * FROM GAMEDATA where KEY = ?",
    "REPLACE INTO GAMEDATA (KEY, CONTENT) VALUES (?,?)",
    "DELETE FROM GAMEDATA WHERE KEY = ?",
    "SELECT * FROM USERPROFILE WHERE USERID = ?",
    "SELECT * FROM USERPROFILE",
    "REPLACE INTO USERPROFILE (USERID, CONTENT) VALUES (?, ?)",
    "DELETE FROM USERPROFILE WHERE USERID = ?",
    "SELECT * FROM EVENTUSERPROFILE WHERE USERID = ?",
    "REPLACE INTO EVENTUSERPROFILE (USERID, CONTENT) VALUES (?, ?)",
    "DELETE FROM EVENTUSERPROFILE WHERE USERID = ?",
};

std::string DBPath() {
    return engine::FileUtils::shared().writablePath() + kFileName;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the string may be gone before the statement is
// stepped. Placeholder indexes start at 1.
bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

// Must run before the statement is stepped again or reset, which would invalidate the pointer. The
// text is fetched before its size, so that the byte count is that of the converted text. A NULL
// column gives the empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? "" : std::string(text, sqlite3_column_bytes(statement, column));
}

// Steps a write statement once and resets it; true when the step completed.
bool StepWrite(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // The reset runs even after a failed step, because a statement still in progress refuses new
    // bindings.
    const bool reset = sqlite3_reset(statement) == SQLITE_OK;
    sqlite3_clear_bindings(statement);
    return done && reset;
}

}  // namespace

KQDBHandler* KQDBHandler::GetInstance() {
    static KQDBHandler handler;
    return &handler;
}

// Tells a first start from a later one only if asked before Init, which creates the file.
bool KQDBHandler::IsDBExist() {
    return std::filesystem::exists(DBPath());
}

bool KQDBHandler::Init() {
    const std::string path = DBPath();
    QorLog("Init db handler with path: %s\n", path.c_str());
    if (!Open(path)) {
        // A file that does not open as the database would stop every start: it is kept aside
        // and a fresh one begun, which the server's copy of the progress fills again.
        const std::string aside = path + kSetAsideSuffix;
        QorLog(2, "KQDBHandler::Init, %s does not open (%s); kept as %s, starting afresh",
               path.c_str(), ErrorMessage().c_str(), aside.c_str());
        // The connection must be closed before its file is renamed, and the error message is read
        // above because it comes from that connection.
        Close();
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        // If the rename failed, the second Open is skipped, as it would meet the same file again.
        if (error || !Open(path)) {
            QOR_FATAL("Failed to open sqlite3: " + path + " with error: " + ErrorMessage());
        }
    }
    // The default goes in first, and QueryData replaces it only when the record has a row; its
    // false result just means the default stays.
    for (int key = 0; key < KQ_DBDATA_COUNT; ++key) {
        m_records[key] = KQDBDefaultRecords::Content(static_cast<KQ_DBDATA_TYPE>(key));
        QueryData(static_cast<KQ_DBDATA_TYPE>(key));
    }
    return true;
}

// Setting the key does not check it: a wrong password shows only when the file is first read,
// which surfaces as a failed prepare. The key has to be set before any statement runs. On false
// the connection may still be allocated, so the caller must Close it.
bool KQDBHandler::Open(const std::string& path) {
    const std::string password = KQPlatformUtil::GetDBPassword();
    if (sqlite3_open(path.c_str(), &m_pDB) != SQLITE_OK ||
        sqlite3_key(m_pDB, password.data(), static_cast<int>(password.size())) != SQLITE_OK) {
        return false;
    }
    CreateTableIfNeeded();
    return PrepareStatements();
}

// Statements are finalised first, because sqlite3_close refuses while any is left. Finalising null
// does nothing, so this also works after an Open that stopped halfway.
void KQDBHandler::Close() {
    for (sqlite3_stmt*& statement : m_statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    for (std::string& record : m_records) {
        // Swapping with an empty string gives the buffer back, which clear() need not do.
        std::string().swap(record);
    }
    if (m_pDB != nullptr && sqlite3_close(m_pDB) != SQLITE_OK) {
        QorLog(2, "Failed to close the database: %s", ErrorMessage().c_str());
    }
    m_pDB = nullptr;
}

// Until a queue is set, failed writes are only logged.
void KQDBHandler::SetReportedClientErr(std::shared_ptr<KQReportedClientErr> queue) {
    m_pReportedClientErr = std::move(queue);
}

void KQDBHandler::CreateTableIfNeeded() {
    for (const TableLayout& table : kTables) {
        QorLog("Check to create table: %s\n", table.name);
        const std::string sql =
            FormatStr("CREATE TABLE IF NOT EXISTS %s(%s)", table.name, table.columns);
        // The result is only logged; a table that could not be created makes PrepareStatements
        // fail, since its statements name that table.
        const int result = sqlite3_exec(m_pDB, sql.c_str(), nullptr, nullptr, nullptr);
        QorLog("Result: %d\n", result);
    }
}

// Statement values index both arrays, so a new statement needs its text at the same position. A
// false result leaves the earlier statements prepared for Close to finalise.
bool KQDBHandler::PrepareStatements() {
    for (int index = 0; index < STATEMENT_COUNT; ++index) {
        if (sqlite3_prepare_v2(m_pDB, kStatementTexts[index], -1, &m_statements[index], nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

// Describes the latest SQLite call on the connection, so it must be read before another call is
// made.
int KQDBHandler::ErrorCode() const {
    return sqlite3_errcode(m_pDB);
}

std::string KQDBHandler::ErrorMessage() const {
    // sqlite3_errmsg answers "out of memory" for a null connection.
    return sqlite3_errmsg(m_pDB);
}

// A report saves the queue into record 15; when that write fails too, reporting it would
// start over, so failures of record 15 and of writes made while a report runs stay logged.
void KQDBHandler::ReportRollback(const std::string& text) {
    if (m_pReportedClientErr == nullptr || m_bReportingRollback) {
        return;
    }
    m_bReportingRollback = true;
    m_pReportedClientErr->reportRollbackErr(text);
    m_bReportingRollback = false;
}

// Loads the row into memory; without a row, or on an error, it answers false and the text in
// memory stays.
bool KQDBHandler::QueryData(KQ_DBDATA_TYPE key) {
    sqlite3_stmt* select = Prepared(SELECT_DATA);
    QOR_REQUIRE(sqlite3_column_count(select) == 2, "wrong fieldcount in user select");
    if (sqlite3_reset(select) != SQLITE_OK || sqlite3_bind_int(select, 1, key) != SQLITE_OK ||
        sqlite3_step(select) != SQLITE_ROW) {
        sqlite3_reset(select);
        return false;
    }
    m_records[key] = ColumnText(select, 1);
    // Done only after the text is copied out. An unreset select would keep its read lock on the
    // database.
    sqlite3_reset(select);
    QorLog("Read record %d from DB: %zu bytes\r\n", key, m_records[key].size());
    return true;
}

std::string KQDBHandler::GetData(KQ_DBDATA_TYPE key) const {
    return m_records[key];
}

// REPLACE inserts the row when it is missing and overwrites it otherwise. GetData goes on
// answering the earlier text until QueryData reads the row again.
bool KQDBHandler::UpdateData(KQ_DBDATA_TYPE key, const std::string& text) {
    QOR_REQUIRE(sqlite3_column_count(Prepared(SELECT_DATA)) == 2, "Wrong column number.");
    sqlite3_stmt* replace = Prepared(REPLACE_DATA);
    const bool bound = sqlite3_bind_int(replace, 1, key) == SQLITE_OK && BindText(replace, 2, text);
    if (bound && StepWrite(replace)) {
        return true;
    }
    // Both are saved before reporting, as a report writes to this same database and would change
    // them.
    const int code = ErrorCode();
    const std::string message = ErrorMessage();
    QorLog(2, "Failed to update user data: %s", message.c_str());
    if (key != KQ_DBDATA_CLIENT_ERROR) {
        ReportRollback(FormatStr("KQDBHandler::UpdateData error errcode:%d, errmsg:%s", code,
                                 message.c_str()));
    }
    return false;
}

// IMMEDIATE takes the write lock now, so a busy database shows here and not at the first write.
// Transactions do not nest: a second begin before the commit answers false.
bool KQDBHandler::BeginTransaction() {
    if (m_pDB != nullptr &&
        sqlite3_exec(m_pDB, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    QorLog(2, "KQDBHandler::BeginTransaction, no transaction: %s", ErrorMessage().c_str());
    return false;
}

bool KQDBHandler::CommitTransaction() {
    if (m_pDB != nullptr && sqlite3_exec(m_pDB, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    QorLog(2, "KQDBHandler::CommitTransaction, rolled back: %s", ErrorMessage().c_str());
    if (m_pDB != nullptr) {
        // A failed COMMIT can leave the transaction open, which would block the next begin. After
        // false, the writes made since BeginTransaction are undone.
        sqlite3_exec(m_pDB, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
}

// Also true when there was no such row, as deleting nothing completes normally. The text in memory
// stays.
bool KQDBHandler::RemoveData(KQ_DBDATA_TYPE key) {
    sqlite3_stmt* remove = Prepared(DELETE_DATA);
    if (sqlite3_bind_int(remove, 1, key) == SQLITE_OK && StepWrite(remove)) {
        return true;
    }
    QorLog(2, "Error in RemoveData: %d", ErrorCode());
    return false;
}

std::string KQDBHandler::QueryUserProfileById(const std::string& id) {
    return CommonQueryUserProfileById(SELECT_PROFILE, id);
}

bool KQDBHandler::UpdateUserProfileById(const std::string& id, const std::string& text) {
    QorLog("UpdateUserProfileById %s: %zu bytes", id.c_str(), text.size());
    return CommonUpdateUserProfileById(REPLACE_PROFILE, id, text);
}

bool KQDBHandler::RemoveUserProfileById(const std::string& id) {
    return CommonRemoveUserProfileById(DELETE_PROFILE, id);
}

// Answers the number of rows read; with a null map it only counts. After an error midway, the rows
// read so far stay in the map and in the count.
int KQDBHandler::GetUserData(std::map<std::string, std::string>* profiles) {
    sqlite3_stmt* select = Prepared(SELECT_ALL_PROFILES);
    if (sqlite3_reset(select) != SQLITE_OK) {
        return 0;
    }
    int count = 0;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        ++count;
        if (profiles != nullptr) {
            (*profiles)[ColumnText(select, 0)] = ColumnText(select, 1);
        }
    }
    if (result != SQLITE_DONE) {
        QorLog(2, "Error in GetUserData");
    }
    sqlite3_reset(select);
    return count;
}

std::string KQDBHandler::EventQueryUserProfileById(const std::string& id) {
    return CommonQueryUserProfileById(SELECT_EVENT_PROFILE, id);
}

bool KQDBHandler::EventUpdateUserProfileById(const std::string& id, const std::string& text) {
    return CommonUpdateUserProfileById(REPLACE_EVENT_PROFILE, id, text);
}

bool KQDBHandler::EventRemoveUserProfileById(const std::string& id) {
    return CommonRemoveUserProfileById(DELETE_EVENT_PROFILE, id);
}

// Copies the old single progress record into the profile of the user it names. Answers 0 when
// nothing was copied, 1 when it went to the guest (empty id) and 2 for a user with an id. It reads
// the text in memory, so Init must come first.
int KQDBHandler::CheckAndTransferUserData() {
    Json::Value record;
    if (!ParseJsonText(m_records[KQ_DBDATA_USERDATA], record, false) || !record.isObject() ||
        !record["SocialUserId"].isString()) {
        return 0;
    }
    const std::string id = record["SocialUserId"].asString();
    // An existing profile is not overwritten, so once the copy is made the next start answers 0. A
    // row with empty content counts as missing, because the query answers the empty text for both.
    if (!QueryUserProfileById(id).empty()) {
        return 0;
    }
    // A failed copy answers 0: nothing moved, and the next start tries again.
    if (!UpdateUserProfileById(id, m_records[KQ_DBDATA_USERDATA])) {
        return 0;
    }
    return id.empty() ? 1 : 2;
}

// Serves both profile tables, the statement choosing which. No row, a failed bind and empty
// content all give the empty text, so callers cannot tell them apart.
std::string KQDBHandler::CommonQueryUserProfileById(Statement select, const std::string& id) {
    sqlite3_stmt* statement = Prepared(select);
    if (sqlite3_reset(statement) != SQLITE_OK || !BindText(statement, 1, id)) {
        return "";
    }
    std::string content;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        content = ColumnText(statement, 1);
        QorLog("QueryUserProfileById %s from DB: %zu bytes", id.c_str(), content.size());
    }
    sqlite3_reset(statement);
    // Resetting keeps the bound values, so the copied id is dropped separately.
    sqlite3_clear_bindings(statement);
    return content;
}

// The statement passed must take the id as placeholder 1 and the text as 2. A failure is logged
// and also handed to the client error queue, unlike a failed removal.
bool KQDBHandler::CommonUpdateUserProfileById(Statement replace, const std::string& id,
                                              const std::string& text) {
    sqlite3_stmt* statement = Prepared(replace);
    if (BindText(statement, 1, id) && BindText(statement, 2, text) && StepWrite(statement)) {
        return true;
    }
    const int code = ErrorCode();
    const std::string message = ErrorMessage();
    QorLog(2, "Failed to UpdateUserProfileById for %s: %s", id.c_str(), message.c_str());
    ReportRollback(FormatStr("KQDBHandler::CommonUpdateUserProfileById error errcode:%d, errmsg:%s",
                             code, message.c_str()));
    return false;
}

// True means the statement completed, even if the id had no row.
bool KQDBHandler::CommonRemoveUserProfileById(Statement remove, const std::string& id) {
    sqlite3_stmt* statement = Prepared(remove);
    if (BindText(statement, 1, id) && StepWrite(statement)) {
        return true;
    }
    QorLog(2, "Failed to remove user profile by id for %s: %s", id.c_str(), ErrorMessage().c_str());
    return false;
}
