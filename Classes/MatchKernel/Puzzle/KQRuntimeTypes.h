#pragma once
// The steps that the board controller answers every board action with, and the result
// records they carry to the presentation: erased groups with their shape and impact, fall
// frames, modified cells, state and score changes, new and moved objects, squirt-gun jets,
// hero-mode points and the stash results. Also the level's collect summary
// (COLLECT_TARGET_INFO) and result (KQLEVEL_RESULT) with their JSON form.
//
// Records hold shared references to objects and cells, so a step keeps what it names alive
// after the board has dropped it. Positions are KQCELLINDEX; sets of them use its x + 8y
// order.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCell;
class KQCellMap;
class KQCellMapController;
class KQLevelRuntimeBase;

// An object and a square; built from the object alone it takes the object's own square
// (the invalid index when it stands on none).
struct KQOBJECT_WITH_POS {
    KQOBJECT_WITH_POS() = default;
    KQOBJECT_WITH_POS(std::shared_ptr<KQObject> object, const KQCELLINDEX& pos);
    explicit KQOBJECT_WITH_POS(std::shared_ptr<KQObject> object);

    std::shared_ptr<KQObject> m_pObject;
    KQCELLINDEX m_kPos;
};

// A changed object and the object whose action caused the change (the same when built from
// one).
struct KQOBJECT_MODIFIED_BASE {
    KQOBJECT_MODIFIED_BASE(const KQOBJECT_WITH_POS& changed, const KQOBJECT_WITH_POS& cause);
    explicit KQOBJECT_MODIFIED_BASE(const KQOBJECT_WITH_POS& changed);

    // The changed object still stands on a cell and that cell holds this very object.
    bool IsObjectValidOnCellMap() const;

    KQOBJECT_WITH_POS m_kChanged;
    KQOBJECT_WITH_POS m_kCause;
};

// Change types: 0 the object moved to another state, 1 its anger flag was toggled.
struct KQOBJECT_MODIFIED : public KQOBJECT_MODIFIED_BASE {
    KQOBJECT_MODIFIED(const KQOBJECT_WITH_POS& changed, int32_t changeType);
    KQOBJECT_MODIFIED(const KQOBJECT_WITH_POS& changed, const KQOBJECT_WITH_POS& cause,
                      int32_t changeType);

    int32_t m_iChangeType;
};

// 0 an ordinary plus, 1 the larger plus of a hero-mode draw, 2 a plus given to the neighbour
// of a row-booster erasure.
using KQOBJECT_SCORE_MODIFY_TYPE = int32_t;

// A plus count given to a piece; the count on target is taken when the record is made.
// Without a changed object it is fatal ("Object score changed must be valid!").
struct KQOBJECT_SCORE_MODIFIED : public KQOBJECT_MODIFIED_BASE {
    KQOBJECT_SCORE_MODIFIED(const KQOBJECT_WITH_POS& changed,
                            KQOBJECT_SCORE_MODIFY_TYPE modifyType = 0);
    KQOBJECT_SCORE_MODIFIED(const KQOBJECT_WITH_POS& changed, const KQOBJECT_WITH_POS& cause,
                            KQOBJECT_SCORE_MODIFY_TYPE modifyType = 0);

    int32_t m_iCountOnTarget;
    KQOBJECT_SCORE_MODIFY_TYPE m_iModifyType;
};

// One erased object. Erase causes: 0 a match or a one-cell erasure, 1 the erase-row booster,
// 2 the erase-type booster, -1 not given. The count on target is the object's
// GetCountOnTarget when it was fed to the targets, else 0.
struct KQOBJECT_ERASED : public KQOBJECT_WITH_POS {
    KQOBJECT_ERASED(std::shared_ptr<KQObject> object, const KQCELLINDEX& pos, bool isTarget,
                    bool isFed, bool isDirect = true, int32_t eraseCause = -1);

    // Never change: the presentation neither delays by group nor keeps the view.
    bool IsStaggeredByGroup() const { return false; }
    bool IsRemoveView() const { return true; }

    bool m_bIsTarget;
    int32_t m_iCountOnTarget;
    bool m_bIsDirect;
    int32_t m_iEraseCause;
    bool m_bIsSoilErased = false;
};

