/*
 * Drives the single KQDBHandler against a real, encrypted SQLite file. Records are kept by number
 * in GAMEDATA, and profiles by id in USERPROFILE and EVENTUSERPROFILE. A write goes to the file,
 * while GetData answers from a text in memory that QueryData or Init refreshes. RawConnection
 * opens the same file beside the handler to look at its content, to try keys or to hold a lock
 * that makes writes fail. As the handler is shared by all tests, those that close it to play a
 * restart call Init again.
 */
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "Classes/MatchKernel/Runtime/Records/EventUserDataStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBDefaultRecords.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/UserDataStore.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/Data/HostileJson.h"
#include "support/Engine/EngineFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/DatabaseFixture.h"
#include "support/Runtime/FakeReportedClientErr.h"

namespace {

using testing_support::DatabaseFixture;
using testing_support::FakeReportedClientErr;
using testing_support::LogCapture;

// A second connection to a database file, keyed (or not) as the test says.
class RawConnection {
public:
    // The key has to be set before the first statement touches the file. Nothing is reported here:
    // a wrong key shows up as SQLITE_NOTADB from the first query. With nullopt sqlite3_key is not
    // called at all, which differs from passing an empty key.
    RawConnection(const std::string& path, std::optional<std::string> key) {
        sqlite3_open(path.c_str(), &m_db);
        if (key) {
            sqlite3_key(m_db, key->data(), static_cast<int>(key->size()));
        }
    }
    ~RawConnection() { sqlite3_close(m_db); }
    // The destructor closes the handle, so a copy would close it a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    int exec(const std::string& sql) {
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The first column of the first row of a query; "" without one.
    std::string text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The column's memory belongs to the statement, so it is copied before
            // sqlite3_finalize. An SQL NULL comes as a null pointer and becomes "".
            const unsigned char* column = sqlite3_column_text(statement, 0);
            result = column == nullptr ? "" : reinterpret_cast<const char*>(column);
        }
        // Also reached when the prepare failed; the statement is then null, which sqlite3_finalize
        // accepts.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

// Puts a desktop platform with the given device id in place while it lives.
class DeviceId {
public:
    explicit DeviceId(const std::string& androidId) {
        QorDesktopDeviceTexts texts;
        texts.androidId = androidId;
        // SetPlatformUtil hands back the platform it replaces, and the destructor reinstates it.
        // Nested objects must therefore end in the reverse order of their creation. The database
        // password follows the platform in place, so this also decides the key.
        m_previous = QorSDKUtil::getInstance()->SetPlatformUtil(
            std::make_unique<QorPlatformUtilDesktop>(texts));
    }
    ~DeviceId() { QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_previous)); }
    DeviceId(const DeviceId&) = delete;
    DeviceId& operator=(const DeviceId&) = delete;

private:
    std::unique_ptr<QorPlatformUtil> m_previous;
};

KQDBHandler& DB() {
    return *KQDBHandler::GetInstance();
}

using KQDBHandlerTest = DatabaseFixture;

TEST_F(KQDBHandlerTest, AFreshFileHasTheTablesTheDefaultsAndGetsTheGuestProfile) {
    EXPECT_TRUE(KQDBHandler::IsDBExist());
    RawConnection raw(databasePath(), KQPlatformUtil::GetDBPassword());
    EXPECT_EQ(raw.text("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE "
                       "type = 'table' ORDER BY name)"),
              "EVENTUSERPROFILE,GAMEDATA,USERPROFILE");
    // No record has a row yet, so QueryData is false for each key while GetData already answers
    // the default text. That default is non-empty up to KQ_DBDATA_SETTING and empty for the keys
    // after it.
    for (int key = 0; key < KQ_DBDATA_COUNT; ++key) {
        const auto record = static_cast<KQ_DBDATA_TYPE>(key);
        EXPECT_EQ(DB().GetData(record), KQDBDefaultRecords::Content(record)) << key;
        EXPECT_EQ(DB().GetData(record).empty(), key > KQ_DBDATA_SETTING) << key;
        EXPECT_FALSE(DB().QueryData(record)) << key;
    }
    EXPECT_EQ(DB().GetData(KQ_DBDATA_SETTING), KQSetting::Create()->toJSONStream());

    // The result tells what happened: 1 when the guest profile was made, 2 when the record went
    // under a social id, 0 when nothing moved. The guest's id is the empty string. The second call
    // finds the work done and answers 0.
    EXPECT_EQ(DB().CheckAndTransferUserData(), 1);
    EXPECT_EQ(DB().QueryUserProfileById(""), KQDBDefaultRecords::FreshUserDataText());
    EXPECT_EQ(DB().CheckAndTransferUserData(), 0);
    EXPECT_EQ(DB().GetUserData(), 1);
}

