// The progress record over the real encrypted database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQDBDataType.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/UserDataStore.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/DatabaseFixture.h"
#include "support/Runtime/FakeReportedClientErr.h"

namespace {

using testing_support::FakeReportedClientErr;
using testing_support::JsonOf;
using testing_support::LogCapture;

KQDBHandler& DB() {
    return *KQDBHandler::GetInstance();
}

// Binary mode keeps the bytes exactly as they are on disk, so the search for plain text sees the
// real file content.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A second connection holding the write lock, so every write of the handler fails.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &m_db);
        const std::string key = KQPlatformUtil::GetDBPassword();
        // The key has to be set before the first statement touches the file, since an encrypted
        // database cannot be read without it. It is the same password the platform helper supplies
        // for the database.
        sqlite3_key(m_db, key.data(), static_cast<int>(key.size()));
        // The transaction is left open on purpose: the lock lasts as long as this connection. A
        // failed open, a wrong key or a busy database leaves m_locked false, which the test
        // asserts before relying on the lock.
        m_locked = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Closing the connection rolls back the open transaction and so releases the lock. Copying is
    // deleted because two owners would close the same handle twice.
    ~WriteLock() { sqlite3_close(m_db); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool locked() const { return m_locked; }

private:
    sqlite3* m_db = nullptr;
    bool m_locked = false;
};

// The SocialUserId equals the user id of the store in the round trip, and it is also one of the
// texts searched for in the raw file.
constexpr const char* kProgress = R"({
    "curLevelId": 42, "CrystalCount": 130, "CurrentLife": 2, "MaxLifeCount": 7,
    "SocialUserId": "fb-1002003", "introIsShowed": [3, 8],
    "records": {"1": {"bIsOpened": true, "iStar": 3, "iHighScore": 5200, "iFailedTimes": 2}},
    "BoostItems": {"4": {"iCount": 1}}, "BalloonItems": [2, 0, 4, 1, 6],
    "ArchiveVersion": {"device-a": 4}
})";

class KQUserDataDatabaseTest : public testing_support::DatabaseFixture {};

TEST_F(KQUserDataDatabaseTest, TheRecordRoundTripsThroughTheEncryptedFile) {
    UserDataStore store("fb-1002003");
    auto written = KQUserData::Create();
    ASSERT_TRUE(written->Init(&store));
    ASSERT_TRUE(written->InitWithExistJson(&store, JsonOf(kProgress)));
    ASSERT_TRUE(written->Save());
    const Json::Value expected = written->toJSON();
    EXPECT_EQ(expected["curLevelId"], 42);

    // Reopening the database and reading into a new record makes the comparison depend on what
    // reached the file, not on state left in memory.
    DB().Close();
    DB().Init();
    auto read = KQUserData::Create();
    ASSERT_TRUE(read->Init(&store));
    EXPECT_EQ(read->toJSON(), expected);

    const std::string bytes = FileBytes(databasePath());
    EXPECT_EQ(bytes.find("fb-1002003"), std::string::npos) << "the file is enciphered";
    EXPECT_EQ(bytes.find("CrystalCount"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(writable("userdata.dat")));
}

TEST_F(KQUserDataDatabaseTest, AUserWithoutARowStartsWithAFreshRecord) {
    UserDataStore store("fb-new");
    auto record = KQUserData::Create();
    ASSERT_TRUE(record->Init(&store));
    const Json::Value fresh = KQUserData::Create()->toJSON();
    const Json::Value read = record->toJSON();
    for (const char* key : {"curLevelId", "CrystalCount", "CurrentLife", "MaxLifeCount", "items"}) {
        EXPECT_EQ(read[key], fresh[key]) << key;
    }
    // Init alone has to create the row, as nothing else has written for this user.
    EXPECT_EQ(JsonOf(DB().QueryUserProfileById("fb-new")), read) << "written back at once";
}

TEST_F(KQUserDataDatabaseTest, AFailedWriteIsReportedOnceAndRetriedLater) {
    UserDataStore store("fb-1002003");
    auto record = KQUserData::Create();
    ASSERT_TRUE(record->Init(&store));
    auto queue = std::make_shared<FakeReportedClientErr>();
    // The queue saves itself into its record while it reports; that write fails as well.
    queue->setOnReport([] { DB().UpdateData(KQ_DBDATA_CLIENT_ERROR, "{\"errors\" : []}"); });
    // The queue must be in place before the lock is taken, so that the first failed write reaches
    // it.
    DB().SetReportedClientErr(queue);

    {
        WriteLock lock(databasePath());
        ASSERT_TRUE(lock.locked());
        LogCapture log;
        record->SetBuyClampBeforeLevel(true);
        // Two writes fail here, the record's and the one made by the queue while reporting, yet
        // one error is kept: a failure during a report is not reported again.
        EXPECT_EQ(queue->rollbackErrors().size(), 1u);
        EXPECT_TRUE(log.contains("the store refused the record", 2));
    }
    EXPECT_EQ(JsonOf(DB().QueryUserProfileById("fb-1002003"))["BuyClampBeforLevel"], false);

    // The value set under the lock stayed in the record, so a later update writes it without the
    // setter being called again. The successful retry adds no error.
    record->OnDataUpdated();
    EXPECT_EQ(JsonOf(DB().QueryUserProfileById("fb-1002003"))["BuyClampBeforLevel"], true);
    EXPECT_EQ(queue->rollbackErrors().size(), 1u);
}

}  // namespace