struct KQOBJECT_ERASED_ARRAY : public std::vector<KQOBJECT_ERASED> {
    bool is_exist(const std::shared_ptr<KQObject>& object) const;
    // Appends {object, position, IsObjectTarget, FeedObjectToTarget} unless the object is
    // already present. Without a level the entry is neither a target nor fed (logged).
    void add_erase(const KQOBJECT_WITH_POS& object,
                   const std::shared_ptr<KQLevelRuntimeBase>& level);
};

// The object created by a merge or a collection, and whether it is fed to the targets at
// once instead of staying on the board (the object's IsEraseImmediately).
struct KQOBJECT_GENERATED {
    KQOBJECT_GENERATED() = default;
    KQOBJECT_GENERATED(std::shared_ptr<KQObject> object, const KQCELLINDEX& pos);

    std::shared_ptr<KQObject> m_pObject;
    KQCELLINDEX m_kPos;
    bool m_bEraseImmediately = false;
};

// The shape of an erased group. Pattern types: 0 no valid shape, 1 line of three, 2 line of
// four, 3 five in an L or T, 4 line of five, 5 six or more in two crossing lines of at least
// three, 6 six or more with a line of at least five, 7 one or two objects. Arms are the
// directions (up, right, down, left) whose neighbour of the centre object is in the group.
struct KQOBJECT_ERASE_SHAPE {
    KQOBJECT_ERASE_SHAPE() = default;
    explicit KQOBJECT_ERASE_SHAPE(const KQObjectSet& objects);

    // Classifies the set; answers whether the type is not 0. Sets of three or more must stand
    // on cells (fatal "Object shape only work for cellmap objects...").
    bool Init(const KQObjectSet& objects);
    // Pattern type 7 centred on the object.
    bool Init(const std::shared_ptr<KQObject>& object);

    int32_t m_iPatternType = 0;
    KQCELLINDEX m_kCenter;
    std::shared_ptr<KQObject> m_pCenterObj;
    std::vector<KQDIRECTION> m_aArms;
};

// What a group hits beyond itself. Impact types: 0 none, 1 by line, 2 by point, 3 erase by
// line, 4 erase by type, 5 by row, 6 by column, 7 super point by row, 8 super point by
// column.
struct KQOBJECT_IMPACT {
    void InitAsByLine(const KQCELLINDEX& center, const std::vector<KQCELLINDEX>& points);
    void InitAsByPoint(const KQCELLINDEX& center, const std::vector<KQCELLINDEX>& points);
    void InitAsEraseByLine(const KQCELLINDEX& center,
                           const std::vector<KQOBJECT_WITH_POS>& objects);
    void InitAsEraseByType(const KQCELLINDEX& center,
                           const std::vector<KQOBJECT_WITH_POS>& objects);
    void InitAsByRow(const KQCELLINDEX& center, const std::vector<KQCELLINDEX>& points);
    void InitAsByCol(const KQCELLINDEX& center, const std::vector<KQCELLINDEX>& points);
    void InitAsSuperPointByRow(const KQCELLINDEX& center);
    void InitAsSuperPointByCol(const KQCELLINDEX& center);

    // The points whose offset from the centre points purely in dir, ascending.
    std::vector<KQCELLINDEX> GetPointsByDir(KQDIRECTION dir) const;

    int32_t m_iImpactType = 0;
    KQCELLINDEX m_kCenter;
    std::vector<KQCELLINDEX> m_aPoints;
    std::vector<KQOBJECT_WITH_POS> m_aObjects;
};

// One erased group. Combination kinds: 0 at construction, 1 plain erasure (boosters and
// climber rescue too), 2 merge into the generated object, 5 super boom, 6 Grass Maker,
// 7 hero-mode point. Plus to target: the boss target's extra for this group.
struct KQOBJECTS_ERASED : public KQOBJECT_ERASED_ARRAY {
    int32_t m_iCombineType = 0;
    KQOBJECT_GENERATED m_kGenerated;
    KQOBJECT_ERASE_SHAPE m_shape;
    KQOBJECT_IMPACT m_kImpact;
    int32_t m_iPlusToTarget = 0;
};

// Objects created by one source. Generation kinds: 0 generate-new, 1 wolf, 2 egg laid in
// place, 3 hole left by a mole, 5 new mole, 6 ice around an iceberg, 8 wrapped on a grove
// cell, 9 unwrapped object. Erase cause: 1 when the row booster caused it, else -1.
struct KQOBJECT_NEW_GENERATED {
    std::vector<KQOBJECT_WITH_POS> m_aNewObjects;
    int32_t m_iGenerateType = 0;
    KQOBJECT_WITH_POS m_kSource;
    int32_t m_iEraseCause = -1;
};

