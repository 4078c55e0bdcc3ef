#include "Classes/Support/KQPebbleLuaHelper.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include "support/FakeClock.h"

namespace testing_support {
namespace {

class KQPebbleLuaHelperTest : public ::testing::Test {
protected:
    // The fed inputs as "script input" texts.
    static std::vector<std::string> fed() {
        std::vector<std::string> texts;
        for (const KQPebbleLuaHelper::FedInput& input : KQPebbleLuaHelper::GetFedInputs()) {
            Json::StreamWriterBuilder builder;
            builder["indentation"] = "";
            texts.push_back(input.script + " " + Json::writeString(builder, input.input));
        }
        return texts;
    }

    FakeClock clock;
};

TEST_F(KQPebbleLuaHelperTest, TheMovesPriceFeedsThePurchaseNumberAndKeepsTheBasePrice) {
    EXPECT_EQ(KQPebbleLuaHelper::GetPlus5MovesPrice(9, 2), 9);
    EXPECT_EQ(fed(), std::vector<std::string>{R"(move_price {"pay_count":2})"});
}

TEST_F(KQPebbleLuaHelperTest, ALevelWithoutPurchaseReportsNoPayOncePerMinute) {
    KQPebbleLuaHelper::LogGameStart();
    KQPebbleLuaHelper::LogGameEnd();
    clock.Advance(59);
    KQPebbleLuaHelper::LogGameStart();
    KQPebbleLuaHelper::LogGameEnd();
    EXPECT_EQ(fed(), std::vector<std::string>{R"(in_level {"pay":false})"});

    clock.Advance(1);
    KQPebbleLuaHelper::LogGameStart();
    KQPebbleLuaHelper::LogGameEnd();
    EXPECT_EQ(fed().size(), 2u);
}

TEST_F(KQPebbleLuaHelperTest, APurchaseDuringTheLevelSilencesItsEnd) {
    KQPebbleLuaHelper::LogGameStart();
    KQPebbleLuaHelper::PriceAdapterLog(0, true);
    KQPebbleLuaHelper::LogGameEnd();
    EXPECT_EQ(fed(), std::vector<std::string>{R"(in_level {"pay":true})"});

    // The next level starts without a purchase.
    KQPebbleLuaHelper::LogGameStart();
    KQPebbleLuaHelper::LogGameEnd();
    EXPECT_EQ(fed().back(), R"(in_level {"pay":false})");
}

}  // namespace
}  // namespace testing_support