TEST_F(KQDBHandlerTest, OldProgressRecordMovesUnderItsSocialIdOnce) {
    const std::string old = "{\n   \"SocialUserId\" : \"fb-42\"\n}\n";
    ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_USERDATA, old));
    // UpdateData changed only the row; this brings the text in memory in line with it before the
    // transfer.
    ASSERT_TRUE(DB().QueryData(KQ_DBDATA_USERDATA));

    EXPECT_EQ(DB().CheckAndTransferUserData(), 2);
    EXPECT_EQ(DB().QueryUserProfileById("fb-42"), old);
    EXPECT_EQ(DB().CheckAndTransferUserData(), 0);
}

TEST_F(KQDBHandlerTest, RecordZeroThatIsNoProgressRecordMovesNothing) {
    // These fail at different points: no JSON at all, a root that is no object, an id that is no
    // string, and an object without an id. The last is not taken for a guest either.
    std::vector<std::string> texts = {"not json", "[1, 2]", "{\"SocialUserId\" : 7}", "{}"};
    for (const testing_support::HostileJson& hostile : testing_support::RefusedJsonTexts()) {
        texts.push_back(hostile.bytes);
    }
    for (const std::string& text : texts) {
        ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_USERDATA, text));
        ASSERT_TRUE(DB().QueryData(KQ_DBDATA_USERDATA));
        EXPECT_EQ(DB().CheckAndTransferUserData(), 0) << text.substr(0, 40);
    }
    // None of the rounds left a profile behind, not even under the empty id.
    EXPECT_EQ(DB().GetUserData(), 0);
}

TEST_F(KQDBHandlerTest, RecordsAreWrittenReadBackAndRemoved) {
    ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_MAIL, "{\"mail\" : 1}"));
    // The in-memory text stays until the record is read again.
    EXPECT_EQ(DB().GetData(KQ_DBDATA_MAIL), "");
    ASSERT_TRUE(DB().QueryData(KQ_DBDATA_MAIL));
    EXPECT_EQ(DB().GetData(KQ_DBDATA_MAIL), "{\"mail\" : 1}");

    ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_MAIL, "{\"mail\" : 2}"));
    // Close and Init stand for a restart. Init loads the stored records into memory, so GetData
    // has the new text without a QueryData.
    DB().Close();
    DB().Init();
    EXPECT_EQ(DB().GetData(KQ_DBDATA_MAIL), "{\"mail\" : 2}");
    EXPECT_EQ(DB().GetData(KQ_DBDATA_LOGIN_CONFIG), "");

    ASSERT_TRUE(DB().RemoveData(KQ_DBDATA_MAIL));
    // Removal deletes the row but leaves the text in memory, and the failed QueryData does not
    // clear it. Whether a record is stored can be told from QueryData, not from GetData.
    EXPECT_FALSE(DB().QueryData(KQ_DBDATA_MAIL));
    EXPECT_EQ(DB().GetData(KQ_DBDATA_MAIL), "{\"mail\" : 2}");
}

