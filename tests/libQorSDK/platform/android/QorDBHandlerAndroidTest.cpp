/*
 * Exercises the enciphered record store on a real file in a temporary directory. Init takes the
 * key, opens or creates the file, makes sure the GAMEDATA table is there and reads the record into
 * memory; GetData answers from that held text, UpdateData writes to the file, and QueryData
 * refreshes the held text. The failure tests show that a refused Init leaves the handler closed
 * and the file as it was.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/FileUtils.h"
#include "libQorSDK/platform/android/QorDBHandlerAndroid.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using qorsdk::QOR_DBDATA_TYPE_DEFAULT;
using qorsdk::QorDBHandlerAndroid;
using testing_support::LogCapture;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

class QorDBHandlerAndroidTest : public ::testing::Test {
protected:
    // Neither Init nor IsDBExist takes a path, so the writable path has to be set before either is
    // used. Each test gets its own directory and starts without a file.
    void SetUp() override { engine::FileUtils::shared().setWritablePath(m_dir.path().string()); }

    std::string path() const { return m_dir.file("data_qorsdk.db"); }

    // Runs SQL on the file with the key, as another program would.
    void Execute(const std::string& key, const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        // The key must be given before the first statement, because that statement already reads
        // or writes enciphered pages.
        ASSERT_EQ(sqlite3_key(db, key.data(), static_cast<int>(key.size())), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    testing_support::TempDir m_dir;
};

TEST_F(QorDBHandlerAndroidTest, AFirstStartCreatesTheFileAndTableAndReadsNoRecord) {
    EXPECT_FALSE(QorDBHandlerAndroid::IsDBExist());
    QorDBHandlerAndroid db;
    LogCapture log;
    ASSERT_TRUE(db.Init(kKey));
    EXPECT_TRUE(QorDBHandlerAndroid::IsDBExist());
    EXPECT_EQ(db.GetData(QOR_DBDATA_TYPE_DEFAULT), "");
    // The exact comparison also proves that no "Read record" line was logged, since the new table
    // is empty.
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Check to create table: GAMEDATA\n", "Result: 0\n"}));
}

TEST_F(QorDBHandlerAndroidTest, ARecordSurvivesAReopenInAnEncipheredFile) {
    {
        // The inner block destroys this handler before the raw file is examined and opened a
        // second time.
        QorDBHandlerAndroid db;
        ASSERT_TRUE(db.Init(kKey));
        ASSERT_TRUE(db.UpdateData(QOR_DBDATA_TYPE_DEFAULT, "{\"receipt\":\"first\"}"));
        ASSERT_TRUE(db.UpdateData(QOR_DBDATA_TYPE_DEFAULT, "{\"receipt\":\"second\"}"));
        // The held text changes only when the record is read again.
        EXPECT_EQ(db.GetData(QOR_DBDATA_TYPE_DEFAULT), "");
        EXPECT_TRUE(db.QueryData(QOR_DBDATA_TYPE_DEFAULT));
        EXPECT_EQ(db.GetData(QOR_DBDATA_TYPE_DEFAULT), "{\"receipt\":\"second\"}");
    }
    const std::string bytes = m_dir.read("data_qorsdk.db");
    // A plain SQLite file begins with this text. Its absence, and that of "receipt", shows that
    // both the header and the record are enciphered.
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes.find("receipt"), std::string::npos);

    QorDBHandlerAndroid reopened;
    LogCapture log;
    ASSERT_TRUE(reopened.Init(kKey));
    EXPECT_EQ(reopened.GetData(QOR_DBDATA_TYPE_DEFAULT), "{\"receipt\":\"second\"}");
    EXPECT_TRUE(log.contains("Read record 0 from DB:\r\n{\"receipt\":\"second\"}\r\n"));
}

TEST_F(QorDBHandlerAndroidTest, UnusableKeysAndFilesAreRefusedWithALogLineAndTheFileKept) {
    {
        QorDBHandlerAndroid db;
        ASSERT_TRUE(db.Init(kKey));
        ASSERT_TRUE(db.UpdateData(QOR_DBDATA_TYPE_DEFAULT, "kept"));
    }
    struct Case {
        const char* key;
        const char* logged;
    };
    // The two keys fail at different steps. The empty one is refused outright, while a wrong one
    // is noticed only when the table is created, the first time the file's pages are needed.
    const Case cases[] = {
        {"", "QorDBHandler::Init, refused an empty key for data_qorsdk.db"},
        {"another device's key",
         "QorDBHandler::CreateTableIfNeeded: Cannot create the table \"GAMEDATA\"."},
    };
    for (const Case& c : cases) {
        QorDBHandlerAndroid db;
        LogCapture log;
        EXPECT_FALSE(db.Init(c.key)) << c.key;
        EXPECT_TRUE(log.contains(c.logged, 2)) << c.key;
        EXPECT_FALSE(db.UpdateData(QOR_DBDATA_TYPE_DEFAULT, "lost"));
        EXPECT_TRUE(log.contains("Failed to update user data: the database is not open", 2));
    }
    // Opening with the right key afterwards shows that neither failed attempt replaced or emptied
    // the file.
    QorDBHandlerAndroid db;
    ASSERT_TRUE(db.Init(kKey));
    EXPECT_EQ(db.GetData(QOR_DBDATA_TYPE_DEFAULT), "kept");
}

// A GAMEDATA of another layout (a file written by something else) is refused, not read.
TEST_F(QorDBHandlerAndroidTest, ATableOfAnotherLayoutIsRefused) {
    // KEY and CONTENT are present under their usual names, so the extra column alone must cause
    // the refusal. Row 0 holds 'a', so an empty GetData below proves it was not read.
    Execute(kKey,
            "CREATE TABLE GAMEDATA(KEY integer primary key, CONTENT text, EXTRA text);"
            "INSERT INTO GAMEDATA VALUES (0, 'a', 'b');");
    QorDBHandlerAndroid db;
    LogCapture log;
    EXPECT_FALSE(db.Init(kKey));
    EXPECT_TRUE(
        log.contains("the table GAMEDATA of " + path() + " is not (KEY, CONTENT); refused", 2));
    EXPECT_EQ(db.GetData(QOR_DBDATA_TYPE_DEFAULT), "");
}

}  // namespace
