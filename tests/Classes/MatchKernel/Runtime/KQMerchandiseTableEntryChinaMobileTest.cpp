/*
 * Parses merchandise rows from JSON and checks that the pay codes come out without their
 * two-letter channel prefix, so "MM300002" reads as "300002". A row that lacks these members still
 * parses, with empty codes and a cash price of 0.
 */
#include "Classes/MatchKernel/Runtime/KQMerchandiseTableEntryChinaMobile.h"

#include <gtest/gtest.h>

#include "support/JsonOf.h"

namespace {

using testing_support::JsonOf;

TEST(KQMerchandiseTableEntryChinaMobileTest, ReadsEveryChannelPayCode) {
    const auto row = KQMerchandiseTableEntryParserChinaMobile().ParseMerchandiseEntry(JsonOf(R"({
        "productIdentifier": "MMfive_moves", "mm_productIdentifier": "MM300002",
        "he_productIdentifier": "HE400002", "telecom_productIdentifier": "TE5",
        "unicom_productIdentifier": "UN600002", "cash_price": 2})"));
    // The general code is cut the same way: "MMfive_moves" loses its first two letters and keeps
    // the rest, underscore included.
    EXPECT_EQ(row->getPayCode(), "five_moves");
    EXPECT_EQ(row->getMMPayCode(), "300002");
    EXPECT_EQ(row->getHYXPayCode(), "400002");
    // The cut does not depend on the length of the code: "TE5" leaves the single digit "5".
    EXPECT_EQ(row->getTelePayCode(), "5");
    EXPECT_EQ(row->getUniPayCode(), "600002");
    EXPECT_EQ(row->GetCashPrice(), 2);

    // A row without pay codes reads them all as empty.
    const auto plain = KQMerchandiseTableEntryParserChinaMobile().ParseMerchandiseEntry(
        JsonOf(R"({"name": "life"})"));
    EXPECT_EQ(plain->getPayCode(), "");
    EXPECT_EQ(plain->getMMPayCode(), "");
    EXPECT_EQ(plain->GetCashPrice(), 0);
}

}  // namespace