// An object moved by a state change (not by the fill).
struct KQOBJECT_MOVED {
    KQCELLINDEX m_kFrom;
    KQOBJECT_WITH_POS m_kTo;
};

// One move of a conveyor or climb chain; danger: the destination row is dangerous for a
// climber. Built without squares it starts on the object's square and its destination
// carries no meaning (the invalid index).
struct KQOBJECT_CYCLE_MOVE {
    KQOBJECT_CYCLE_MOVE(std::shared_ptr<KQObject> object, const KQCELLINDEX& from,
                        const KQCELLINDEX& to, bool danger);
    KQOBJECT_CYCLE_MOVE(std::shared_ptr<KQObject> object, bool danger);

    std::shared_ptr<KQObject> m_pObject;
    KQCELLINDEX m_kFrom;
    KQCELLINDEX m_kTo;
    bool m_bDanger;
};

// A squirt-gun jet: angle in degrees (0 right, 90 down, 180 left, 270 up), the gun's square
// as x + 8y.
struct KQOBJECT_FROM_TO {
    KQOBJECT_FROM_TO(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t angle,
                     int32_t gunIndex);

    KQCELLINDEX m_kFrom;
    KQCELLINDEX m_kTo;
    int32_t m_iAngle;
    int32_t m_iGunIndex;
};

// 0 the cell was unfrozen, 1 its type changed to grass.
using KQCELLMODIFY_TYPE = int32_t;

// A changed cell at its own index; the soil flag tells that it had soil.
struct KQCELL_MODIFIED {
    KQCELL_MODIFIED(std::shared_ptr<KQCell> cell, KQCELLMODIFY_TYPE modifyType,
                    bool hasSoil = false);

    std::shared_ptr<KQCell> m_pCell;
    KQCELLINDEX m_kPos;
    KQCELLMODIFY_TYPE m_iModifyType;
    bool m_bHasSoil;
};

// A hero-mode point; direction 0 erases its row, 1 its column.
struct KQOBJECT_SUPER_POINT {
    KQCELLINDEX m_kPoint;
    int32_t m_iDirection = 0;
};

// 0 on the board before the fill, 1 generated by the fill.
using KQOBJECT_GENERATE_TYPE = int32_t;

// One object's path through the fill: its square and visibility in every frame.
struct KQOBJECT_FRAME {
    int32_t m_iRuntimeID = 0;
    std::shared_ptr<KQObject> m_pObject;
    bool m_bIsNew = false;
    bool m_bInGenRow = false;  // a new object entering through the generating row
    KQCELLINDEX m_kStart;
    std::vector<KQCELLINDEX> m_aMoveSteps;  // exactly m_iFrameCount entries
    std::vector<bool> m_aVisible;
    KQOBJECT_GENERATE_TYPE m_iGenerateType = 0;
};

struct KQOBJECT_FRAMES {
    int32_t m_iFrameCount = 0;
    std::vector<KQOBJECT_FRAME> m_aFrames;
};

using KQOBJECTS_STATE_MODIFIED = std::vector<KQOBJECT_MODIFIED>;
using KQOBJECTS_SCORE_MODIFIED = std::vector<KQOBJECT_SCORE_MODIFIED>;
using KQOBJECTS_NEW_GENERATED = std::vector<KQOBJECT_NEW_GENERATED>;
using KQOBJECTS_MOVED = std::vector<KQOBJECT_MOVED>;
using KQOBJECTS_SQUIRT_GUN_MODIFIED = std::vector<KQOBJECT_FROM_TO>;
using KQCELLS_MODIFIED = std::vector<KQCELL_MODIFIED>;
// One chain per conveyor path.
using KQOBJECTS_MOVED_CYCLE = std::vector<std::vector<KQOBJECT_CYCLE_MOVE>>;
// The erased groups of a step, in production order.
using KQOBJECTS_ERASED_LIST = std::vector<KQOBJECTS_ERASED>;

// The hero-mode points of a step.
using KQOBJECT_SUPER_POINTS = std::vector<KQOBJECT_SUPER_POINT>;
// Every shuffled object with the square it stood on before the shuffle.
using KQOBJECTS_WITH_POS = std::vector<KQOBJECT_WITH_POS>;

// The squares the clamp box hits.
using KQOBJECT_CLAMPBOX_RESULT = std::set<KQCELLINDEX>;

