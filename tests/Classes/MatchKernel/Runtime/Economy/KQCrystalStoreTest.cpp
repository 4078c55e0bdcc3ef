// The crystal store table and its rows.
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/Data/DataPackageFixture.h"
#include "support/Data/JsonOf.h"

namespace {

using testing_support::JsonOf;

constexpr const char* kPath = "tables/crystal_store.json";

// Goes through Parse instead of setting fields, so the crystal count is worked out as for a table
// row. The price is pasted into the JSON unescaped.
CRYSTAL_STORE_ENTRY Row(int base, int coefficient, const std::string& price = "$0.99") {
    CRYSTAL_STORE_ENTRY entry;
    entry.Parse(JsonOf(R"({"product_id": 1, "base_crystal_num": )" + std::to_string(base) +
                       R"(, "base_crystal_coefficient": )" + std::to_string(coefficient) +
                       R"(, "price": ")" + price + R"("})"));
    return entry;
}

class KQCrystalStoreTest : public testing_support::DataPackageFixture {
protected:
    // Takes the rows as a JSON array and wraps them in the "objects" member, then loads them from
    // the path they were installed under.
    std::shared_ptr<KQCrystalStore> load(const std::string& rows) {
        installPackage({{kPath, R"({"objects": )" + rows + "}"}});
        auto store = std::make_shared<KQCrystalStore>();
        store->Load(kPath);
        return store;
    }
};

// ceil(base x (coefficient + extra) / 100), in single precision.
TEST(KQCrystalStoreEntryTest, CrystalsAreTheBaseScaledByTheCoefficientRoundedUp) {
    struct Case {
        int base, coefficient, extra, crystals;
    };
    // 33 x 150 / 100 is 49.5 and rounds up to 50. The extra is added to the coefficient, not to
    // the result: 100 x (150 + 20) / 100 = 170. Exact results such as 7 must not be pushed up by
    // rounding.
    for (const Case& c : {Case{100, 150, 0, 150}, Case{33, 150, 0, 50}, Case{100, 150, 20, 170},
                          Case{100, 100, 20, 120}, Case{7, 100, 0, 7}, Case{0, 150, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.base) + " x " + std::to_string(c.coefficient));
        const CRYSTAL_STORE_ENTRY entry = Row(c.base, c.coefficient);
        EXPECT_EQ(entry.GetCrystalCount(c.extra), c.crystals);
        // The stored count is worked out without an extra, so it can be compared just for the
        // cases that have none.
        if (c.extra == 0) {
            EXPECT_EQ(entry.m_iCrystalNum, c.crystals);
        }
    }
    // The plain count is 40 x 125 / 100 = 50; the special offer gives twice that and the exclusive
    // offer five times.
    EXPECT_EQ(Row(40, 125).GetSpecialOfferCrystalNumber(), 100);
    EXPECT_EQ(Row(40, 125).GetExclusiveOfferCrystalNumber(), 250);
}

// $4.99 counts as 5; doubled for the special offer that is 10, less a cent $9.99. The exclusive
// offer multiplies by five, so $1.99 counts as 2 and gives $9.99. The price actually charged for
// the special offer stays the row's own.
TEST(KQCrystalStoreEntryTest, TheFormerOfferPriceIsTheWholePriceTimesTheOfferLessACent) {
    EXPECT_EQ(Row(1, 100, "$4.99").GetSpecialOfferDeprecatedPrice(), "$9.99");
    EXPECT_EQ(Row(1, 100, "$0.99").GetSpecialOfferDeprecatedPrice(), "$1.99");
    EXPECT_EQ(Row(1, 100, "$0.99").GetExclusiveOfferDeprecatedPrice(), "$4.99");
    EXPECT_EQ(Row(1, 100, "$1.99").GetSpecialOfferDeprecatedPrice(), "$3.99");
    EXPECT_EQ(Row(1, 100, "$1.99").GetExclusiveOfferDeprecatedPrice(), "$9.99");
    EXPECT_EQ(Row(1, 100, "$1.99").GetSpecialOfferPrice(), "$1.99");
}

TEST(KQCrystalStoreEntryTest, TheRowWritesItsKeysWithTheWorkedOutCrystals) {
    CRYSTAL_STORE_ENTRY entry;
    // The crystal_num of 5 in the input is overridden by the computed value: 60 x 150 / 100 = 90.
    entry.Parse(JsonOf(R"({"product_id": 4, "price": "$4.99", "productIdentifier": "crystal_4",
                           "group_Id": 1, "base_crystal_num": 60, "base_crystal_coefficient": 150,
                           "platform": "android", "crystal_num": 5})"));

    EXPECT_EQ(entry.toJSON(), JsonOf(R"({"product_id": 4, "crystal_num": 90, "price": "$4.99",
        "image": "", "productIdentifier": "crystal_4", "group_Id": 1, "base_crystal_num": 60,
        "base_crystal_coefficient": 150, "platform": "android"})"));
}

// The ios row is dropped while loading, so looking up its id 2 fails just as the unknown id 9
// does. A failed lookup by id throws, and the message names the id.
TEST_F(KQCrystalStoreTest, OnlyTheRunningPlatformsRowsAreKeptInTableOrder) {
    const auto store = load(R"([
        {"product_id": 1, "productIdentifier": "c1", "platform": "android", "group_Id": 0},
        {"product_id": 2, "productIdentifier": "c2", "platform": "ios", "group_Id": 0},
        {"product_id": 3, "productIdentifier": "c3", "platform": "android", "group_Id": 1},
        {"product_id": 1, "productIdentifier": "c1b", "platform": "android", "group_Id": 0}])");

    ASSERT_EQ(store->GetEntries().size(), 3u);
    EXPECT_EQ(store->GetEntries()[0]->m_strProductId, "c1");
    EXPECT_EQ(store->GetEntries()[1]->m_strProductId, "c3");
    // A later row of a known id takes the index; both stay listed.
    EXPECT_EQ(store->GetCrystalStoreEntryByID(1).m_strProductId, "c1b");
    EXPECT_THROW(store->GetCrystalStoreEntryByID(2), std::invalid_argument);
    try {
        store->GetCrystalStoreEntryByID(9);
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Could not find such item of product: 9");
    }
}

TEST_F(KQCrystalStoreTest, AProductIsFoundByIdentifierGroupAndPlatform) {
    const auto store = load(R"([
        {"product_id": 1, "productIdentifier": "c1", "platform": "android", "group_Id": 1},
        {"product_id": 2, "productIdentifier": "c1", "platform": "android", "group_Id": 0},
        {"product_id": 3, "productIdentifier": "c1", "platform": "android", "group_Id": 0}])");

    // Row 1 has the wrong group, and rows 2 and 3 both match. The first match wins here, unlike
    // the lookup by id, where the later row does. No match gives null instead of an exception.
    const CRYSTAL_STORE_ENTRY* entry = store->GetCrystalStoreEntryByProductID("c1", 0, "android");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_iId, 2);
    EXPECT_EQ(store->GetCrystalStoreEntryByProductID("c1", 0, "ios"), nullptr);
    EXPECT_EQ(store->GetCrystalStoreEntryByProductID("c9", 0, "android"), nullptr);
}

}  // namespace