// Writes of a transaction that was never committed (the connection ends first, as when the
// process is killed) are all gone at the next open; committed ones all stay.
TEST_F(KQDBHandlerTest, WritesOfATransactionReachTheFileTogetherOrNotAtAll) {
    ASSERT_TRUE(DB().BeginTransaction());
    ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_MAIL, "{\"mail\" : 1}"));
    ASSERT_TRUE(DB().UpdateUserProfileById("fb-1", "{}"));
    // SQLite rolls back an open transaction when its connection closes. Both writes go through the
    // handler's one connection, so the record and the profile vanish together although they are in
    // different tables.
    DB().Close();
    DB().Init();
    EXPECT_FALSE(DB().QueryData(KQ_DBDATA_MAIL));
    EXPECT_EQ(DB().QueryUserProfileById("fb-1"), "");

    ASSERT_TRUE(DB().BeginTransaction());
    ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_MAIL, "{\"mail\" : 2}"));
    ASSERT_TRUE(DB().UpdateUserProfileById("fb-1", "{}"));
    ASSERT_TRUE(DB().CommitTransaction());
    DB().Close();
    DB().Init();
    EXPECT_TRUE(DB().QueryData(KQ_DBDATA_MAIL));
    EXPECT_EQ(DB().QueryUserProfileById("fb-1"), "{}");
}

TEST_F(KQDBHandlerTest, ATransactionWithoutAnOpenFileIsRefused) {
    DB().Close();
    LogCapture log;
    EXPECT_FALSE(DB().BeginTransaction());
    EXPECT_FALSE(DB().CommitTransaction());
    EXPECT_TRUE(log.contains("KQDBHandler::BeginTransaction, no transaction", 2));
    // Leaves the handler open, as the test found it.
    DB().Init();
}

// The three handler methods that serve one profile table, as member pointers, so that the same
// steps can run over both tables.
struct ProfileTable {
    const char* name;
    std::string (KQDBHandler::*query)(const std::string&);
    bool (KQDBHandler::*update)(const std::string&, const std::string&);
    bool (KQDBHandler::*remove)(const std::string&);
};

const ProfileTable kProfileTables[] = {
    {"USERPROFILE", &KQDBHandler::QueryUserProfileById, &KQDBHandler::UpdateUserProfileById,
     &KQDBHandler::RemoveUserProfileById},
    {"EVENTUSERPROFILE", &KQDBHandler::EventQueryUserProfileById,
     &KQDBHandler::EventUpdateUserProfileById, &KQDBHandler::EventRemoveUserProfileById},
};

TEST_F(KQDBHandlerTest, ProfilesAreKeptPerIdInTheirOwnTable) {
    for (const ProfileTable& table : kProfileTables) {
        SCOPED_TRACE(table.name);
        // An id without a row answers "", which a caller cannot tell from a stored empty text.
        EXPECT_EQ((DB().*table.query)("guest"), "");
        ASSERT_TRUE((DB().*table.update)("", "guest text"));
        ASSERT_TRUE((DB().*table.update)("fb-1", "first"));
        // A second update of the same id replaces the row instead of failing on it or adding
        // another.
        ASSERT_TRUE((DB().*table.update)("fb-1", "second"));
        EXPECT_EQ((DB().*table.query)(""), "guest text");
        EXPECT_EQ((DB().*table.query)("fb-1"), "second");

        ASSERT_TRUE((DB().*table.remove)("fb-1"));
        EXPECT_EQ((DB().*table.query)("fb-1"), "");
        EXPECT_EQ((DB().*table.query)(""), "guest text");
    }
    // Each table kept its own rows: USERPROFILE holds the guest alone.
    std::map<std::string, std::string> profiles;
    EXPECT_EQ(DB().GetUserData(&profiles), 1);
    EXPECT_EQ(profiles, (std::map<std::string, std::string>{{"", "guest text"}}));
}

