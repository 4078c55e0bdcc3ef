/*
 * Drives the game data update check against a fake network and a package installed in a temporary
 * writable folder. KQGetGameDataFromServer sends one configuration request; the tests answer it by
 * calling the recorded completion, which may lead to a recorded download request. Completing that
 * request in turn makes the code compare the file's MD5 with the offered hash and store package
 * and description under names ending in .down. The network therefore moves only when a test says
 * so, and each stage can be inspected before the next.
 */
#include "Classes/MatchKernel/Data/KQGameDataDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Data/KQZipFileMan.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/DataPackageFixture.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;

class KQGameDataDownloadTest : public testing_support::DataPackageFixture {
protected:
    void SetUp() override {
        DataPackageFixture::SetUp();
        // The local side of the comparisons: version 5, with its hash kept for the case that
        // offers the same package content again.
        m_strLocalHash = installPackage({{"tables/a.json", "{}"}}, 5);
        KQZIPFileMgr::GetInstance();
        KQGameNetwork::SetBackend(m_network);
    }
    void TearDown() override {
        // The backend is set through a static call, so it is reset here; otherwise this test's
        // fake would still be in place after the fixture is gone.
        KQGameNetwork::SetBackend(nullptr);
        DataPackageFixture::TearDown();
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(writable(name)); }

    // Starts the check and answers the configuration request with the description.
    void offer(const Json::Value& reply, bool ok = true) {
        // The count must be exactly one, so a test that calls this in a loop has to clear
        // configRequests before each pass. A failed ASSERT leaves only this helper, not the
        // calling test.
        KQGetGameDataFromServer();
        ASSERT_EQ(m_network->configRequests.size(), 1u);
        EXPECT_EQ(StyledJsonText(m_network->configRequests[0].payload),
                  StyledJsonText(JsonOf(R"({"platform": "android"})")));
        m_network->configRequests[0].completion(ok, reply);
    }

    // Offers the bytes as a newer package and answers its download.
    void download(const std::string& bytes, const std::string& hash) {
        // The reply is kept in a member because the stored description is later compared with it.
        // Version 6 beats the local 5, and a minimum source version of 267 is still accepted,
        // while 268 is refused in the table of cases below.
        m_reply = JsonOf(description(hash, 6, "com.other", 267));
        offer(m_reply);
        ASSERT_EQ(m_network->downloads.size(), 1u);
        const FakeGameNetwork::DownloadRequest& request = m_network->downloads[0];
        // The file has to be on disk before the completion runs, since the completion receives
        // only its path and reads the bytes from there.
        m_dir.write("writable/" + request.fileName, bytes);
        request.completion(true, writable(request.fileName), request.userData);
    }

    std::shared_ptr<FakeGameNetwork> m_network = std::make_shared<FakeGameNetwork>();
    std::string m_strLocalHash;
    Json::Value m_reply;
};

TEST_F(KQGameDataDownloadTest, ANewerCompatiblePackageIsDownloadedAgainEvenWhenPresent) {
    LogCapture capture;
    offer(JsonOf(description("0123", 6, "com.other", 267)));
    ASSERT_EQ(m_network->downloads.size(), 1u);
    const FakeGameNetwork::DownloadRequest& request = m_network->downloads[0];
    EXPECT_EQ(request.url, "http://127.0.0.1/game_data.zip");
    EXPECT_EQ(request.fileName, "game_data.zip.down.tmp");
    EXPECT_EQ(request.userData, "");
    // The force flag is what asks for a fresh download even if a file of that name is already
    // there.
    EXPECT_TRUE(request.force);
    // The whole list is compared, so an additional line or another order fails the test as well.
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "Loaded local config file version is: 5, downloaded config file version is: 6",
                  "Upgrade table file: http://127.0.0.1/game_data.zip, local version: 5, remote "
                  "version: 6 ppp"}));
}

