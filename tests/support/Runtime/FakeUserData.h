/*
 * Keeps item counts, last-use times and the order of uses in public members that a test can fill
 * and read directly. Adding or setting items changes the counts alone, while a successful UseItem
 * updates all three together. The overrides from OnSessionCleared on are fixed answers or empty
 * bodies, so a value written through them, such as a level or crystal count, does not come back
 * from the matching getter.
 */
#pragma once
// A progress record that is not the main one (GetAsUserData is empty), holding in-level
// items only; everything else answers the defaults and changes nothing.
//
//   auto userData = std::make_shared<FakeUserData>();
//   userData->itemCounts[KQITEM_ERASE_ROW] = 2;
//   ... item->Use(cell) ...
//   EXPECT_EQ(userData->usedItems, (std::vector<KQITEM_TYPES>{KQITEM_ERASE_ROW}));
//
// UseItem takes one from the count and stamps the last use with the clock in use; it
// refuses (false) at a count of 0, or always while refuseUse is set. FakeUserDataOf gives the
// same answers on a record class derived from KQUserDataBase.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"

namespace testing_support {

// Base must supply a nested LEVEL_DATA type and virtual functions matching each override here, or
// using the template fails to compile. LEVEL_DATA is declared again because unqualified names are
// not looked up in a base that depends on a template parameter.
template <typename Base>
class FakeUserDataOf : public Base {
public:
    using LEVEL_DATA = typename Base::LEVEL_DATA;

    // The item methods reach this map through operator[], so asking about an unknown kind gives 0
    // and also adds an entry for it; a test comparing whole maps will see those entries.
    std::map<KQITEM_TYPES, int32_t> itemCounts;
    std::map<KQITEM_TYPES, int32_t> lastUseTimes;
    std::vector<KQITEM_TYPES> usedItems;
    bool refuseUse = false;

    // No lower limit applies: adding -3 to a count of 2 stores -1, which UseItem treats as empty.
    void AddItemCount(KQITEM_TYPES kind, int32_t count) override { itemCounts[kind] += count; }
    void SetItemCount(KQITEM_TYPES kind, int32_t count) override { itemCounts[kind] = count; }
    bool UseItem(KQITEM_TYPES kind) override {
        int32_t& count = itemCounts[kind];
        // The refusal comes before the changes below, so count, time and usedItems stay as they
        // were. From a count of 2, two uses succeed and leave 0, and the third returns false.
        if (refuseUse || count <= 0) {
            return false;
        }
        --count;
        // The stamp is kept in whole seconds; a test that checks it needs a clock it controls in
        // place before the use.
        lastUseTimes[kind] = static_cast<int32_t>(KQClock::Get().WallSeconds());
        usedItems.push_back(kind);
        return true;
    }
    int32_t GetAvaiableItemCount(KQITEM_TYPES kind) override { return itemCounts[kind]; }
    int32_t GetLastUseTime(KQITEM_TYPES kind) override { return lastUseTimes[kind]; }

    // Not used by the items.
    void OnSessionCleared() override {}
    std::string GetSocialUserId() const override { return {}; }
    bool HasSocialUserId() const override { return false; }
    void SetSocialUserId(const std::string&) override {}
    void SetCurrentLevel(int32_t, bool) override {}
    int32_t GetCurrentLevel() const override { return 1; }
    LEVEL_DATA* GetLevelData(int32_t) override { return nullptr; }
    void UpdateLevelData(int32_t, int32_t, KQLEVEL_STAR_LEVEL, std::array<int32_t, 4>&) override {}
    void AddLevelFailed(int32_t) override {}
    std::map<int32_t, int32_t> GenLevelScoreDataMap() const override { return {}; }
    void AddBoostItem(KQBOOST_ITEM_TYPES) override {}
    bool UseBoostItem(KQBOOST_ITEM_TYPES) override { return false; }
    int32_t GetBoostItemCount(KQBOOST_ITEM_TYPES) override { return 0; }
    int32_t GetBoostItemCountByLevelBoostItem(KQLEVEL_BOOSTITEMS, bool) override { return 0; }
    int32_t GetCurrentLifeCount() const override { return 5; }
    int32_t GetSecondsToNextLife() const override { return 0; }
    int32_t GetSecondsToFullLife() const override { return 0; }
    int32_t GetMaxLifeCount() const override { return 5; }
    int32_t GetCrystalCount() const override { return 0; }
    void SetCrystalCount(int32_t) override {}
    int32_t GetFruitCount() const override { return 0; }
    void SetFruitCount(int32_t) override {}
    void DecreaseCrystal(int32_t) override {}
    // Reports success but takes nothing: the life count stays at 5, the maximum, which also fits
    // the two zero timers above.
    bool DecreaseLife() override { return true; }
    void IncreaseLife(int32_t) override {}
    void RestoreLifeToMax() override {}
    void IncreaseMaxLife(int32_t) override {}
    std::array<bool, 3> GetObstacleLevelClearState() const override { return {}; }
    bool IsObstacleLevelClearedByAskingHelper() const override { return false; }
    bool IsObstacleLevelClearedByCompletingQuest() const override { return false; }
    void SetObstacleLevelClearState(int32_t, bool, int32_t) override {}
    bool GetCanPlayObstacleLevel(int32_t) const override { return false; }
    int32_t GetSecondsToNextPlayObstacleTime() const override { return 0; }
    int32_t GetNextPlayObstacleIndex() const override { return -1; }
    bool ClearCurrentObstacleLevel() override { return false; }
    void ClearNextPlayObstacleTime() override {}
    int32_t GetObstacleLevelStar(int32_t) const override { return 0; }
    void SetIntroTriggered(int32_t) override {}
    void SetIntroTriggered(const std::vector<int32_t>&) override {}
    bool GetIntroTriggered(int32_t) const override { return false; }
    int32_t GetIntroShownCount() const override { return 0; }
    bool RecordLifeExhaustedInfo(int32_t, bool, std::map<std::string, std::string>&) override {
        return false;
    }
    int32_t GetMedalNum(int32_t) const override { return 0; }
    void IncreaseMedalNum(int32_t) override {}
    int32_t GetWeekEventLastScore() const override { return 0; }
    void SetWeekEventLastScore(int32_t) override {}
    void IncreaseRewardCrystal(int32_t) override {}
    void IncreaseMailCrystal(int32_t) override {}
    void IncreaseIAPCrystal(int32_t) override {}
    Json::Value toJSON() const override { return Json::Value(Json::objectValue); }
    // The input is discarded and toJSON writes an empty object, so saving and parsing does not
    // carry itemCounts over to another record.
    void Parse(const Json::Value&) override {}
};

using FakeUserData = FakeUserDataOf<KQUserDataBase>;

}  // namespace testing_support
