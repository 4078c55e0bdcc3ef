#pragma once
// The goals of the level being played: collect a number of objects of one type (or of
// climbers), or defeat the boss by erasing its weapon objects. The level runtime creates them
// from the level file's target records, offers them every erased or collected object and sums
// their values into the level's progress; the archive keeps them as JSON.
//
//   std::shared_ptr<KQTarget> target = KQTarget::Create(KQTARGET_TYPE_COLLECT, level);
//   target->Init(levelData.m_LevelTargets.m_aTargets[0]);
//   target->FeedTarget(object);  // true when the object counted

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCollectTarget;
class KQKillBossTarget;
class KQLevelRuntimeBase;
class KQObject;

// The stage of a boss fight chosen before a boss level starts: the multiplier of its fruit
// cost and the share of the boss's hit points taken at the start.
enum KQBOSS_FIGHT_LEVEL : int32_t {
    KQBOSS_FIGHT_LEVEL_0 = 0,
    KQBOSS_FIGHT_LEVEL_1 = 1,
    KQBOSS_FIGHT_LEVEL_2 = 2,
};

class KQTarget : public IJsonSerializable, public std::enable_shared_from_this<KQTarget> {
public:
    ~KQTarget() override = default;

    // A collect target for type 0, a kill-boss target for 1, null for any other type.
    static std::shared_ptr<KQTarget> Create(int32_t targetType,
                                            std::weak_ptr<KQLevelRuntimeBase> level);
    // Created by the value's "targetType", then parsed from the whole value; null for an
    // unknown type.
    static std::shared_ptr<KQTarget> Create(const Json::Value& value,
                                            std::weak_ptr<KQLevelRuntimeBase> level);

    // JSON: "targetType" and the kind's keys. Parse: a null value changes nothing; a value
    // that is not an object changes nothing and is logged.

    // Copies the goal from a level file record; true, or false (logged) when the kind needs
    // the level's unit target value and cannot have it.
    virtual bool Init(const std::shared_ptr<KQTargetData>& data) = 0;
    // Offers one erased or collected object; whether this target took it.
    virtual bool FeedTarget(const std::shared_ptr<KQObject>& object) = 0;
    // Whether an object of this type and climber flag counts for the target.
    virtual bool IsObjectTarget(KQOBJECT_TYPE type, bool climber) const = 0;
    // Current count >= total count.
    virtual bool IsTargetFinished() const = 0;
    // The current count.
    virtual int32_t GetTargetCollected() const = 0;
    // Current count × the level's unit target value.
    virtual float GetTargetValue() const = 0;
    virtual std::shared_ptr<KQCollectTarget> GetAsCollectTarget() { return nullptr; }
    virtual std::shared_ptr<KQKillBossTarget> GetAsKillBossTarget() { return nullptr; }

    int32_t GetTargetType() const { return m_iTargetType; }

protected:
    KQTarget(int32_t targetType, std::weak_ptr<KQLevelRuntimeBase> level);

    // The level's unit target value (1 / its total target count); 0, logged, when the level
    // is gone.
    float LevelUnitTargetValue() const;
    // Adds the object's count on a target when IsObjectTarget holds for it.
    bool FeedCount(const std::shared_ptr<KQObject>& object, int32_t& count) const;
    // {"targetType"}, the start of every kind's JSON.
    Json::Value TargetTypeJSON() const;
    // Whether Parse reads the value: not for null, nor (logged) for a non-object.
    static bool IsParsable(const Json::Value& value);

    int32_t m_iTargetType;
    std::weak_ptr<KQLevelRuntimeBase> m_pLevel;
};

// Collect a number of objects of one type; type 37 with the climber flag stands for climbers
// of any normal piece. The count keeps growing past the total.
//
// JSON: "targetType", "m_iType", "m_iCount", "m_iCurCount", "m_bIsClimber" (0 or 1).

class KQCollectTarget : public KQTarget {
public:
    explicit KQCollectTarget(std::weak_ptr<KQLevelRuntimeBase> level);

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // The data must be a collect record, else fatal "Target data must be valid!".
    bool Init(const std::shared_ptr<KQTargetData>& data) override;
    bool FeedTarget(const std::shared_ptr<KQObject>& object) override;
    // With the climber flag: the target is of type 37 and the type a normal piece (1 to 6).
    // Without: the type equals the target's. The target's own climber flag plays no part.
    bool IsObjectTarget(KQOBJECT_TYPE type, bool climber) const override;
    bool IsTargetFinished() const override;
    int32_t GetTargetCollected() const override;
    float GetTargetValue() const override;
    std::shared_ptr<KQCollectTarget> GetAsCollectTarget() override;

    // Sets the goal directly (climber levels).
    void InitData(KQOBJECT_TYPE type, int32_t count, bool climber);

    KQOBJECT_TYPE GetObjectType() const { return m_iType; }
    int32_t GetTotalCount() const { return m_iCount; }
    bool IsClimber() const { return m_bIsClimber; }

private:
    KQOBJECT_TYPE m_iType = 0;
    int32_t m_iCount = 0;
    int32_t m_iCurCount = 0;
    bool m_bIsClimber = false;
};

// Defeat the boss: erasing its weapon objects deals damage; the total is the boss's hit
// points, which the level's unit target value gives (unit = 1 / HP).
//
// JSON: "targetType", "m_setWeaponTypes" (array of types), "m_iCurCount", "m_nTotalCount".

class KQKillBossTarget : public KQTarget {
public:
    explicit KQKillBossTarget(std::weak_ptr<KQLevelRuntimeBase> level);

    // Parse empties the weapon set before reading the array (duplicates collapse).
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // The data must be a boss record, else fatal "Should be boss target!". The total becomes
    // (int)(1 / unit + 0.5).
    bool Init(const std::shared_ptr<KQTargetData>& data) override;
    bool FeedTarget(const std::shared_ptr<KQObject>& object) override;
    // The type is a weapon; the climber flag is ignored.
    bool IsObjectTarget(KQOBJECT_TYPE type, bool climber) const override;
    bool IsTargetFinished() const override;
    int32_t GetTargetCollected() const override;
    float GetTargetValue() const override;
    std::shared_ptr<KQKillBossTarget> GetAsKillBossTarget() override;
    // The boss's hit points.
    virtual int32_t GetTotalCount() const;

    // Before the game starts, with the build's boss fight switch on: level 0 sets the damage
    // to 0, level 1 to 10 % and level 2 to 20 % of the hit points (rounded half up); other
    // levels change nothing. With the switch off nothing changes.
    void SetBossFightLevel(KQBOSS_FIGHT_LEVEL level);
    // Damage dealt outside the erasures (the plus counts of a boss level).
    void AddDamage(int32_t damage) { m_iCurCount += damage; }

    const std::set<KQOBJECT_TYPE>& GetWeaponTypes() const { return m_setWeaponTypes; }

private:
    // (int)(share / unit + 0.5) in single precision; none, logged, while the level is gone
    // or its unit is not above 0.
    std::optional<int32_t> CountOfShare(float share) const;

    std::set<KQOBJECT_TYPE> m_setWeaponTypes;
    int32_t m_iCurCount = 0;
    int32_t m_nTotalCount = 0;
};