TEST_F(KQDBHandlerTest, GetUserDataCountsAndListsTheProfiles) {
    ASSERT_TRUE(DB().UpdateUserProfileById("", "guest"));
    ASSERT_TRUE(DB().UpdateUserProfileById("fb-7", "social"));
    ASSERT_TRUE(DB().EventUpdateUserProfileById("fb-8", "event"));
    // Only USERPROFILE is counted: three profiles were written, but fb-8 went to the event table.
    // Without a map the call just counts.
    EXPECT_EQ(DB().GetUserData(), 2);
    std::map<std::string, std::string> profiles;
    EXPECT_EQ(DB().GetUserData(&profiles), 2);
    EXPECT_EQ(profiles, (std::map<std::string, std::string>{{"", "guest"}, {"fb-7", "social"}}));
}

TEST_F(KQDBHandlerTest, IdsAndTextsAreValuesNeverStatementText) {
    // Pasted into a statement, the quote would end the literal and the rest would drop the table.
    // As a value it is merely an odd id, and the count of 1 below shows that the table is still
    // there.
    const std::string id = "x'); DROP TABLE USERPROFILE; --";
    // The length is given because the text holds a zero byte: without it the string would end
    // after 12 characters. Getting all 18 back shows that the handler passes lengths on both the
    // write and the read.
    const std::string text = std::string("quote ' and \0 byte", 18);
    ASSERT_TRUE(DB().UpdateUserProfileById(id, text));
    ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_MAIL, text));
    EXPECT_EQ(DB().QueryUserProfileById(id), text);
    ASSERT_TRUE(DB().QueryData(KQ_DBDATA_MAIL));
    EXPECT_EQ(DB().GetData(KQ_DBDATA_MAIL), text);
    EXPECT_EQ(DB().GetUserData(), 1);
}

TEST_F(KQDBHandlerTest, LogLinesNameRecordsButNeverHoldTheirText) {
    LogCapture log;
    // 27 bytes long, the size that both log lines below must give in place of the text.
    const std::string secret = "{\"order\" : \"GPA.1234-5678\"}";
    ASSERT_TRUE(DB().UpdateData(KQ_DBDATA_PURCHASE_RECORD, secret));
    ASSERT_TRUE(DB().QueryData(KQ_DBDATA_PURCHASE_RECORD));
    ASSERT_TRUE(DB().UpdateUserProfileById("fb-9", secret));
    EXPECT_EQ(DB().QueryUserProfileById("fb-9"), secret);

    EXPECT_TRUE(log.contains("Read record 7 from DB: 27 bytes"));
    EXPECT_TRUE(log.contains("QueryUserProfileById fb-9 from DB: 27 bytes"));
    for (const std::string& line : log.texts()) {
        // Searching for just the start of the order number also catches a line that holds a
        // shortened text.
        EXPECT_EQ(line.find("GPA.1234"), std::string::npos) << line;
    }
}

// Another connection holds the write lock, so every write of the handler fails.
class KQDBHandlerLockedTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The base goes first, so that the file and its tables exist before the lock shuts the
        // handler out.
        DatabaseFixture::SetUp();
        m_queue = std::make_shared<FakeReportedClientErr>();
        DB().SetReportedClientErr(m_queue);
        m_lock = std::make_unique<RawConnection>(databasePath(), KQPlatformUtil::GetDBPassword());
        ASSERT_EQ(m_lock->exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    }
    void TearDown() override {
        // Closing the connection ends its transaction and frees the lock, so the base's teardown
        // no longer meets a locked file.
        m_lock.reset();
        DatabaseFixture::TearDown();
    }

    std::shared_ptr<FakeReportedClientErr> m_queue;
    std::unique_ptr<RawConnection> m_lock;
};

