/*
 * Checks how a store row with separate product identifiers for several channels is parsed, and how
 * it is written back as JSON.
 */
#include "Classes/MatchKernel/Runtime/KQCrystalStoreEntryChinaMobile.h"

#include <gtest/gtest.h>

#include "support/JsonOf.h"

namespace {

using testing_support::JsonOf;

TEST(KQCrystalStoreEntryChinaMobileTest, ReadsEveryChannelIdentifierAndWritesThemBackPrefixed) {
    const auto row = KQCrystalStoreEntryParserChinaMobile().ParseCrystalStoreEntry(JsonOf(R"({
        "price": "$0.99", "productIdentifier": "MMcrystal_1",
        "mm_productIdentifier": "MM300001", "he_productIdentifier": "HE400001",
        "telecom_productIdentifier": "TE500001", "unicom_productIdentifier": "",
        "cash_price": 6})"));
    // The two letters in front are cut off on reading, whichever they are: MM, HE or TE. An empty
    // identifier stays empty.
    EXPECT_EQ(row->m_strProductId, "crystal_1");
    EXPECT_EQ(row->m_strMMProductId, "300001");
    EXPECT_EQ(row->m_strHeProductId, "400001");
    EXPECT_EQ(row->m_strTelecomProductId, "500001");
    EXPECT_EQ(row->m_strUnicomProductId, "");
    EXPECT_EQ(row->getCashPrice(), 6);
    // The writer puts MM before each non-empty identifier, so HE400001 is read as 400001 and comes
    // back as MM400001. The empty one gets no prefix.
    EXPECT_EQ(row->toJSON(), JsonOf(R"({
        "price": "$0.99", "productIdentifier": "MMcrystal_1",
        "mm_productIdentifier": "MM300001", "he_productIdentifier": "MM400001",
        "telecom_productIdentifier": "MM500001", "unicom_productIdentifier": "",
        "cash_price": 6})"));
}

}  // namespace
