#pragma once
// The level being played, as the board and its rules see it: object creation and restore,
// the targets, the game state and the stash effects. KQLevelRuntime is the level itself;
// the board, its steps and its tools know it only through this base.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCellMap;
class KQCellMapController;
class KQCellMapStablizeStep;
class KQLevelData;
class KQLevelObjectGenProb;
class KQObject;
class KQObjectStashEffect;
class KQTarget;

class KQLevelRuntimeBase : public std::enable_shared_from_this<KQLevelRuntimeBase> {
public:
    KQLevelRuntimeBase() = default;
    KQLevelRuntimeBase(const KQLevelRuntimeBase&) = delete;
    KQLevelRuntimeBase& operator=(const KQLevelRuntimeBase&) = delete;
    virtual ~KQLevelRuntimeBase();

    // Objects: KQObject::CreateObject, and the restore path of a saved board
    // (KQObject::RestoreObjectByJson: empty and logged when the entry is unreadable).
    virtual std::shared_ptr<KQObject> CreateObject(KQOBJECT_TYPE type);
    virtual std::shared_ptr<KQObject> RestoreObject(const Json::Value& json);

    // Targets. IsObjectTarget: false for null, else IsObjectTypeTarget(type, climber).
    bool IsObjectTarget(const std::shared_ptr<KQObject>& object) const;
    virtual bool IsObjectTypeTarget(KQOBJECT_TYPE type, bool climber) const = 0;
    // Counts the object toward the targets; whether a target took it.
    virtual bool FeedObjectToTarget(const std::shared_ptr<KQObject>& object) = 0;
    // Boss levels: adds n to the boss damage; whether it did.
    virtual bool FeedPlusToTarget(int32_t n) = 0;
    // One summary per collect target {object type, current count, total count, climber
    // flag}, by object type ascending.
    virtual std::vector<COLLECT_TARGET_INFO> GetCollectTargets() const = 0;
    // The level file's record as the level plays it.
    virtual const KQLevelData& GetLevelData() const = 0;

    // What the targets and the object selectors read; the answers here are those of a level
    // without targets, moves or generation weights.
    // The level's goals, in level file order.
    virtual const std::vector<std::shared_ptr<KQTarget>>& GetTargets() const;
    // 1 / the level's total target count (0 here).
    virtual float GetUnitTargetValue() const;
    // Moves granted at the start.
    virtual int32_t GetInitMoveCount() const;
    // The generation weights in use (the level file's, copied at set-up).
    virtual const KQLevelObjectGenProb& GetObjGenProb() const;
    // Boss levels: the weapon types of the one target. Other than one target is fatal "Boss
    // level should only have 1 target"; a target that is not a kill-boss one has none.
    std::set<KQOBJECT_TYPE> GetWeaponTargets() const;
    // End of what the targets and selectors read.

    // Game state: hero mode (latched), game type (0 normal, 2 boss, 3 obstacle, 5 climber,
    // 6 bonus) and the boss fight level.
    virtual bool IsInHeroMode() = 0;
    virtual int32_t GetGameType() const = 0;
    virtual int32_t GetBossFightLevel() const = 0;

    // Stash effects: adds the object's effect to the entry of its type; the entry, reset to
    // 0 when above 0.
    virtual void AddStashEffect(const std::shared_ptr<KQObjectStashEffect>& object);
    virtual int32_t GetAndResetStashEffect(KQOBJECT_TYPE type);

    // What the stash steps ask of the level; the answers here are those of a level without
    // climbers, difficulty or indirect targets that never runs out of moves.
    // The climber types to generate in this step (may draw random numbers); empty for none.
    virtual std::vector<KQOBJECT_TYPE> GetGenerateClimberTypes();
    // The climber types of the level's climber data (weight above 0), ascending.
    virtual std::vector<KQOBJECT_TYPE> GetValidClimberTypes() const;
    // Moves mode: no move left of a positive initial count.
    virtual bool IsOutOfMove() const;
    // The type leads to a target (breaking it uncovers or makes one).
    virtual bool IsIndirectTarget(KQOBJECT_TYPE type) const;
    // -50 to 50.
    virtual int32_t GetLevelDifficulty() const;
    // A climber has left the board at the top.
    void SetClimberOut(bool out) { m_bClimberOut = out; }
    bool IsClimberOut() const { return m_bClimberOut; }
    // End of what the stash steps ask.

    // The step pipeline and the shuffle, end and hero-mode steps.
    // Whether a move that lines objects up exists (excludeGroveWrappables as in
    // KQCellMap::FindAllPossibleMove).
    virtual bool IsPossibleMoveExist(bool excludeGroveWrappables) = 0;
    // The off-board objects' step after a move, or none.
    virtual std::shared_ptr<KQCellMapStablizeStep> GenerateExtraStep(bool isMove) = 0;
    // Stores the level for resuming.
    virtual void StoreLevel() = 0;
    // A shuffle found no arrangement with a possible move: the level is lost.
    virtual void SetShuffleFailed(bool failed) = 0;
    virtual bool IsShuffleFailed() const = 0;
    // The board did not come to rest within a bound (the cascades of a settle, the frames of
    // a fill, the turns of a calculated play): the level is lost.
    void SetSettleFailed(bool failed) { m_bSettleFailed = failed; }
    bool IsSettleFailed() const { return m_bSettleFailed; }
    virtual int32_t GetLeftMoves() const = 0;
    virtual void SetLeftMoves(int32_t moves) = 0;
    // End of the step pipeline's operations.

    // Fill and off-board objects (KQCellMapFillStrategy, KQOffboardManager).
    // The next object to enter the board at the top of the column.
    virtual std::shared_ptr<KQObject> GenerateNewObject(int32_t column) = 0;
    // The level's board and its controller; empty while the level has none.
    virtual std::shared_ptr<KQCellMap> GetCellMap() const = 0;
    virtual std::shared_ptr<KQCellMapController> GetCellMapController() const = 0;

    // Booster erasures and item uses.
    // Each erasure counts one step, then answers the controller's erasure of the same name;
    // none, logged, while the level has no controller.
    std::shared_ptr<KQCellMapStablizeStep> EraseOneRow(int32_t row);
    std::shared_ptr<KQCellMapStablizeStep> EraseOneCol(int32_t col);
    std::shared_ptr<KQCellMapStablizeStep> EraseOneType(const KQCELLINDEX& index,
                                                        KQOBJECT_TYPE type);
    std::shared_ptr<KQCellMapStablizeStep> EraseOneCell(const KQCELLINDEX& index);
    // Accepted swaps plus booster erasures and climber rescues.
    int32_t GetCurStep() const { return m_iCurStep; }
    // The level sets it at the start of a game, after each accepted swap and on restore.
    void SetCurStep(int32_t step) { m_iCurStep = step; }
    // The uses of each booster item type (0 to 4); other types count nothing.
    void IncreaseItemUsed(KQITEM_TYPES type);
    int32_t GetItemUsed(KQITEM_TYPES type) const;
    // End of booster erasures and item uses.

protected:
    // For the level runtime's archive.
    void SetItemUsed(KQITEM_TYPES type, int32_t count);

private:
    // The controller with one more step counted, or none with a log line naming the
    // operation.
    std::shared_ptr<KQCellMapController> ControllerForErasure(const char* operation);

    std::map<KQOBJECT_TYPE, int32_t> m_kStashEffects;
    bool m_bClimberOut = false;
    bool m_bSettleFailed = false;
    int32_t m_iCurStep = 0;
    std::array<int32_t, 5> m_aItemUsed{};
};