TEST_F(KQDBHandlerLockedTest, FailedWritesAnswerFalseAndAreReportedWithTheEngineCode) {
    LogCapture log;
    EXPECT_FALSE(DB().UpdateData(KQ_DBDATA_MAIL, "{}"));
    EXPECT_FALSE(DB().UpdateUserProfileById("fb-1", "{}"));
    EXPECT_FALSE(DB().EventUpdateUserProfileById("fb-1", "{}"));

    EXPECT_TRUE(log.contains("Failed to update user data: database is locked", 2));
    EXPECT_TRUE(log.contains("Failed to UpdateUserProfileById for fb-1: database is locked", 2));
    // Code 5 is SQLITE_BUSY. Both profile tables are written by one common method, so their
    // reports read the same, whereas the log line names the public method and the id.
    const std::vector<std::string> expected = {
        "KQDBHandler::UpdateData error errcode:5, errmsg:database is locked",
        "KQDBHandler::CommonUpdateUserProfileById error errcode:5, errmsg:database is locked",
        "KQDBHandler::CommonUpdateUserProfileById error errcode:5, errmsg:database is locked",
    };
    EXPECT_EQ(m_queue->rollbackErrors(), expected);
    // The in-memory text stays as it was.
    EXPECT_EQ(DB().GetData(KQ_DBDATA_MAIL), "");
}

TEST_F(KQDBHandlerLockedTest, StoresAnswerTheFailedWrite) {
    JsonStreaming& empty = JsonStreaming::GetEmptyStreaming();
    // The stores pass the handler's false on to their caller, and each failed write is reported
    // once, which makes three.
    EXPECT_FALSE(DBStore(KQ_DBDATA_MAIL).Store(empty));
    EXPECT_FALSE(UserDataStore("fb-1").Store(empty));
    EXPECT_FALSE(EventUserDataStore("fb-1").Store(empty));
    EXPECT_EQ(m_queue->rollbackErrors().size(), 3u);
}

TEST_F(KQDBHandlerLockedTest, AFailedCopyOfTheOldProgressRecordMovesNothing) {
    // A failed copy answers 0, just like having nothing to move. It leaves no mark of being done,
    // so once the lock is gone the same call succeeds with 1.
    EXPECT_EQ(DB().CheckAndTransferUserData(), 0);
    // The exclusive lock keeps readers out too, so it has to go before the profiles can be
    // counted.
    m_lock.reset();
    EXPECT_EQ(DB().GetUserData(), 0);
    EXPECT_EQ(DB().CheckAndTransferUserData(), 1);
}

TEST_F(KQDBHandlerLockedTest, FailedRemovalsAnswerFalseAndAreLogged) {
    LogCapture log;
    EXPECT_FALSE(DB().RemoveData(KQ_DBDATA_MAIL));
    EXPECT_FALSE(DB().RemoveUserProfileById("fb-1"));
    EXPECT_TRUE(log.contains("Error in RemoveData: 5", 2));
    EXPECT_TRUE(
        log.contains("Failed to remove user profile by id for fb-1: database is locked", 2));
    // Unlike failed updates, failed removals are logged but not put into the error queue.
    EXPECT_TRUE(m_queue->rollbackErrors().empty());
}

TEST_F(KQDBHandlerLockedTest, TheQueueSavingItselfDoesNotReportAgain) {
    // The queue saves itself into its record as it reports; those writes fail as well.
    m_queue->setOnReport([] { DB().UpdateData(KQ_DBDATA_CLIENT_ERROR, "{\"errors\" : []}"); });
    // One report, for the mail record. The queue's own failed save inside it adds none; otherwise
    // each report would cause the next one without end.
    EXPECT_FALSE(DB().UpdateData(KQ_DBDATA_MAIL, "{}"));
    EXPECT_EQ(m_queue->rollbackErrors().size(), 1u);

    // No report is running at this point, yet the count stays at 1: a failed write of the client
    // error record is left out whoever makes it.
    EXPECT_FALSE(DB().UpdateData(KQ_DBDATA_CLIENT_ERROR, "{}"));
    EXPECT_EQ(m_queue->rollbackErrors().size(), 1u);
}

