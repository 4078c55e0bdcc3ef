#pragma once
// The local database "data.db" in the writable folder, enciphered page by page with the key
// of KQPlatformUtil::GetDBPassword. Holds three tables: GAMEDATA (the seventeen records of
// KQ_DBDATA_TYPE, kept in memory as well), USERPROFILE (progress record per social user id;
// the empty id is the guest) and EVENTUSERPROFILE (event progress record per user id).
//
//   KQDBHandler* db = KQDBHandler::GetInstance();
//   db->Init();
//   db->UpdateData(KQ_DBDATA_SETTING, text);
//
// Every statement is prepared once by Init and takes its values through bound parameters.
// Main thread only. Failed writes are logged and reported to the client error queue, except
// those of the queue's own record and those made while a report is under way.

#include <sqlite3.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQDBDataType.h"

class KQReportedClientErr;

class KQDBHandler {
public:
    static KQDBHandler* GetInstance();
    // Whether "data.db" exists in the writable folder.
    static bool IsDBExist();

    // Opens the file, creates the missing tables, prepares the statements and reads the
    // records. A file that does not open (damaged, or another device's key) is renamed
    // "data.db.unreadable" and a fresh one made; when that fails too, it is fatal. True when
    // it returns.
    bool Init();
    // Finalises the statements, drops the record texts and closes the file.
    void Close();

    // The client error queue that failed writes are reported to (none: only logged).
    void SetReportedClientErr(std::shared_ptr<KQReportedClientErr> queue);

    // GAMEDATA records. QueryData reloads the in-memory text from the table (false without a
    // row); GetData answers the in-memory text, which UpdateData leaves as it was.
    bool QueryData(KQ_DBDATA_TYPE key);
    std::string GetData(KQ_DBDATA_TYPE key) const;
    bool UpdateData(KQ_DBDATA_TYPE key, const std::string& text);
    bool RemoveData(KQ_DBDATA_TYPE key);
    // Writes between the two reach the file together or not at all: a process that ends
    // before the commit leaves none of them. Not nested. False, logged, on failure; a commit
    // that fails is rolled back.
    bool BeginTransaction();
    bool CommitTransaction();

    // Progress records by user id; the queries answer "" without a row.
    std::string QueryUserProfileById(const std::string& id);
    bool UpdateUserProfileById(const std::string& id, const std::string& text);
    bool RemoveUserProfileById(const std::string& id);
    // The number of progress records; with a map, each id and its text are put into it.
    int GetUserData(std::map<std::string, std::string>* profiles = nullptr);

    // Event progress records by user id.
    std::string EventQueryUserProfileById(const std::string& id);
    bool EventUpdateUserProfileById(const std::string& id, const std::string& text);
    bool EventRemoveUserProfileById(const std::string& id);

    // Copies the progress record of record 0 (kept by versions before profiles) into the
    // profile of its "SocialUserId" when that profile is empty: 2 under a social id, 1 under
    // the guest id, 0 when nothing was copied (a failed copy included).
    int CheckAndTransferUserData();

private:
    enum Statement {
        SELECT_DATA,
        REPLACE_DATA,
        DELETE_DATA,
        SELECT_PROFILE,
        SELECT_ALL_PROFILES,
        REPLACE_PROFILE,
        DELETE_PROFILE,
        SELECT_EVENT_PROFILE,
        REPLACE_EVENT_PROFILE,
        DELETE_EVENT_PROFILE,
        STATEMENT_COUNT
    };

    KQDBHandler() = default;

    // Opens the file with the device's key and prepares it; false on the first failure.
    bool Open(const std::string& path);
    void CreateTableIfNeeded();
    bool PrepareStatements();
    sqlite3_stmt* Prepared(Statement statement) const { return m_statements[statement]; }
    // The error code and message of the connection's last failure.
    int ErrorCode() const;
    std::string ErrorMessage() const;
    void ReportRollback(const std::string& text);

    std::string CommonQueryUserProfileById(Statement select, const std::string& id);
    bool CommonUpdateUserProfileById(Statement replace, const std::string& id,
                                     const std::string& text);
    bool CommonRemoveUserProfileById(Statement remove, const std::string& id);

    sqlite3* m_pDB = nullptr;
    std::array<sqlite3_stmt*, STATEMENT_COUNT> m_statements{};
    std::array<std::string, KQ_DBDATA_COUNT> m_records;
    std::shared_ptr<KQReportedClientErr> m_pReportedClientErr;
    bool m_bReportingRollback = false;
};
