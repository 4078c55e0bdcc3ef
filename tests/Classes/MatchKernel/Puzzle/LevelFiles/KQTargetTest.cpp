/*
 * Exercises the two kinds of level target, collecting pieces and killing a boss, from creation
 * through progress to saving and reading back. KQTarget::Create picks the kind from a number or
 * from saved JSON, Init or InitData sets the goal, and FeedTarget or AddDamage moves the count
 * that decides whether the target is finished. Targets lean on their level for the unit target
 * value: a boss derives its hit points from it at Init, and both kinds use it to turn their count
 * into a value. The level must therefore exist, with its unit set, before a boss is initialised.
 * The helpers keep that order for the tests.
 */
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "support/Data/FakeLevelRuntime.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

using testing_support::FakeLevelRuntime;
using testing_support::JsonOf;

namespace {

// The climber and angry flags are set on the finished object, since the factory takes just the
// type.
std::shared_ptr<KQObject> Piece(KQOBJECT_TYPE type, bool climber = false, bool angry = false) {
    std::shared_ptr<KQObject> object = KQObject::CreateObject(type);
    object->SetIsClimber(climber);
    object->SetIsAngry(angry);
    return object;
}

// Sets the goal directly with InitData, so tests of matching and counting need no data record.
std::shared_ptr<KQCollectTarget> CollectTarget(const std::shared_ptr<FakeLevelRuntime>& level,
                                               KQOBJECT_TYPE type, int32_t count,
                                               bool climber = false) {
    std::shared_ptr<KQCollectTarget> target =
        KQTarget::Create(KQTARGET_TYPE_COLLECT, level)->GetAsCollectTarget();
    target->InitData(type, count, climber);
    return target;
}

// A boss target with the level's unit target value 1 / hitPoints.
std::shared_ptr<KQKillBossTarget> BossTarget(const std::shared_ptr<FakeLevelRuntime>& level,
                                             int32_t hitPoints, std::set<KQOBJECT_TYPE> weapons) {
    // The unit has to be set before Init, which reads it to work out the hit points. It stays on
    // the shared level afterwards, so a later call with other hit points also changes the unit
    // that earlier targets of this level see.
    level->unitTargetValue = 1.0f / static_cast<float>(hitPoints);
    auto data = std::make_shared<KQBossTargetData>();
    data->m_setWeapons = std::move(weapons);
    std::shared_ptr<KQKillBossTarget> target =
        KQTarget::Create(KQTARGET_TYPE_BOSS, level)->GetAsKillBossTarget();
    // ASSERT_TRUE cannot be used here because it returns void from a function that must return a
    // value, so a failed Init is reported and the test carries on.
    EXPECT_TRUE(target->Init(data));
    return target;
}

// Puts the build's boss fight switch back when the test ends.
class BossFightSwitch {
public:
    // The old value is saved in the initialiser, before the body overwrites it. The configuration
    // is shared by the whole process, so a switch left changed would leak into tests that run
    // later.
    explicit BossFightSwitch(bool on) : m_bWas(KQVersionConfig::Config().m_bBossFightStages) {
        KQVersionConfig::Config().m_bBossFightStages = on;
    }
    ~BossFightSwitch() { KQVersionConfig::Config().m_bBossFightStages = m_bWas; }

private:
    bool m_bWas;
};

}  // namespace

// Type 0 gives a collect target and type 1 a boss, and the cast to the other kind gives null
// instead of a wrong pointer. Type 2 makes nothing, as a number or in JSON. JSON without
// "targetType" makes nothing either: an "m_iType" does not stand in for it.
TEST(KQTargetTest, CreateGivesTheKindOfTheTypeAndNullForOthers) {
    auto level = std::make_shared<FakeLevelRuntime>();
    std::shared_ptr<KQTarget> collect = KQTarget::Create(0, level);
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->GetTargetType(), 0);
    EXPECT_EQ(collect->GetAsCollectTarget(), collect);
    EXPECT_EQ(collect->GetAsKillBossTarget(), nullptr);
    std::shared_ptr<KQTarget> boss = KQTarget::Create(1, level);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->GetTargetType(), 1);
    EXPECT_EQ(boss->GetAsKillBossTarget(), boss);
    EXPECT_EQ(boss->GetAsCollectTarget(), nullptr);

    testing_support::LogCapture log;
    EXPECT_EQ(KQTarget::Create(2, level), nullptr);
    EXPECT_EQ(KQTarget::Create(JsonOf(R"({"targetType": 2})"), level), nullptr);
    EXPECT_EQ(KQTarget::Create(JsonOf(R"({"m_iType": 3})"), level), nullptr);
    EXPECT_TRUE(log.contains("Unknown target type 2", 2));
}