TEST_F(KQGameDataDownloadTest, OnlyANewerCompatiblePackageWithAnotherHashIsTaken) {
    const struct {
        const char* name;
        bool sameHash;
        int version;
        int minSourceVersion;
    } cases[] = {
        {"needs a newer game", false, 6, 268},
        {"same version", false, 5, 0},
        {"older version", false, 4, 0},
        {"same hash", true, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_network->configRequests.clear();
        LogCapture capture;
        offer(JsonOf(
            description(c.sameHash ? m_strLocalHash : "0123", c.version, "", c.minSourceVersion)));
        EXPECT_TRUE(m_network->downloads.empty());
        EXPECT_TRUE(
            capture.contains("Loaded local config file version is: 5, downloaded config "
                             "file version is: " +
                             std::to_string(c.version)));
        // The version line is logged for refused offers too, so the absence of the upgrade line is
        // what separates a refusal from an accepted package.
        EXPECT_FALSE(capture.contains("Upgrade table file"));
    }
}

TEST_F(KQGameDataDownloadTest, AFailedRequestOrAReplyThatIsNoDescriptionEndsTheCheck) {
    // The description itself would be accepted (version 6, another hash, no source limit), so only
    // the failure flag can stop the download.
    offer(JsonOf(description("0123", 6, "", 0)), false);
    EXPECT_TRUE(m_network->downloads.empty());
    // An array, a plain text and an object lacking the other members. The last has version 9,
    // above the local 5, yet the check ends before the versions are logged.
    for (const char* reply : {"[]", R"("text")", R"({"version": 9})"}) {
        SCOPED_TRACE(reply);
        m_network->configRequests.clear();
        LogCapture capture;
        offer(JsonOf(reply));
        EXPECT_TRUE(m_network->downloads.empty());
        EXPECT_FALSE(capture.contains("Loaded local config file version"));
    }
}

TEST_F(KQGameDataDownloadTest, WithoutALocalDescriptionNothingIsDownloaded) {
    // With no local description there is no version 5 to compare with, so even a package that is
    // otherwise acceptable is left alone.
    std::filesystem::remove(writable("game_data.json"));
    LogCapture capture;
    offer(JsonOf(description("0123", 6, "", 0)));
    EXPECT_TRUE(m_network->downloads.empty());
    EXPECT_TRUE(capture.contains("Load file " + writable("game_data.json") + " failed!"));
}

TEST_F(KQGameDataDownloadTest, AMatchingDownloadIsStoredBesideTheActivePackage) {
    const std::string bytes = packageBytes({{"tables/a.json", "{\"new\": 1}"}});
    download(bytes, QorCrypto::CalcMD5(bytes));
    EXPECT_EQ(m_dir.read("writable/game_data.zip.down"), bytes);
    // What is stored is the server's reply in styled form, so the description beside the package
    // carries the hash and version that belong to it.
    EXPECT_EQ(m_dir.read("writable/game_data.json.down"), StyledJsonText(m_reply));
    EXPECT_FALSE(exists("game_data.zip.down.tmp"));
}

TEST_F(KQGameDataDownloadTest, ADownloadWithAnotherDigestIsNotStored) {
    const std::string bytes = packageBytes({{"tables/a.json", "{\"new\": 1}"}});
    LogCapture capture;
    // The offered hash is that of the same bytes plus one character, so the download succeeds and
    // only the digest comparison fails.
    download(bytes, QorCrypto::CalcMD5(bytes + "x"));
    EXPECT_TRUE(capture.contains("Md5 not match!"));
    EXPECT_FALSE(exists("game_data.zip.down"));
    EXPECT_FALSE(exists("game_data.json.down"));
}

TEST_F(KQGameDataDownloadTest, AFailedOrUnreadableDownloadStoresNothing) {
    // The first pass reports failure. The second reports success but names none.tmp, which was
    // never written, so the read fails instead.
    for (const bool succeeded : {false, true}) {
        SCOPED_TRACE(succeeded ? "no file where the download says" : "failed");
        m_network->configRequests.clear();
        m_network->downloads.clear();
        offer(JsonOf(description("0123", 6, "", 0)));
        ASSERT_EQ(m_network->downloads.size(), 1u);
        // Capturing starts after the offer, so the line found below comes from the download's
        // completion and not from the version check.
        LogCapture capture;
        m_network->downloads[0].completion(succeeded, m_dir.file("writable/none.tmp"), "");
        EXPECT_TRUE(capture.contains("KQGetGameDataFromServer", 2));
        EXPECT_FALSE(exists("game_data.zip.down"));
        EXPECT_FALSE(exists("game_data.json.down"));
    }
}

}  // namespace