TEST_F(KQDBHandlerLockedTest, AWriteThatFailsDuringAReportIsNotReported) {
    m_queue->setOnReport([] { DB().UpdateUserProfileById("fb-1", "{}"); });
    // The write nested in the report is an ordinary profile this time, so the record's number
    // cannot hold it back. Only the guard that is up during a report does, and just fb-2 is
    // counted.
    EXPECT_FALSE(DB().UpdateUserProfileById("fb-2", "{}"));
    EXPECT_EQ(m_queue->rollbackErrors().size(), 1u);
    // The guard is lifted once the report is done.
    EXPECT_FALSE(DB().UpdateData(KQ_DBDATA_MAIL, "{}"));
    EXPECT_EQ(m_queue->rollbackErrors().size(), 2u);
}

// Starts without an open database, so that each test can set up the file, the key or the device id
// before Init runs.
class KQDBHandlerFileTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The handler outlives the test and would otherwise keep this test's file open.
        DB().Close();
        EngineFixture::TearDown();
    }

    void WriteMarkedFile() {
        // Init must run while this object lives, because the file is keyed for the device in place
        // at that moment. Afterwards the former platform is back and the file can be tried with
        // another key.
        DeviceId device("device-a");
        DB().Init();
        ASSERT_TRUE(DB().UpdateUserProfileById("fb-1", "plain marker text"));
        DB().Close();
    }
};

TEST_F(KQDBHandlerFileTest, IsDBExistTellsAFirstStartFromALaterOne) {
    EXPECT_FALSE(KQDBHandler::IsDBExist());
    DB().Init();
    EXPECT_TRUE(KQDBHandler::IsDBExist());
}

TEST_F(KQDBHandlerFileTest, TheFileIsReadableOnlyWithTheKeyThatWroteIt) {
    WriteMarkedFile();
    const std::string path = writable("data.db");
    // The text is stored, but the raw bytes of the file do not show it.
    EXPECT_EQ(m_dir.read("writable/data.db").find("plain marker"), std::string::npos);

    // The lambda limits the device to this one call, so the two passwords are taken under two
    // different devices without overlap.
    const std::string keyA = [] {
        DeviceId device("device-a");
        return KQPlatformUtil::GetDBPassword();
    }();
    const std::string keyB = [] {
        DeviceId device("device-b");
        return KQPlatformUtil::GetDBPassword();
    }();
    const char* query = "SELECT CONTENT FROM USERPROFILE";
    // Each of these connections is a temporary that closes at the end of its statement, before the
    // next one opens.
    EXPECT_EQ(RawConnection(path, std::nullopt).exec(query), SQLITE_NOTADB);
    EXPECT_EQ(RawConnection(path, keyB).exec(query), SQLITE_NOTADB);
    EXPECT_EQ(RawConnection(path, keyA).text(query), "plain marker text");
}

// Another device's key, or bytes that are no database: every start would stop on them.
TEST_F(KQDBHandlerFileTest, AFileThatDoesNotOpenIsKeptAsideAndAFreshOneBegun) {
    // The first round meets a sound file keyed for device-a, the second 4096 bytes that were never
    // a database. SQLite gives the same error for both, so the handler treats them alike.
    for (const bool otherKey : {true, false}) {
        SCOPED_TRACE(otherKey ? "another key" : "no database");
        if (otherKey) {
            WriteMarkedFile();
        } else {
            m_dir.write("writable/data.db", std::string(4096, 'x'));
        }
        const std::string before = m_dir.read("writable/data.db");
        DeviceId device("device-b");
        LogCapture log;
        ASSERT_TRUE(DB().Init());
        EXPECT_TRUE(
            log.contains("data.db does not open (file is encrypted or is not a database)", 2));
        // The old file is moved aside byte for byte, not deleted, and the new one knows nothing of
        // fb-1.
        EXPECT_EQ(m_dir.read("writable/data.db.unreadable"), before);
        EXPECT_EQ(DB().QueryUserProfileById("fb-1"), "");
        ASSERT_TRUE(DB().UpdateUserProfileById("fb-1", "new"));
        EXPECT_EQ(DB().QueryUserProfileById("fb-1"), "new");
        // The file is closed before it is removed, and the copy set aside goes too, so that the
        // next round starts from an empty folder.
        DB().Close();
        std::filesystem::remove(m_dir.file("writable/data.db"));
        std::filesystem::remove(m_dir.file("writable/data.db.unreadable"));
    }
}

