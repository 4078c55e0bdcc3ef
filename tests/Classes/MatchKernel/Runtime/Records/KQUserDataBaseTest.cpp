#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Core/ScopeGuard.h"
#include "support/Runtime/FakeUserData.h"
#include "support/Fatal.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// A store that refuses writes while told to, counting every attempt.
class SwitchableStore : public MemoryStore {
public:
    bool Store(const JsonStreaming& object) override {
        ++attempts;
        return refuse ? false : MemoryStore::Store(object);
    }
    bool refuse = false;
    int attempts = 0;
};

TEST(KQUserDataBaseTest, WritesOnlyWhenTheTextChanged) {
    MemoryStore store;
    auto record = KQUserData::Create();
    record->KQUserDataBase::Init(&store);

    record->OnDataUpdated();
    EXPECT_EQ(store.storeCount(), 1) << "a fresh record has no stored digest yet";
    EXPECT_EQ(store.text(), record->toJSONStream());

    record->OnDataUpdated();
    record->SetBuyClampBeforeLevel(false);
    EXPECT_EQ(store.storeCount(), 1) << "setting a value to what it was writes nothing";

    record->SetBuyClampBeforeLevel(true);
    record->SetBuyClampBeforeLevel(false);
    EXPECT_EQ(store.storeCount(), 3) << "a change and its reverse each differ from the last";
    EXPECT_FALSE(JsonOf(store.text())["BuyClampBeforLevel"].asBool());
}

TEST(KQUserDataBaseTest, AFailedWriteIsRetriedUntilItSucceeds) {
    SwitchableStore store;
    store.refuse = true;
    auto record = KQUserData::Create();
    record->KQUserDataBase::Init(&store);
    LogCapture log;

    record->SetBuyClampBeforeLevel(true);
    record->OnDataUpdated();
    EXPECT_EQ(store.attempts, 2) << "a refused text does not count as stored";
    EXPECT_EQ(store.storeCount(), 0);
    EXPECT_TRUE(log.contains("the store refused the record", 2));

    store.refuse = false;
    record->OnDataUpdated();
    EXPECT_EQ(store.storeCount(), 1);
    EXPECT_TRUE(JsonOf(store.text())["BuyClampBeforLevel"].asBool());

    record->OnDataUpdated();
    EXPECT_EQ(store.attempts, 3) << "once stored, the same text is not written again";
}

TEST(KQUserDataBaseTest, WithoutAStoreTheDigestStaysCurrent) {
    auto record = KQUserData::Create();
    record->SetBuyClampBeforeLevel(true);

    MemoryStore store;
    record->KQUserDataBase::Init(&store);
    record->OnDataUpdated();
    EXPECT_EQ(store.storeCount(), 0) << "the text was already counted when no store was there";

    record->SetBuyClampBeforeLevel(false);
    EXPECT_EQ(store.storeCount(), 1);
}

TEST(KQUserDataBaseTest, MapsEveryBoostSlotToItsKind) {
    struct Case {
        KQLEVEL_BOOSTITEMS slot;
        bool timeMode;
        KQBOOST_ITEM_TYPES kind;
    };
    const Case cases[] = {
        {KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME, true, KQBOOST_ITEM_PLUS15_SECONDS},
        {KQLEVEL_BOOSTITEM_EXTRA_MOVES_OR_TIME, false, KQBOOST_ITEM_PLUS5_MOVES},
        {KQLEVEL_BOOSTITEM_ERASE_CELL, true, KQBOOST_ITEM_ERASE_CELL},
        {KQLEVEL_BOOSTITEM_BOOMS, false, KQBOOST_ITEM_BOOMS},
        {KQLEVEL_BOOSTITEM_PLUS2_MOVES, true, KQBOOST_ITEM_PLUS2_MOVES},
        {KQLEVEL_BOOSTITEM_PLUS2_MOVES, false, KQBOOST_ITEM_PLUS2_MOVES},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KQUserDataBase::MapBoostItem(c.slot, c.timeMode), c.kind)
            << "slot " << c.slot << " time mode " << c.timeMode;
    }
}

TEST(KQUserDataBaseDeathTest, AnUnknownBoostSlotIsFatal) {
    EXPECT_FATAL(KQUserDataBase::MapBoostItem(static_cast<KQLEVEL_BOOSTITEMS>(4), false),
                 "No such boost item!");
}

TEST(KQUserDataBaseTest, LifeRecoverSecondsAreSharedAndLogged) {
    const int32_t previous = KQUserDataBase::GetLifeRecoverSeconds();
    EXPECT_EQ(previous, 1800);
    LogCapture log;
    KQUserDataBase::SetLifeRecoverSeconds(600);
    EXPECT_EQ(KQUserDataBase::GetLifeRecoverSeconds(), 600);
    EXPECT_TRUE(log.contains("Set life recover seconds as 600"));
    KQUserDataBase::SetLifeRecoverSeconds(previous);
}

TEST(KQUserDataBaseTest, OnlyTheWorldRecordIsUserData) {
    auto record = KQUserData::Create();
    std::shared_ptr<KQUserDataBase> base = record;
    EXPECT_EQ(base->GetAsUserData(), record);

    std::shared_ptr<KQUserDataBase> other = std::make_shared<testing_support::FakeUserData>();
    EXPECT_EQ(other->GetAsUserData(), nullptr);
}

TEST(ScopeGuardTest, RunsOnLeavingUnlessDismissed) {
    int runs = 0;
    {
        ScopeGuard guard([&runs] { ++runs; });
    }
    {
        ScopeGuard guard([&runs] { ++runs; });
        guard.m_bDismissed = true;
    }
    EXPECT_EQ(runs, 1);
}

}  // namespace