// Init takes type, count and climber flag from the record, while the collected count is no part of
// the goal and starts at 0.
TEST(KQTargetTest, CollectTargetCopiesTheGoalOfItsRecord) {
    auto level = std::make_shared<FakeLevelRuntime>();
    auto data = std::make_shared<KQCollectTargetData>();
    data->m_iObjType = 6;
    data->m_iCount = 12;
    data->m_bIsClimber = true;
    std::shared_ptr<KQCollectTarget> target =
        KQTarget::Create(KQTARGET_TYPE_COLLECT, level)->GetAsCollectTarget();
    EXPECT_TRUE(target->Init(data));
    EXPECT_EQ(target->GetObjectType(), 6);
    EXPECT_EQ(target->GetTotalCount(), 12);
    EXPECT_TRUE(target->IsClimber());
    EXPECT_EQ(target->GetTargetCollected(), 0);
}

// A missing record and a record of the other kind end in the same fatal error, so Init returning
// false is left for other causes, such as a boss without a usable unit.
TEST(KQTargetTest, TargetsNeedARecordOfTheirKind) {
    auto level = std::make_shared<FakeLevelRuntime>();
    std::shared_ptr<KQTarget> collect = KQTarget::Create(KQTARGET_TYPE_COLLECT, level);
    std::shared_ptr<KQTarget> boss = KQTarget::Create(KQTARGET_TYPE_BOSS, level);
    EXPECT_FATAL(collect->Init(nullptr), "Target data must be valid!");
    EXPECT_FATAL(collect->Init(std::make_shared<KQBossTargetData>()), "Target data must be valid!");
    EXPECT_FATAL(boss->Init(nullptr), "Should be boss target!");
    EXPECT_FATAL(boss->Init(std::make_shared<KQCollectTargetData>()), "Should be boss target!");
}

// A target of type 37 takes normal pieces that carry the climber flag, and type 37 itself even
// without the flag. Another target needs its exact type offered without the flag, so a climber
// apple does not count for an apple target. The streamed values name the failing row.
TEST(KQTargetTest, ClimberFlagDecidesHowACollectTargetMatchesATypeAndItsOwnFlagDoesNot) {
    auto level = std::make_shared<FakeLevelRuntime>();
    struct Case {
        KQOBJECT_TYPE targetType;
        bool targetClimber;
        KQOBJECT_TYPE offered;
        bool offeredClimber;
        bool counts;
    };
    const Case cases[] = {
        {37, true, 3, true, true},    // climber apple
        {37, true, 6, true, true},    // climber carrot
        {37, true, 3, false, false},  // plain apple
        {37, true, 37, false, true},  // the type itself, offered without the flag
        {37, true, 7, true, false},   // not a normal piece
        {3, false, 3, true, false},   // an apple target takes no climber apple
        {3, false, 3, false, true},
        {3, true, 3, false, true},  // the target's own climber flag plays no part
        {3, false, 4, false, false},
    };
    for (const Case& c : cases) {
        std::shared_ptr<KQCollectTarget> target =
            CollectTarget(level, c.targetType, 5, c.targetClimber);
        EXPECT_EQ(target->IsObjectTarget(c.offered, c.offeredClimber), c.counts)
            << c.targetType << "/" << c.targetClimber << " offered " << c.offered << "/"
            << c.offeredClimber;
    }
}