// The squares struck between electrodes, and per row and per column with a chain its first
// and last electrode.
struct KQOBJECT_ELECTRODE_RESULT {
    std::set<KQCELLINDEX> m_kStruckCells;
    std::vector<KQCELLINDEX> m_aRowEnds;
    std::vector<KQCELLINDEX> m_aColEnds;
};

// New climbers by their generating square moved one row down, climbers that left the board
// by the square just above their column, and the climb chains.
struct KQOBJECT_CLIMBER_RESULT {
    std::map<KQCELLINDEX, std::shared_ptr<KQObject>> m_kNewClimbers;
    std::map<KQCELLINDEX, std::shared_ptr<KQObject>> m_kClimbersOut;
    KQOBJECTS_MOVED_CYCLE m_aClimbChains;
};

// a before b when a's square comes first in x + 8y order; both must stand on cells.
bool CompareForObjectOnCellMap(const std::shared_ptr<KQObject>& a,
                               const std::shared_ptr<KQObject>& b);

// One collect target's progress. JSON keys: "iCollectType", "iCurCount", "iTotalCount",
// "bIsClimber".
struct COLLECT_TARGET_INFO : public IJsonSerializable {
    Json::Value toJSON() const override;
    // A null value changes nothing; any other non-object is logged and changes nothing.
    void Parse(const Json::Value& value) override;

    int32_t iCollectType = 0;  // the target's object type
    int32_t iCurCount = 0;
    int32_t iTotalCount = 0;
    bool bIsClimber = false;
};

// The result of a played level; the JSON keys are the member names.
struct KQLEVEL_RESULT : public IJsonSerializable {
    Json::Value toJSON() const override;
    // A null value changes nothing; any other non-object is logged and changes nothing.
    // "aTargetsInfo", "aScoreValue" and "aFruitGotByStar" must be arrays (fatal "invalid
    // aTargetsInfo" ...); the fruit array fills the first four entries.
    void Parse(const Json::Value& value) override;

    // Every target info has iCurCount >= iTotalCount, and iStar > 0.
    bool CheckTargetFinished() const;
    // iTotalTargetValue on the broken line through (0, 0), (value i, percents[i - 1]) for the
    // first three score values and (fourth score value, last); last at or beyond it. Both
    // the percentages and the four score values must rise (fatal otherwise).
    float GetPercent(const std::array<float, 3>& percents, float last) const;

    bool bIsSucceed = false;
    std::vector<COLLECT_TARGET_INFO> aTargetsInfo;
    int32_t iTotalTargetValue = 0;
    int32_t iStar = 0;
    int32_t iScore = 0;
    int32_t iFruit = 0;
    int32_t iLevelMode = KQLEVEL_MODE_MOVES;
    int32_t iLevelType = KQLEVEL_TYPE_NORMAL;
    int32_t iLeftMoves = 0;
    int32_t iLeftSeconds = 0;
    std::vector<int32_t> aScoreValue;  // the star value points
    std::array<int32_t, 4> aFruitGotByStar{};
};

// Step kinds.
using KQSTABLIZE_STEP_TYPE = int32_t;
inline constexpr KQSTABLIZE_STEP_TYPE KQSTABLIZE_STEP_TYPE_STABLIZE = 0;  // a cascade
inline constexpr KQSTABLIZE_STEP_TYPE KQSTABLIZE_STEP_TYPE_SHUFFLE = 1;
inline constexpr KQSTABLIZE_STEP_TYPE KQSTABLIZE_STEP_TYPE_STASH = 2;
inline constexpr KQSTABLIZE_STEP_TYPE KQSTABLIZE_STEP_TYPE_END = 3;
inline constexpr KQSTABLIZE_STEP_TYPE KQSTABLIZE_STEP_TYPE_AFTER_END = 4;

