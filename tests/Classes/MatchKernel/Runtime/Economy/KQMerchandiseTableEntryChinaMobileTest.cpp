/*
 * Checks the carrier form of a merchandise row: the plain members are read along with a pay code
 * for each channel, codes lose their two-character prefix, and the row can be written and read
 * again without changing.
 */
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTableEntryChinaMobile.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/Data/JsonOf.h"
#include "support/Economy/CarrierRows.h"
#include "support/LogCapture.h"

namespace {

using testing_support::CarrierMerchandiseRow;
using testing_support::JsonOf;
using testing_support::LogCapture;

TEST(KQMerchandiseTableEntryChinaMobileTest, ReadsThePlainRowAndEveryChannelPayCode) {
    const auto row = CarrierMerchandiseRow(R"({
        "merchandise_id": 1, "name": "five_moves", "price_type": "cash", "price_number": 9,
        "productIdentifier": "MMfive_moves", "mm_productIdentifier": "MM300002",
        "he_productIdentifier": "HE400002", "telecom_productIdentifier": "TE5",
        "unicom_productIdentifier": "UN600002", "cash_price": 2})");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_strName, "five_moves");
    EXPECT_EQ(row->m_iPriceNumber, 9);
    EXPECT_EQ(row->getPayCode(), "five_moves");
    EXPECT_EQ(row->getMMPayCode(), "300002");
    EXPECT_EQ(row->getHYXPayCode(), "400002");
    // TE5 has a single character after its prefix, and that is all that remains.
    EXPECT_EQ(row->getTelePayCode(), "5");
    EXPECT_EQ(row->getUniPayCode(), "600002");
    EXPECT_EQ(row->GetCashPrice(), 2);
    // Through the base, as the table holds it.
    EXPECT_EQ(static_cast<const MERCHANDISE_TABLE_ENTRY&>(*row).GetCashPrice(), 2);

    // Written back with the carrier prefix, read again to the same row.
    const Json::Value written = row->toJSON();
    EXPECT_EQ(written["productIdentifier"].asString(), "MMfive_moves");
    // HE is written back as MM. Reading the row again gives the same codes because the prefix is
    // dropped without regard to its letters.
    EXPECT_EQ(written["he_productIdentifier"].asString(), "MM400002");
    const auto again = CarrierMerchandiseRow(written.toStyledString().c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->toJSON(), written);
}

TEST(KQMerchandiseTableEntryChinaMobileTest, ARowWithoutPayCodesReadsThemEmpty) {
    const auto plain = CarrierMerchandiseRow(R"({"name": "life"})");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getPayCode(), "");
    EXPECT_EQ(plain->getMMPayCode(), "");
    EXPECT_EQ(plain->GetCashPrice(), 0);
    // A missing code is written as empty text, not as a prefix alone, so it also reads back as
    // empty.
    EXPECT_EQ(plain->toJSON()["productIdentifier"].asString(), "");
}

TEST(KQMerchandiseTableEntryChinaMobileTest, ARowThatIsNotAnObjectIsLeftOut) {
    LogCapture log;
    // The parser answers with null for an array and logs it, so callers must check the row before
    // using it.
    EXPECT_EQ(KQMerchandiseTableEntryParserChinaMobile().ParseMerchandiseEntry(JsonOf("[1]")),
              nullptr);
    EXPECT_TRUE(log.contains("not an object", 2));
}

}  // namespace