// The result of FeedTarget says whether the object belongs to the target, not whether the count
// moved: the angry apple gives true and leaves the count at 0. Feeding goes on after the goal is
// met, so three plain apples against a total of 2 give a count of 3 and a value of 3 * 0.25 =
// 0.75.
TEST(KQTargetTest, FeedingCountsTheObjectsCountOnTargetPastTheTotal) {
    auto level = std::make_shared<FakeLevelRuntime>();
    level->unitTargetValue = 0.25f;
    std::shared_ptr<KQCollectTarget> target = CollectTarget(level, 3, 2);
    EXPECT_FALSE(target->FeedTarget(Piece(4)));
    EXPECT_FALSE(target->FeedTarget(nullptr));
    EXPECT_FALSE(target->IsTargetFinished());

    // An angry apple is taken but counts nothing.
    EXPECT_TRUE(target->FeedTarget(Piece(3, false, true)));
    EXPECT_EQ(target->GetTargetCollected(), 0);

    EXPECT_TRUE(target->FeedTarget(Piece(3)));
    EXPECT_TRUE(target->FeedTarget(Piece(3)));
    EXPECT_TRUE(target->IsTargetFinished());
    EXPECT_TRUE(target->FeedTarget(Piece(3)));
    EXPECT_EQ(target->GetTargetCollected(), 3);
    EXPECT_TRUE(target->IsTargetFinished());
    EXPECT_FLOAT_EQ(target->GetTargetValue(), 0.75f);
}

TEST(KQTargetTest, TargetValueIsZeroOnceTheLevelIsGone) {
    auto level = std::make_shared<FakeLevelRuntime>();
    level->unitTargetValue = 0.5f;
    std::shared_ptr<KQCollectTarget> target = CollectTarget(level, 3, 2);
    // One apple is collected first, so with a living level the value would be 1 * 0.5. The zero
    // below can then come just from the missing level, not from an empty count.
    target->FeedTarget(Piece(3));
    // This drops the test's own pointer and the level ends with it, so a target does not keep its
    // level alive.
    level.reset();
    testing_support::LogCapture log;
    EXPECT_FLOAT_EQ(target->GetTargetValue(), 0);
    EXPECT_TRUE(log.contains("The target's level is gone", 2));
}

TEST(KQTargetTest, BossHitPointsComeFromTheUnitTargetValue) {
    auto level = std::make_shared<FakeLevelRuntime>();
    // Hit points are the inverse of the unit, which is a float and cannot hold values such as 1/33
    // or 1/777 exactly. The result has to be rounded, as cutting off the fraction could lose a
    // point when the inverse falls just below the whole number.
    for (int32_t hitPoints : {1, 3, 33, 40, 777}) {
        EXPECT_EQ(BossTarget(level, hitPoints, {1})->GetTotalCount(), hitPoints) << hitPoints;
    }
    // A unit that does not divide evenly rounds half up.
    level->unitTargetValue = 1.0f / 2.5f;
    std::shared_ptr<KQTarget> boss = KQTarget::Create(KQTARGET_TYPE_BOSS, level);
    ASSERT_TRUE(boss->Init(std::make_shared<KQBossTargetData>()));
    // The unit is 0.4, its inverse is 2.5, and that rounds to 3.
    EXPECT_EQ(boss->GetAsKillBossTarget()->GetTotalCount(), 3);
}

// A unit of 0 has no inverse, so Init refuses it with false and a log line instead of a fatal
// error. Callers have to check the result.
TEST(KQTargetTest, BossInitFailsWithoutAUsableUnit) {
    auto level = std::make_shared<FakeLevelRuntime>();
    level->unitTargetValue = 0;
    std::shared_ptr<KQTarget> boss = KQTarget::Create(KQTARGET_TYPE_BOSS, level);
    testing_support::LogCapture log;
    EXPECT_FALSE(boss->Init(std::make_shared<KQBossTargetData>()));
    EXPECT_TRUE(log.contains("unit target value must be above 0", 2));

    // The temporary pointer is the sole owner of this level, which is gone once the statement
    // ends. Init then has no level to read a unit from.
    std::shared_ptr<KQTarget> orphan =
        KQTarget::Create(KQTARGET_TYPE_BOSS, std::make_shared<FakeLevelRuntime>());
    EXPECT_FALSE(orphan->Init(std::make_shared<KQBossTargetData>()));
}

