/*
 * Checks how the carrier payment channels translate between a product's sku and the carrier's own
 * pay code, and how they list their products. Every test builds its channel through Make from the
 * same two crystal rows and one merchandise row, so the expected strings can be read straight off
 * those rows. The lookups run both ways, over crystals and merchandise, and an unmatched one gives
 * an empty string. The last test also fixes the log lines, in order, that the listing and the
 * reverse lookup write.
 */
#include "Classes/MatchKernel/Economy/Stores/QorPaymentChannelInfoChineseBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Economy/Stores/QorPaymentChannelInfoChinaCarriers.h"
#include "support/Economy/CarrierRows.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// The identifiers carry a two-letter prefix that is gone from the results: "MMcrystal_1" is
// expected back as "crystal_1" and "UNuni1" as "uni1".
QorPaymentChannelInfoChineseBase::CrystalRows CrystalRows() {
    QorPaymentChannelInfoChineseBase::CrystalRows rows;
    for (const char* text : {
             R"({"price": "$0.99", "productIdentifier": "MMcrystal_1",
                 "mm_productIdentifier": "MMmm1", "he_productIdentifier": "HEhe1",
                 "telecom_productIdentifier": "TEtele1", "unicom_productIdentifier": "UNuni1"})",
             // No unicom identifier.
             R"({"price": "$4.99", "productIdentifier": "MMcrystal_2",
                 "mm_productIdentifier": "MMmm2", "he_productIdentifier": "HEhe2",
                 "telecom_productIdentifier": "TEtele2"})",
         }) {
        rows.push_back(testing_support::CarrierCrystalRow(text));
    }
    return rows;
}

QorPaymentChannelInfoChineseBase::MerchandiseRows MerchandiseRows() {
    QorPaymentChannelInfoChineseBase::MerchandiseRows rows;
    rows.push_back(testing_support::CarrierMerchandiseRow(R"({
        "productIdentifier": "MMfive_moves", "mm_productIdentifier": "MMmm9",
        "he_productIdentifier": "HEhe9", "telecom_productIdentifier": "TEtele9",
        "unicom_productIdentifier": "UNuni9"})"));
    return rows;
}

// Hands the channel back as a pointer to the base, so one table of cases can hold the different
// carriers and the calls go through the shared interface.
template <typename Channel>
std::unique_ptr<QorPaymentChannelInfoChineseBase> Make() {
    return std::make_unique<Channel>(CrystalRows(), MerchandiseRows());
}

TEST(QorPaymentChannelInfoChineseBaseTest, EachChannelTranslatesItsOwnPayCodes) {
    struct Case {
        std::unique_ptr<QorPaymentChannelInfoChineseBase> channel;
        const char* crystalCode;
        const char* merchandiseCode;
    };
    Case cases[] = {
        {Make<QorPaymentChannelInfoChinaMobile>(), "mm1", "mm9"},
        {Make<QorPaymentChannelInfoChinaMobileHeGame>(), "he1", "he9"},
        {Make<QorPaymentChannelInfoChinaTele>(), "tele1", "tele9"},
        {Make<QorPaymentChannelInfoChinaUnicom>(), "uni1", "uni9"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.crystalCode);
        // Crystal and merchandise skus go through the same call, so one lookup has to cover both
        // tables.
        EXPECT_EQ(c.channel->GetPayCodeFromSku("crystal_1"), c.crystalCode);
        EXPECT_EQ(c.channel->GetPayCodeFromSku("five_moves"), c.merchandiseCode);
        EXPECT_EQ(c.channel->GetPayCodeFromSku("unknown"), "");
        EXPECT_EQ(c.channel->GetSkuFromPayCode(c.crystalCode), "crystal_1");
        EXPECT_EQ(c.channel->GetSkuFromPayCode(c.merchandiseCode), "five_moves");
        EXPECT_EQ(c.channel->GetSkuFromPayCode("unknown"), "");
    }
}

TEST(QorPaymentChannelInfoChineseBaseTest, AnEmptyCodeMatchesNoRowWithoutOne) {
    // The second crystal row has no unicom identifier, the base channel none at all.
    EXPECT_EQ(Make<QorPaymentChannelInfoChinaUnicom>()->GetSkuFromPayCode(""), "");
    // Matching "" against an absent identifier would wrongly answer "crystal_1" here, the first
    // row of a channel whose codes are all empty.
    EXPECT_EQ(Make<QorPaymentChannelInfoChineseBase>()->GetSkuFromPayCode(""), "");
    EXPECT_EQ(Make<QorPaymentChannelInfoChineseBase>()->GetPayCodeFromSku("crystal_1"), "");
    EXPECT_EQ(Make<QorPaymentChannelInfoChinaUnicom>()->GetPayCodeFromSku("crystal_2"), "");
}

TEST(QorPaymentChannelInfoChineseBaseTest, ProductsAreTheCrystalRowsInOrderAndTheStepsAreLogged) {
    const auto channel = Make<QorPaymentChannelInfoChinaMobile>();
    // Started after the channel is built, so nothing logged by its construction enters the exact
    // comparison below.
    LogCapture log;
    const std::vector<QorPaymentSkuData> products = channel->GetProductsInfo();
    // Two, although the channel also received a merchandise row: merchandise is not part of this
    // list.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].m_strSku, "crystal_1");
    EXPECT_EQ(products[0].m_strPrice, "$0.99");
    EXPECT_EQ(products[1].m_strSku, "crystal_2");
    EXPECT_EQ(products[1].m_strThird, "");
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "QorPaymentChannelInfoChineseBase::GetProductsInfo() Begin",
                  "QorPaymentChannelInfoChineseBase::GetProductsInfo() add package: crystal_1",
                  "QorPaymentChannelInfoChineseBase::GetProductsInfo() add package: crystal_2",
                  "QorPaymentChannelInfoChineseBase::GetProductsInfo() End"}));

    log.clear();
    // "mm9" belongs to the merchandise row, so the search gets past the crystals and logs its
    // merchandise steps. The log is cleared first because texts() is compared as a whole.
    channel->GetSkuFromPayCode("mm9");
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "QorPaymentChannelInfoChineseBase::GetSkuFromPayCodeImplementation() Begin",
                  "QorPaymentChannelInfoChineseBase::GetSkuFromPayCodeImplementation() begin "
                  "search merchandis",
                  "QorPaymentChannelInfoChineseBase::GetSkuFromPayCodeImplementation() end "
                  "search merchandis",
                  "QorPaymentChannelInfoChineseBase::GetSkuFromPayCodeImplementation() end"}));
}

}  // namespace
