#include "Classes/MatchKernel/Economy/Stores/KQWeekendSaleLogicImpl.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Session/KQTalkingDataTracking.h"
#include "support/Economy/FakeRewardLogic.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeRewardLogic;

// The fixed time zone of these tests: nine hours east of UTC.
constexpr int32_t kOffset = 9 * 3600;

// The Unix time of a local "YYYY-MM-DD HH:MM:SS" in the fixed time zone.
int64_t Local(const char* text) {
    std::tm broken{};
    EXPECT_NE(strptime(text, "%Y-%m-%d %H:%M:%S", &broken), nullptr) << text;
    return static_cast<int64_t>(timegm(&broken)) - kOffset;
}

class KQWeekendSaleLogicImplTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        clock.SetLocalOffsetSeconds(kOffset);
        for (int i = 1; i <= 8; ++i) {
            CRYSTAL_STORE_ENTRY entry("pack_" + std::to_string(i));
            entry.m_iCrystalNum = i * 10;
            crystalStoreLogic.entries.push_back(entry);
        }
    }

    void at(const char* localTime) { clock.SetWallSeconds(Local(localTime)); }

    std::vector<int32_t> days;
    std::vector<std::string> purchases;
    std::shared_ptr<FakeRewardLogic> rewards = std::make_shared<FakeRewardLogic>();
    KQWeekendSaleLogicImpl sale{{[this] { return days; }, rewards,
                                 [this] { return clock.WallSeconds(); },
                                 [this](const std::string& id) { purchases.push_back(id); }}};
};

// The sale runs on the configured local weekdays until midnight after the last of them.
TEST_F(KQWeekendSaleLogicImplTest, TheSaleEndsAtMidnightAfterTheLastConfiguredDay) {
    struct Case {
        std::vector<int32_t> days;
        const char* now;
        const char* end;  // null: not a sale day
    };
    for (const Case& c : {
             // Saturday, days Friday to Sunday: to Monday (d = -6, 1 + 7 - 6 = 2 days).
             Case{{5, 6, 0}, "2023-11-18 10:00:00", "2023-11-20 00:00:00"},
             Case{{5, 6}, "2023-11-17 23:59:59", "2023-11-19 00:00:00"},
             Case{{5, 6}, "2023-11-18 00:00:00", "2023-11-19 00:00:00"},
             // Local Saturday 08:00 is still Friday in UTC: the local day counts.
             Case{{6}, "2023-11-18 08:00:00", "2023-11-19 00:00:00"},
             Case{{5, 6}, "2023-11-19 12:00:00", nullptr},
             Case{{}, "2023-11-18 12:00:00", nullptr},
             // The server's days are outside input: a last day that is no weekday is no sale.
             Case{{6, 9}, "2023-11-18 12:00:00", nullptr},
             Case{{6, -1}, "2023-11-18 12:00:00", nullptr},
         }) {
        SCOPED_TRACE(c.now);
        sale.InitWhenUserLogin();
        days = c.days;
        at(c.now);

        EXPECT_EQ(sale.CheckDateCondition(), c.end != nullptr);
        EXPECT_EQ(sale.IsWeekendSaleEffective(), c.end != nullptr);
        if (c.end) {
            EXPECT_EQ(sale.GetCoolDownTime(), Local(c.end) - clock.WallSeconds());
        } else {
            EXPECT_EQ(sale.GetCoolDownTime(), -1);
        }
    }
}

// The end is fixed by the first check on a sale day and kept until the next login, whatever
// the configuration says meanwhile.
TEST_F(KQWeekendSaleLogicImplTest, TheEndStaysFixedUntilTheNextLogin) {
    days = {5, 6};
    at("2023-11-17 20:00:00");
    ASSERT_TRUE(sale.IsWeekendSaleEffective());
    days = {5, 6, 0};
    at("2023-11-18 20:00:00");
    EXPECT_EQ(sale.GetCoolDownTime(), 4 * 3600);

    // At the end second the sale still runs but is no longer offered.
    at("2023-11-19 00:00:00");
    EXPECT_TRUE(sale.IsWeekendSaleEffective());
    EXPECT_FALSE(sale.TryTriggerWeekendSale());
    EXPECT_EQ(sale.GetCoolDownTime(), 0);
    at("2023-11-19 00:00:01");
    EXPECT_FALSE(sale.IsWeekendSaleEffective());
    EXPECT_EQ(sale.GetCoolDownTime(), -1);

    sale.InitWhenUserLogin();
    EXPECT_TRUE(sale.IsWeekendSaleEffective());
    EXPECT_EQ(sale.GetCoolDownTime(), Local("2023-11-20 00:00:00") - clock.WallSeconds());
}

TEST_F(KQWeekendSaleLogicImplTest, NoHeartModeHoldsTheSaleBack) {
    days = {6};
    at("2023-11-18 12:00:00");
    load(R"("NoHeartMode": {"m_iBeginTime": )" + std::to_string(clock.WallSeconds()) +
         R"(, "m_iExistTime": 3600})");

    EXPECT_TRUE(sale.CheckDateCondition());
    EXPECT_FALSE(sale.CheckPrecondition());
    EXPECT_FALSE(sale.IsWeekendSaleEffective());
    EXPECT_FALSE(sale.TryTriggerWeekendSale());
    EXPECT_FALSE(sale.Purchase());

    clock.Advance(3601);
    EXPECT_TRUE(sale.TryTriggerWeekendSale());
}

// The purchase marks the sale as being bought, buys the store's eighth entry and marks the
// analytics' purchase place; its completion grants reward 24.
TEST_F(KQWeekendSaleLogicImplTest, ThePurchaseBuysTheEighthEntryAndTheRewardIs24) {
    days = {6};
    at("2023-11-18 12:00:00");

    EXPECT_EQ(sale.GetCrystalStoreEntry()->m_strProductId, "pack_8");
    EXPECT_TRUE(sale.Purchase());
    EXPECT_TRUE(record->IsWeekendSalePurchase());
    EXPECT_EQ(purchases, std::vector<std::string>{"pack_8"});
    EXPECT_EQ(KQTalkingDataTracking::GetInstance()->GetPurchasePlace(), 4);
    sale.ExecutePurchaseReward();
    EXPECT_EQ(*rewards->journal, CallJournal{"KQRewardLogic::ExecuteReward 24"});
}

TEST_F(KQWeekendSaleLogicImplTest, NoPurchaseWithoutTheSaleOrItsEntry) {
    days = {6};
    at("2023-11-17 12:00:00");
    EXPECT_FALSE(sale.Purchase());

    at("2023-11-18 12:00:00");
    crystalStoreLogic.entries.resize(7);
    EXPECT_EQ(sale.GetCrystalStoreEntry(), nullptr);
    EXPECT_FALSE(sale.Purchase());

    EXPECT_FALSE(record->IsWeekendSalePurchase());
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(KQTalkingDataTracking::GetInstance()->GetPurchasePlace(), 0);
}

TEST_F(KQWeekendSaleLogicImplTest, TheAutoShowFlagIsClearedAtLogin) {
    EXPECT_FALSE(sale.CanAutoShowAfterNoHeart());
    sale.SetCanAutoShowAfterNoHeart(true);
    EXPECT_TRUE(sale.CanAutoShowAfterNoHeart());
    sale.InitWhenUserLogin();
    EXPECT_FALSE(sale.CanAutoShowAfterNoHeart());
    EXPECT_EQ(KQWeekendSaleLogicImpl::GetWeekendSaleShowDuration(), 10800);
}

}  // namespace