// Two weapon pieces do one damage each, the climber flag making no difference, and leave the boss
// alive at 2 of 3. AddDamage(4) brings the count to 6 without a cap at the hit points, so the
// value is 6 * 1/3 = 2.0.
TEST(KQTargetTest, WeaponsDamageTheBossWhateverTheirClimberFlag) {
    auto level = std::make_shared<FakeLevelRuntime>();
    std::shared_ptr<KQKillBossTarget> boss = BossTarget(level, 3, {2, 5});
    EXPECT_TRUE(boss->IsObjectTarget(5, true));
    EXPECT_FALSE(boss->IsObjectTarget(3, false));
    EXPECT_TRUE(boss->FeedTarget(Piece(2)));
    EXPECT_TRUE(boss->FeedTarget(Piece(5, true)));
    EXPECT_FALSE(boss->FeedTarget(Piece(1)));
    EXPECT_FALSE(boss->IsTargetFinished());
    boss->AddDamage(4);
    EXPECT_EQ(boss->GetTargetCollected(), 6);
    EXPECT_TRUE(boss->IsTargetFinished());
    EXPECT_FLOAT_EQ(boss->GetTargetValue(), 2.0f);
}

TEST(KQTargetTest, BossFightLevelsStartTheBossDamaged) {
    // The switch must be on before SetBossFightLevel is called, since with it off the call leaves
    // the damage as it was.
    BossFightSwitch on(true);
    auto level = std::make_shared<FakeLevelRuntime>();
    struct Case {
        int32_t hitPoints;
        int32_t fightLevel;
        int32_t damage;
    };
    // Level 1 matches a tenth of the hit points and level 2 two tenths, rounded half up: 33 gives
    // 3.3 and so 3, then 6.6 and so 7, while 5 gives 0.5 and so 1. Level 0 clears the damage.
    // Level 3 is outside the known levels and changes nothing.
    const Case cases[] = {{33, 1, 3}, {33, 2, 7}, {40, 1, 4}, {40, 2, 8},
                          {33, 0, 0}, {33, 3, 5}, {5, 1, 1},  {5, 2, 1}};
    for (const Case& c : cases) {
        std::shared_ptr<KQKillBossTarget> boss = BossTarget(level, c.hitPoints, {1});
        // Damage done beforehand shows that a level replaces the count and does not add to it: 33
        // hit points at level 1 end at 3, not 8. It is also the 5 that the unknown level 3 leaves
        // in place.
        boss->AddDamage(5);
        boss->SetBossFightLevel(static_cast<KQBOSS_FIGHT_LEVEL>(c.fightLevel));
        EXPECT_EQ(boss->GetTargetCollected(), c.damage)
            << "HP " << c.hitPoints << " level " << c.fightLevel;
    }
}

// Even level 0, which resets the damage to 0 with the switch on, leaves the 2 points alone here.
TEST(KQTargetTest, BossFightLevelsChangeNothingWithTheSwitchOff) {
    BossFightSwitch off(false);
    auto level = std::make_shared<FakeLevelRuntime>();
    for (KQBOSS_FIGHT_LEVEL fightLevel :
         {KQBOSS_FIGHT_LEVEL_0, KQBOSS_FIGHT_LEVEL_1, KQBOSS_FIGHT_LEVEL_2}) {
        std::shared_ptr<KQKillBossTarget> boss = BossTarget(level, 33, {1});
        boss->AddDamage(2);
        boss->SetBossFightLevel(fightLevel);
        EXPECT_EQ(boss->GetTargetCollected(), 2);
    }
}

