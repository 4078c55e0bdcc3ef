/*
 * Checks how a list of reward rows turns into mail requests that a player sends to himself.
 * SendMeRewardByMail takes pointers to the rows and posts to "message/add" on the fake network,
 * and Messages unpacks those requests in order and checks their addressing on the way. Hearts are
 * split into single messages up to a cap, while other rewards travel as one message with a count.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LocalizationFixture.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;

REWARD_TABLE_ENTRY Row(const char* target, int count, const char* targetName = "") {
    REWARD_TABLE_ENTRY row;
    // The row is filled through its own Parse, so the tests depend on the same JSON keys as a
    // reward table does.
    Json::Value value(Json::objectValue);
    value["target"] = target;
    value["target_name"] = targetName;
    value["target_count"] = count;
    row.Parse(value);
    return row;
}

// The mail's text is translated: the package holds the player's language.
class KQGameNetworkRewardMailTest : public testing_support::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        installPackage({{"tables/locale/english.json",
                         testing_support::KeyValueText({{"Daily invite rewards", "Gifts"}})}});
        KQGameNetwork::SetBackend(network);
    }
    void TearDown() override { KQGameNetwork::SetBackend(nullptr); }

    // The mailed messages, in order.
    std::vector<Json::Value> Messages() const {
        std::vector<Json::Value> messages;
        for (const auto& request : network->requestsTo("message/add")) {
            EXPECT_EQ(request.payload["user_facebook_id"], "fb9");
            EXPECT_EQ(request.payload["to_user_ids"], JsonOf(R"(["fb9"])"));
            // The message is JSON text inside the JSON payload, so it needs a second parse before
            // its members can be compared.
            const std::string text = request.payload["message"].asString();
            // One compact line each.
            EXPECT_EQ(text, CompactJsonLine(JsonOf(text)));
            messages.push_back(JsonOf(text));
        }
        return messages;
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
};

TEST_F(KQGameNetworkRewardMailTest, EachRewardIsOneMessageAndEachHeartItsOwn) {
    const REWARD_TABLE_ENTRY hearts = Row("user_life", 3);
    const REWARD_TABLE_ENTRY item = Row("user_item", 2, "line_eliminate");
    const REWARD_TABLE_ENTRY crystals = Row("user_crystal", 50);
    const REWARD_TABLE_ENTRY other = Row("user_frame", 4);

    KQGameNetwork::SendMeRewardByMail({&hearts, &item, &crystals, &other}, "fb9");

    const std::vector<Json::Value> messages = Messages();
    // 3 hearts, 1 item, 1 crystal and 1 other message make 6. ASSERT stops the test here if the
    // count is off, before the indexes below run past the end.
    ASSERT_EQ(messages.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i]["type"], "reward heart");
        EXPECT_EQ(messages[i]["num"], 1);
        EXPECT_EQ(messages[i]["custom_message"], "Gifts");
    }
    EXPECT_EQ(messages[3]["type"], "reward item");
    // The target name "line_eliminate" is sent as the number of the item, not as text.
    EXPECT_EQ(messages[3]["itemid"], static_cast<int>(KQITEM_ERASE_ROW));
    EXPECT_EQ(messages[3]["num"], 2);
    EXPECT_EQ(messages[4]["type"], "reward crystal");
    EXPECT_EQ(messages[4]["num"], 50);
    // A target that is not a heart, item or crystal is still mailed with its count, but without a
    // type.
    EXPECT_FALSE(messages[5].isMember("type"));
    EXPECT_EQ(messages[5]["num"], 4);
}

TEST_F(KQGameNetworkRewardMailTest, NothingIsMailedWithoutRowsOrAUser) {
    const REWARD_TABLE_ENTRY crystals = Row("user_crystal", 50);
    KQGameNetwork::SendMeRewardByMail({}, "fb9");
    KQGameNetwork::SendMeRewardByMail({&crystals}, "");
    // Looks at the list of requests itself rather than at one address, so a request to another
    // address would fail the test too.
    EXPECT_TRUE(network->otherRequests.empty());
}

TEST_F(KQGameNetworkRewardMailTest, AnAdjustedHeartCountIsCapped) {
    const REWARD_TABLE_ENTRY hearts = Row("user_life", 1000000);
    LogCapture log;

    KQGameNetwork::SendMeRewardByMail({&hearts}, "fb9");

    // One request per heart would mean a million of them; the cap stops at 100, and the log keeps
    // both figures.
    EXPECT_EQ(network->requestsTo("message/add").size(), 100u);
    EXPECT_TRUE(log.contains("SendMeRewardByMail, 1000000 hearts mailed as 100", 2));
}

}  // namespace