// What a producer fills before a step is made. Every reference may be absent (null), which
// leaves the step's field empty; Init copies what is present, so the referenced records only
// need to live until then. A producer that gives its records up sets m_bGiveRecords: Init
// then moves them out (they must not be const objects) instead of copying.
struct KQCELLMAP_STABLIZE_STEP_INIT {
    const KQOBJECT_FRAMES* m_pMoveFrames = nullptr;
    const KQOBJECTS_ERASED_LIST* m_pErasedObjects = nullptr;
    const KQCELLS_MODIFIED* m_pCellsModified = nullptr;
    const KQOBJECTS_STATE_MODIFIED* m_pObjectsStateModifiedPreErase = nullptr;
    const KQOBJECTS_SCORE_MODIFIED* m_pObjectsScored = nullptr;
    const KQOBJECTS_MOVED* m_pObjectsMoved = nullptr;
    const KQOBJECTS_NEW_GENERATED* m_pObjectsNewGenerated = nullptr;
    const KQOBJECTS_STATE_MODIFIED* m_pObjectsStateModifiedPostFill = nullptr;
    const KQOBJECTS_SCORE_MODIFIED* m_pObjectsScoreModifiedPostFill = nullptr;
    const KQOBJECTS_NEW_GENERATED* m_pObjectsNewGeneratedPostFill = nullptr;
    const KQOBJECT_SUPER_POINTS* m_pSuperPoints = nullptr;
    const KQOBJECTS_SQUIRT_GUN_MODIFIED* m_pSquirtGunModifiedPostFill = nullptr;
    const KQOBJECTS_WITH_POS* m_pShuffleResult = nullptr;
    const KQOBJECT_CLAMPBOX_RESULT* m_pClampBoxResult = nullptr;
    const KQOBJECT_ELECTRODE_RESULT* m_pElectrodeResult = nullptr;
    const KQOBJECT_CLIMBER_RESULT* m_pClimberResult = nullptr;
    const KQOBJECTS_MOVED_CYCLE* m_pCycleObjectsMoved = nullptr;
    bool m_bIsMove = false;  // the step belongs to the cascade of a player's swap
    bool m_bGiveRecords = false;
};

// One step of the board, played by the presentation, which then asks it for the next one
// (Stablize) until there is none. A step keeps the objects its records name alive.
class KQCellMapStablizeStep {
public:
    // A new step of the kind's class (0 cascade, 1 shuffle, 2 stash, 3 end, 4 after end);
    // any other kind throws std::invalid_argument ("Invalid step type!").
    static std::shared_ptr<KQCellMapStablizeStep> Create(KQSTABLIZE_STEP_TYPE kind);

    KQCellMapStablizeStep();
    KQCellMapStablizeStep(const KQCellMapStablizeStep&) = delete;
    KQCellMapStablizeStep& operator=(const KQCellMapStablizeStep&) = delete;
    virtual ~KQCellMapStablizeStep();

    // Keeps the controller (weakly) and its cell map, copies the move flag and every present
    // record. False, logged, without a controller; a producer then throws "Failed to
    // initialize new step!".
    virtual bool Init(const std::shared_ptr<KQCellMapController>& controller,
                      const KQCELLMAP_STABLIZE_STEP_INIT& init);
    // Back to the state of a new step of its kind, the objects its records named let go and
    // the records' storage kept or given back: a producer that keeps its dropped steps
    // makes them again in place (Init follows).
    virtual void Reset();
    // The step that follows, from the controller's pipeline with this step's move flag; none
    // once the controller is gone.
    virtual std::shared_ptr<KQCellMapStablizeStep> Stablize();
    // The cell map's CheckIsStable.
    virtual bool IsStable() const;

    virtual const KQOBJECTS_ERASED_LIST& GetErasedObjects() const;
    virtual const KQOBJECT_FRAMES& GetMoveFrames() const;
    virtual const KQCELLS_MODIFIED& GetCellsModified() const;
    virtual const KQOBJECTS_STATE_MODIFIED& GetObjectsStateModifiedPreErase() const;
    virtual const KQOBJECTS_SCORE_MODIFIED& GetObjectsScored() const;
    virtual const KQOBJECTS_NEW_GENERATED& GetObjectsNewGenerated() const;
    virtual const KQOBJECTS_MOVED& GetObjectsMoved() const;
    virtual const KQOBJECTS_STATE_MODIFIED& GetObjectsStateModifiedPostFill() const;
    virtual const KQOBJECTS_SCORE_MODIFIED& GetObjectsScoreModifiedPostFill() const;
    virtual const KQOBJECTS_SQUIRT_GUN_MODIFIED& GetSquirtGunModifiedPostFill() const;
    virtual const KQOBJECTS_NEW_GENERATED& GetObjectsNewGeneratedPostFill() const;
    virtual const KQOBJECT_SUPER_POINTS& GetSuperPoints() const;
    // The kinds' extra results; empty values here.
    virtual KQOBJECTS_WITH_POS GetShuffleResult() const;
    virtual KQOBJECT_CLAMPBOX_RESULT GetClampBoxResult() const;
    virtual KQOBJECT_ELECTRODE_RESULT GetElectrodeResult() const;
    virtual KQOBJECTS_MOVED_CYCLE GetCycleObjectsMoved() const;
    virtual KQOBJECT_CLIMBER_RESULT GetClimberResult() const;

