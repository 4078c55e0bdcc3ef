/*
 * Checks when a user data record writes itself to its store, along with a few small helpers. After
 * a change the record compares a digest of its text with the digest of the text last counted as
 * stored, and writes only if they differ; Save writes regardless. The tests follow this through
 * refused writes, through records that change before they have a store, and through a whole play,
 * by counting writes, attempts and digests. The rest covers the mapping of boost slots, the shared
 * life recovery time, the conversion to KQUserData and ScopeGuard.
 */
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Core/ScopeGuard.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeUserData.h"
#include "support/Runtime/MemoryStore.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// A store that refuses writes while told to, counting every attempt.
class SwitchableStore : public MemoryStore {
public:
    // Attempts are counted before the refusal, while storeCount grows only when the base class
    // accepts the write. The difference between the two shows a record that tried and was refused.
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
    // The qualified name picks the base class Init, which needs nothing but the store.
    record->KQUserDataBase::Init(&store);

    record->OnDataUpdated();
    EXPECT_EQ(store.storeCount(), 1) << "a fresh record has no stored digest yet";
    EXPECT_EQ(store.text(), record->toJSONStream());

    record->OnDataUpdated();
    record->SetBuyClampBeforeLevel(false);
    EXPECT_EQ(store.storeCount(), 1) << "setting a value to what it was writes nothing";

    // Only the last stored text is compared, not earlier ones. Going to true and back to false
    // therefore writes twice, although the final text equals the first: 1 + 2 = 3.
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
    // Nothing has changed since the refused write, yet this tries again, because the digest is
    // taken over only after the store accepts the text. Otherwise the change would be lost without
    // a trace.
    record->OnDataUpdated();
    EXPECT_EQ(store.attempts, 2) << "a refused text does not count as stored";
    EXPECT_EQ(store.storeCount(), 0);
    EXPECT_TRUE(log.contains("the store refused the record", 2));

    store.refuse = false;
    // The third attempt is the first to succeed, and it carries the change made while the store
    // was refusing.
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
    // A store attached later does not receive changes made before it. They reach it with the next
    // change, or with a direct Save.
    record->KQUserDataBase::Init(&store);
    record->OnDataUpdated();
    EXPECT_EQ(store.storeCount(), 0) << "the text was already counted when no store was there";

    record->SetBuyClampBeforeLevel(false);
    EXPECT_EQ(store.storeCount(), 1);
}

class KQUserDataBasePlayTest : public testing_support::UserDataFixture {
protected:
    // A play as the game makes one: a life taken at the start, items bought and used, the
    // level failed.
    static void play(KQUserData& played) {
        // Static and given its record, so that both records go through exactly the same steps. An
        // ASSERT here leaves this function only, not the test that called it.
        ASSERT_TRUE(played.DecreaseLife());
        played.AddItemCount(KQITEM_ERASE_ROW, 2);
        ASSERT_TRUE(played.UseItem(KQITEM_ERASE_ROW));
        played.AddLevelFailed(3);
    }
};

TEST_F(KQUserDataBasePlayTest, APlayStoresTheSameRecordAndDigestWithOrWithoutAStoreDuringIt) {
    // The digest of the text this play has always stored.
    const std::string kStoredDigest = "4e6d9ddd5e363d129aab4db699ac5a31";

    play(*record);
    // One write for each of the four steps in play: taking the life, adding items, using one, and
    // failing the level.
    EXPECT_EQ(store.storeCount(), 4) << "each change that altered the text";
    // Save writes although the text is the one already stored, which takes the count from 4 to 5.
    ASSERT_TRUE(record->Save());
    EXPECT_EQ(store.storeCount(), 5);
    EXPECT_EQ(QorCrypto::CalcMD5(store.text()), kStoredDigest);
    EXPECT_EQ(record->getMD5Digest(), kStoredDigest);

    // The level statistic plays on a record without a store; this one starts as the first.
    auto storeless = KQUserData::Create();
    // Starts from the JSON of a new record and passes no store, so the play below changes the
    // record without a write.
    ASSERT_TRUE(storeless->InitWithExistJson(nullptr, KQUserData::Create()->toJSON()));
    play(*storeless);
    MemoryStore later;
    storeless->KQUserDataBase::Init(&later);
    storeless->OnDataUpdated();
    EXPECT_EQ(later.storeCount(), 0) << "the text was counted as stored when the play changed it";
    // A forced write is needed to see the text, as the update above found nothing new to store. It
    // must equal the text of the record that had a store all along.
    ASSERT_TRUE(storeless->Save());
    EXPECT_EQ(later.text(), store.text());
    EXPECT_EQ(storeless->getMD5Digest(), kStoredDigest);
}

// Counts the digests taken of it.
class DigestCountingRecord : public KQUserData {
public:
    // Counts the calls and leaves the result unchanged. The counter is mutable because the
    // overridden method is const.
    std::string getMD5Digest() const override {
        ++digests;
        return KQUserData::getMD5Digest();
    }
    mutable int digests = 0;
};

TEST(KQUserDataBaseTest, ADigestIsTakenOncePerStoringStepAndNeverWithoutAStore) {
    auto record = std::make_shared<DigestCountingRecord>();
    record->SetBuyClampBeforeLevel(true);
    record->SetBuyClampBeforeLevel(false);
    // Two changes without a store cost no digest. The digest is put off until a store arrives, and
    // Init then takes a single one for both.
    EXPECT_EQ(record->digests, 0);

    MemoryStore store;
    record->KQUserDataBase::Init(&store);
    EXPECT_EQ(record->digests, 1) << "the text counted as stored";
    record->SetBuyClampBeforeLevel(true);
    // The digest taken to compare the texts is also the one remembered after the write, so a
    // storing step needs one and not two.
    EXPECT_EQ(record->digests, 2);
    EXPECT_EQ(store.storeCount(), 1);
}

TEST(KQUserDataBaseTest, MapsEveryBoostSlotToItsKind) {
    struct Case {
        KQLEVEL_BOOSTITEMS slot;
        bool timeMode;
        KQBOOST_ITEM_TYPES kind;
    };
    // Only the extra moves or time slot depends on the mode: 15 seconds in time mode, 5 moves
    // otherwise. The +2 moves slot appears with both modes to show that it ignores them.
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
    // The cast makes a value that is not a known slot. The mapping must stop there instead of
    // returning some default kind.
    EXPECT_FATAL(KQUserDataBase::MapBoostItem(static_cast<KQLEVEL_BOOSTITEMS>(4), false),
                 "No such boost item!");
}

TEST(KQUserDataBaseTest, LifeRecoverSecondsAreSharedAndLogged) {
    // The value is static and shared by all records, so it is kept here and put back at the end;
    // otherwise later tests would run with 600 seconds instead of 1800.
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
    // For a KQUserData the base pointer leads back to the very same object. Other records give
    // null, so callers have to check the result.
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
        // Dismissing the second guard cancels its action, so of the two guards only the first
        // raises the count.
        guard.m_bDismissed = true;
    }
    EXPECT_EQ(runs, 1);
}

}  // namespace