// Progress is saved with the goal, so the one climber fed earlier appears as the current count.
// The climber flag is written as the number 1, and a JSON true would not compare equal to it. The
// restored target still matches by the climber rule, which takes a climber of type 2.
TEST(KQTargetTest, CollectTargetJsonRoundTrips) {
    auto level = std::make_shared<FakeLevelRuntime>();
    std::shared_ptr<KQCollectTarget> target = CollectTarget(level, 37, 9, true);
    target->FeedTarget(Piece(4, true));
    Json::Value json = target->toJSON();
    EXPECT_EQ(json, JsonOf(R"({"targetType": 0, "m_iType": 37, "m_iCount": 9,
                              "m_iCurCount": 1, "m_bIsClimber": 1})"));

    std::shared_ptr<KQTarget> restored = KQTarget::Create(json, level);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->toJSON(), json);
    EXPECT_TRUE(restored->IsObjectTarget(2, true));
}

// The weapons are a set, so [3, 3, 1] is read as 1 and 3 and written back in rising order. The
// saved hit points of 20 are taken as they stand, not derived again from the level's unit.
TEST(KQTargetTest, KillBossTargetJsonRoundTripsAndCollapsesDuplicateWeapons) {
    auto level = std::make_shared<FakeLevelRuntime>();
    std::shared_ptr<KQTarget> boss = KQTarget::Create(
        JsonOf(R"({"targetType": 1, "m_setWeaponTypes": [3, 3, 1], "m_iCurCount": 4,
                   "m_nTotalCount": 20})"),
        level);
    ASSERT_TRUE(boss);
    std::shared_ptr<KQKillBossTarget> kill = boss->GetAsKillBossTarget();
    EXPECT_EQ(kill->GetWeaponTypes(), (std::set<KQOBJECT_TYPE>{1, 3}));
    EXPECT_EQ(kill->GetTargetCollected(), 4);
    EXPECT_EQ(kill->GetTotalCount(), 20);
    EXPECT_EQ(boss->toJSON(), JsonOf(R"({"targetType": 1, "m_setWeaponTypes": [1, 3],
                                         "m_iCurCount": 4, "m_nTotalCount": 20})"));

    // Parsing again replaces the weapons.
    boss->Parse(JsonOf(R"({"m_setWeaponTypes": [7]})"));
    EXPECT_EQ(kill->GetWeaponTypes(), (std::set<KQOBJECT_TYPE>{7}));
    // A key missing from the JSON leaves its member alone, so the count of 4 survives a parse that
    // names just the weapons.
    EXPECT_EQ(kill->GetTargetCollected(), 4);
}

TEST(KQTargetTest, ParseOfNullChangesNothingAndOfANonObjectFailsLogged) {
    auto level = std::make_shared<FakeLevelRuntime>();
    std::shared_ptr<KQKillBossTarget> boss = BossTarget(level, 10, {2});
    std::shared_ptr<KQCollectTarget> collect = CollectTarget(level, 3, 4);
    const Json::Value bossBefore = boss->toJSON();
    const Json::Value collectBefore = collect->toJSON();

    boss->Parse(Json::Value());
    collect->Parse(Json::Value());
    // The capture starts after the two null parses, so the two lines counted below belong to the
    // array and the number, one for each target.
    testing_support::LogCapture log;
    boss->Parse(JsonOf("[1, 2]"));
    collect->Parse(JsonOf("5"));
    EXPECT_EQ(boss->toJSON(), bossBefore);
    EXPECT_EQ(collect->toJSON(), collectBefore);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("a saved target must be an object", 2));
}

// A boss level must have exactly one target, and both none and two are fatal. A single collect
// target is allowed and simply has no weapons, which gives an empty set.
TEST(KQTargetTest, WeaponTargetsAreTheWeaponsOfTheLevelsOneTarget) {
    auto level = std::make_shared<FakeLevelRuntime>();
    level->targets = {BossTarget(level, 10, {4, 2})};
    EXPECT_EQ(level->GetWeaponTargets(), (std::set<KQOBJECT_TYPE>{2, 4}));
    level->targets = {CollectTarget(level, 3, 4)};
    EXPECT_TRUE(level->GetWeaponTargets().empty());

    level->targets.clear();
    EXPECT_FATAL(level->GetWeaponTargets(), "Boss level should only have 1 target");
    level->targets = {BossTarget(level, 10, {2}), BossTarget(level, 10, {3})};
    EXPECT_FATAL(level->GetWeaponTargets(), "Boss level should only have 1 target");
}