TEST_F(KQDBHandlerFileTest, AFileThatCannotBeSetAsideIsFatal) {
    // Writing a file below these names makes both of them folders with content. SQLite cannot open
    // the first as a database, and it cannot be renamed onto the second, so no way is left to go
    // on.
    m_dir.write("writable/data.db/inside", "x");
    m_dir.write("writable/data.db.unreadable/inside", "x");
    // The death test runs in a fresh process with its own temporary folder.
    EXPECT_DEATH(DB().Init(), "Error: Failed to open sqlite3: .*/data\\.db with error: ");
}

TEST_F(KQDBHandlerFileTest, AGameDataTableOfAnotherLayoutIsFatal) {
    DeviceId device("device-a");
    {
        // Written with the right key, so the file opens and only the extra column X is wrong. The
        // block closes this connection before Init opens the same file.
        RawConnection raw(writable("data.db"), KQPlatformUtil::GetDBPassword());
        ASSERT_EQ(raw.exec("CREATE TABLE GAMEDATA(KEY integer primary key, CONTENT text, X text)"),
                  SQLITE_OK);
    }
    EXPECT_FATAL(DB().Init(), "wrong fieldcount in user select");
}

TEST_F(KQDBHandlerFileTest, WithoutADeviceIdTheFileIsKeyedWithTheInstallationsOwnKey) {
    // A platform whose device id cannot be read.
    struct NoDeviceId : QorPlatformUtilDesktop {
        std::string GetAndroidId() override { return ""; }
    };
    auto previous = QorSDKUtil::getInstance()->SetPlatformUtil(std::make_unique<NoDeviceId>());
    LogCapture log;
    const std::string key = KQPlatformUtil::GetDBPassword();
    EXPECT_TRUE(log.contains("No device identifier for the database key", 2));
    EXPECT_FALSE(key.empty());
    // The substitute key must be the same on each call, or the file could not be opened again
    // after a restart.
    EXPECT_EQ(KQPlatformUtil::GetDBPassword(), key);

    DB().Init();
    ASSERT_TRUE(DB().UpdateUserProfileById("fb-1", "plain marker text"));
    DB().Close();
    const std::string path = writable("data.db");
    EXPECT_EQ(RawConnection(path, std::nullopt).exec("SELECT * FROM USERPROFILE"), SQLITE_NOTADB);
    EXPECT_EQ(RawConnection(path, std::string()).exec("SELECT * FROM USERPROFILE"), SQLITE_NOTADB);
    EXPECT_EQ(RawConnection(path, key).text("SELECT CONTENT FROM USERPROFILE"),
              "plain marker text");
    // Put back by hand, since no DeviceId object guards this platform.
    QorSDKUtil::getInstance()->SetPlatformUtil(std::move(previous));
}

TEST_F(KQDBHandlerTest, CloseReleasesEveryStatementSoTheFileCanBeReopened) {
    // A write, a read and a listing come first, so that Close has used statements to release.
    ASSERT_TRUE(DB().UpdateUserProfileById("fb-1", "x"));
    EXPECT_EQ(DB().QueryUserProfileById("fb-1"), "x");
    EXPECT_EQ(DB().GetUserData(), 1);
    DB().Close();
    // A connection with a statement left alive would not close; the handler logs that.
    LogCapture log;
    DB().Init();
    DB().Close();
    EXPECT_FALSE(log.contains("Failed to close the database"));
    DB().Init();
    EXPECT_EQ(DB().QueryUserProfileById("fb-1"), "x");
}

}  // namespace
