/*
 * Reads one carrier row of the crystal store with its plain members and its product identifier for
 * each channel, then compares the whole JSON written back.
 */
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntryChinaMobile.h"

#include <gtest/gtest.h>

#include "support/Data/JsonOf.h"
#include "support/Economy/CarrierRows.h"

namespace {

using testing_support::JsonOf;

TEST(KQCrystalStoreEntryChinaMobileTest, ReadsEveryChannelIdentifierAndWritesThemBackPrefixed) {
    const auto row = testing_support::CarrierCrystalRow(R"({
        "product_id": 3, "base_crystal_num": 10, "base_crystal_coefficient": 150,
        "price": "$0.99", "productIdentifier": "MMcrystal_1",
        "mm_productIdentifier": "MM300001", "he_productIdentifier": "HE400001",
        "telecom_productIdentifier": "TE500001", "unicom_productIdentifier": "",
        "cash_price": 6})");
    ASSERT_NE(row, nullptr);
    // The plain row is read too.
    EXPECT_EQ(row->m_iId, 3);
    // Worked out from the base: 10 x 150 / 100 = 15.
    EXPECT_EQ(row->m_iCrystalNum, 15);
    EXPECT_EQ(row->m_strPrice, "$0.99");
    EXPECT_EQ(row->m_strProductId, "crystal_1");
    EXPECT_EQ(row->m_strMMProductId, "300001");
    EXPECT_EQ(row->m_strHeProductId, "400001");
    EXPECT_EQ(row->m_strTelecomProductId, "500001");
    EXPECT_EQ(row->m_strUnicomProductId, "");
    EXPECT_EQ(row->getCashPrice(), 6);
    // The original prefixes are not kept: HE400001 and TE500001 come back with MM, while the empty
    // identifier stays empty. Members absent from the input, such as image and group_Id, are
    // written with their defaults.
    EXPECT_EQ(row->toJSON(), JsonOf(R"({
        "product_id": 3, "crystal_num": 15, "image": "", "group_Id": 0, "platform": "",
        "base_crystal_num": 10, "base_crystal_coefficient": 150,
        "price": "$0.99", "productIdentifier": "MMcrystal_1",
        "mm_productIdentifier": "MM300001", "he_productIdentifier": "MM400001",
        "telecom_productIdentifier": "MM500001", "unicom_productIdentifier": "",
        "cash_price": 6})"));
}

}  // namespace