    KQSTABLIZE_STEP_TYPE GetStepType() const { return m_iStepType; }
    bool IsMove() const { return m_bIsMove; }
    const std::shared_ptr<KQCellMap>& GetCellMap() const { return m_pCellMap; }

protected:
    explicit KQCellMapStablizeStep(KQSTABLIZE_STEP_TYPE kind);

    std::shared_ptr<KQCellMapController> GetController() const { return m_pController.lock(); }

private:
    KQSTABLIZE_STEP_TYPE m_iStepType;
    bool m_bIsMove = false;
    std::shared_ptr<KQCellMap> m_pCellMap;
    std::weak_ptr<KQCellMapController> m_pController;
    KQOBJECTS_ERASED_LIST m_aErasedObjects;
    KQOBJECT_FRAMES m_kMoveFrames;
    KQCELLS_MODIFIED m_aCellsModified;
    KQOBJECTS_STATE_MODIFIED m_aObjectsStateModifiedPreErase;
    KQOBJECTS_SCORE_MODIFIED m_aObjectsScored;
    KQOBJECTS_NEW_GENERATED m_aObjectsNewGenerated;
    KQOBJECTS_MOVED m_aObjectsMoved;
    KQOBJECTS_STATE_MODIFIED m_aObjectsStateModifiedPostFill;
    KQOBJECTS_NEW_GENERATED m_aObjectsNewGeneratedPostFill;
    KQOBJECTS_SCORE_MODIFIED m_aObjectsScoreModifiedPostFill;
    KQOBJECTS_SQUIRT_GUN_MODIFIED m_aSquirtGunModifiedPostFill;
    KQOBJECT_SUPER_POINTS m_aSuperPoints;
};

// Kind 1: also carries the shuffle result, which the init record must hold (Init is false,
// logged, without it).
class KQCellMapShuffleStep : public KQCellMapStablizeStep {
public:
    KQCellMapShuffleStep();

    bool Init(const std::shared_ptr<KQCellMapController>& controller,
              const KQCELLMAP_STABLIZE_STEP_INIT& init) override;
    KQOBJECTS_WITH_POS GetShuffleResult() const override;

private:
    KQOBJECTS_WITH_POS m_aShuffleResult;
};

// Kind 2: also carries the clamp box, electrode, climber and conveyor results that the init
// record holds.
class KQCellMapStashStep : public KQCellMapStablizeStep {
public:
    KQCellMapStashStep();

    bool Init(const std::shared_ptr<KQCellMapController>& controller,
              const KQCELLMAP_STABLIZE_STEP_INIT& init) override;
    KQOBJECT_CLAMPBOX_RESULT GetClampBoxResult() const override;
    KQOBJECT_ELECTRODE_RESULT GetElectrodeResult() const override;
    KQOBJECTS_MOVED_CYCLE GetCycleObjectsMoved() const override;
    KQOBJECT_CLIMBER_RESULT GetClimberResult() const override;

private:
    KQOBJECT_CLAMPBOX_RESULT m_kClampBoxResult;
    KQOBJECT_ELECTRODE_RESULT m_kElectrodeResult;
    KQOBJECT_CLIMBER_RESULT m_kClimberResult;
    KQOBJECTS_MOVED_CYCLE m_aCycleObjectsMoved;
};

// Kind 3: closes a player's move; the end-of-move changes are in its after-fill records.
class KQCellMapEndStep : public KQCellMapStablizeStep {
public:
    KQCellMapEndStep();

    // The off-board objects' step when there is one; else the shuffle step when no move is
    // possible; else the level is stored for resuming and no step follows: the move is over.
    void Reset() override;
    std::shared_ptr<KQCellMapStablizeStep> Stablize() override;

    // The board still holds the possible move found just before this step was made (the end
    // of the move changed no piece), so Stablize need not search for one again.
    void SetPossibleMoveKept(bool kept) { m_bPossibleMoveKept = kept; }

private:
    bool m_bPossibleMoveKept = false;
};

// Kind 4: the off-board objects' step; the pipeline follows it as it follows a cascade.
class KQCellMapAfterEndStep : public KQCellMapStablizeStep {
public:
    KQCellMapAfterEndStep();
};
