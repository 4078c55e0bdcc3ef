#pragma once
// The board controller of one level in play: it changes the cell map for the level runtime
// and answers with the step the presentation plays; each step asks it for the next one.
// It also offers the small board services the stabilizer and the boosters share.
//
// Steps hold the controller weakly; it is always held by a shared pointer (Create).

#include <memory>
#include <set>
#include <vector>

#include "Classes/MatchKernel/KQBaseDef.h"
#include "Classes/MatchKernel/KQCellMap.h"
#include "Classes/MatchKernel/KQCellMapPosRecorder.h"
#include "Classes/MatchKernel/KQObject.h"
#include "Classes/MatchKernel/KQRuntimeTypes.h"

class KQLevelRuntime;

class KQCellMapController : public std::enable_shared_from_this<KQCellMapController> {
public:
    static std::shared_ptr<KQCellMapController> Create();

    KQCellMapController(const KQCellMapController&) = delete;
    KQCellMapController& operator=(const KQCellMapController&) = delete;
    ~KQCellMapController();

    // Keeps the level (weakly) and the board and records every square's object; true.
    bool Init(const std::shared_ptr<KQLevelRuntime>& level,
              const std::shared_ptr<KQCellMap>& cellMap);

    // The step that follows: a cascade step while anything on the board is erasable or
    // fillable; none on a board at rest (the stash, end and shuffle steps are not made
    // here yet). Fatal without a cell map ("CellMap must be valid during
    // stablizing!"). isMove: the cascade belongs to a player's swap; clearScore: the pass
    // resets the plus counts of the pieces it does not erase.
    std::shared_ptr<KQCellMapStablizeStep> Stablize(bool isMove, bool clearScore);
    // A cascade step (kind 0) from the record, which must not carry move frames yet (fatal
    // "Frames should have not been initialized yet!"); throws "Failed to initialize new
    // step!" when the step refuses the record. The fill does not run here yet: the step's
    // move frames stay empty.
    std::shared_ptr<KQCellMapStablizeStep> CreateStep(KQCELLMAP_STABLIZE_STEP_INIT& init,
                                                      bool isMove);

    // Stash steps (KQCellMapControllerStash.cpp): the work the board does on its own once a
    // cascade has come to rest. Each stash step does one of: an electrode discharge (with
    // the clamp box when one is due), one conveyor turn, the clamp box with or without the
    // climbers' turn. Within a move the conveyors turn at most once and only from the
    // second move of the level on, climbers climb at most once and appear at most once.
    //
    // The next stash step (kind 2), or none when the stash has nothing to do. The board
    // must be stable (fatal "Cellmap must be Stable!"). isMove: the cascade began with a
    // player's swap.
    std::shared_ptr<KQCellMapStablizeStep> CreateStashStep(bool isMove);
    // Every object on a conveyor path moves one square along it, one chain per path.
    void TriggerConveyor(KQOBJECTS_MOVED_CYCLE& chains);
    // Places one new climber per type on the climber generators (climber phase 2).
    void TriggerClimberGenerate(KQOBJECT_CLIMBER_RESULT& result,
                                const std::vector<KQOBJECT_TYPE>& types);
    // Every climber rises past the next movable object above it; a climber with none
    // above leaves the board and sets the level's climber-out flag (climber phase 0).
    void TriggerClimberClimb(KQOBJECT_CLIMBER_RESULT& result);
    // Draws about 3 x clampCount squares, targets first, and erases them; nothing for a
    // count below 1. The electrode's struck squares are not drawn.
    void TriggerClampBox(KQOBJECTS_ERASED_LIST& erased, KQCELLS_MODIFIED& cellsModified,
                         KQOBJECTS_NEW_GENERATED& newGenerated,
                         KQOBJECTS_STATE_MODIFIED& stateModified, KQOBJECTS_MOVED& moved,
                         KQOBJECT_CLAMPBOX_RESULT& clampCells,
                         const KQOBJECT_ELECTRODE_RESULT& electrode, int32_t clampCount);
    // Draws one square of from (KQRandomNext() % size) into clampCells and removes it
    // from from; unless from is all, also from all and, unless from is blockers, from
    // blockers. Nothing for an empty from.
    static void RandClampTarget(KQOBJECT_CLAMPBOX_RESULT& clampCells,
                                std::vector<KQCELLINDEX>& from, std::vector<KQCELLINDEX>& blockers,
                                std::vector<KQCELLINDEX>& all);
    // End of stash steps.

    // The movable normal pieces, not climbers, in FindAllMovableObjects order, on squares
    // outside excluded and not grove (type 5); unless movable, not on generating squares.
    // These are the objects on which state changes may place new objects.
    KQObjectList FindReplacableObjects(const std::set<KQCELLINDEX>& excluded, bool movable) const;
    // Sets to 0 the plus count of every movable normal piece not in kept; a movable object
    // with a normal part that is not normal is fatal ("Should be Normal object").
    void ClearObjectScore(const KQObjectSet& kept) const;
    // The square for the object a merging set becomes: the set's object with most
    // neighbours (up, right, down, left) in the set, an object that moved since the last
    // recording always winning. An object without a neighbour in the set is fatal ("Object
    // to be erased should connect to at least 1 neighbour object").
    KQCELLINDEX CalculateNewGenPos(const KQObjectSet& objects) const;
    // Grass calms, mud (type 3) angers: toggles the anger of every movable object that can
    // be angry and is angry on grass or calm on mud, appending one change (type 1) each; true.
    bool UpdateObjectsAngryState(KQOBJECTS_STATE_MODIFIED& modified) const;
    // Clears the soil (type 4 to 1) under every entry of the group whose object can erase
    // soil, marks the entry and feeds one soil target (type 20) per square. Nothing without
    // a level.
    void EraseSoil(KQOBJECTS_ERASED& erased) const;

    // Booster erasures (KQCellMapControllerBooster.cpp).
    // The erase boosters answer a cascade step (move flag false, with the fill) or none when
    // they have nothing to act on. A missing board or level is fatal.
    // The row: frozen squares thaw, erasable objects are hit (the calm target pieces above
    // and below each get plus 1), soil under the others is cleared. "CellMap must be
    // valid!", "Level instance must be valid!".
    std::shared_ptr<KQCellMapStablizeStep> EraseOneRow(int32_t row);
    // The movable normal pieces of the column. "CellMap must be valid!", "Level instance
    // must be valid!".
    std::shared_ptr<KQCellMapStablizeStep> EraseOneCol(int32_t col);
    // The movable normal pieces of the type; only the tapped square's entry is direct.
    // "CellMap Must be valid!", "Level Must be valid!".
    std::shared_ptr<KQCellMapStablizeStep> EraseOneType(const KQCELLINDEX& index,
                                                        KQOBJECT_TYPE type);
    // One square: a frozen square only thaws; otherwise its object if the erase-cell booster
    // can erase it. "CellMap Must be valid!", "Level Must be valid!".
    std::shared_ptr<KQCellMapStablizeStep> EraseOneCell(const KQCELLINDEX& index);
    // Every square of the set as EraseOneCell would, into the given lists (no step).
    void EraseCells(const std::set<KQCELLINDEX>& cells, KQOBJECTS_ERASED_LIST& erased,
                    KQCELLS_MODIFIED& cellsModified, KQOBJECTS_NEW_GENERATED& newGenerated,
                    KQOBJECTS_STATE_MODIFIED& stateModified, KQOBJECTS_MOVED& moved);
    // Every calm target piece gets plus more; always a step (its scores may be empty).
    std::shared_ptr<KQCellMapStablizeStep> PlusTargetObjects(int32_t plus);
    // Calms every angry movable object; always a step (its changes may be empty).
    std::shared_ptr<KQCellMapStablizeStep> MakeAngryObjectsHappy();
    // Hero mode: up to count calm target pieces drawn at random get plus (seven in ten,
    // modify type 0) or extraPlus (modify type 1).
    KQOBJECTS_SCORE_MODIFIED PlusRandomTargetObjects(int32_t count, int32_t plus,
                                                     int32_t extraPlus);
    // End of booster erasures.

    std::shared_ptr<KQLevelRuntime> GetLevel() const { return m_pLevel.lock(); }
    const std::shared_ptr<KQCellMap>& GetCellMap() const { return m_pCellMap; }
    // The objects whose square changed between the last two recordings.
    const KQObjectSet& GetDiffObjs() const { return m_diffObjs; }

    // Climber phase: 0 climbers are generated next, 1 they climb next, 2 they were just
    // generated; 0 at construction, 1 after Init.
    int32_t GetClimberPhase() const { return m_iClimberPhase; }
    void SetClimberPhase(int32_t phase) { m_iClimberPhase = phase; }
    // An electrode discharged in the stash of a player's move, so the climbers still get
    // their turn.
    bool IsElectrodeAfterMove() const { return m_bElectrodeAfterMove; }
    void SetElectrodeAfterMove(bool value) { m_bElectrodeAfterMove = value; }
    // A shuffle step was made; the next stash request answers no step and clears it.
    bool IsJustShuffled() const { return m_bJustShuffled; }
    void SetJustShuffled(bool value) { m_bJustShuffled = value; }
    // Move phase: 0 no move has ended yet, 1 restored from an archive, 2 a player's move
    // has ended (set by the end step).
    int32_t GetMovePhase() const { return m_iMovePhase; }
    void SetMovePhase(int32_t phase) { m_iMovePhase = phase; }
    // The conveyors have moved in the current move; the end step clears it.
    bool IsConveyorMoved() const { return m_bConveyorMoved; }
    void SetConveyorMoved(bool value) { m_bConveyorMoved = value; }

private:
    KQCellMapController() = default;

    // The board; fatal without one ("CellMap must be valid!").
    const KQCellMap& RequireCellMap() const;

    std::weak_ptr<KQLevelRuntime> m_pLevel;
    std::shared_ptr<KQCellMap> m_pCellMap;
    KQObjectSet m_diffObjs;
    KQCellMapPosRecorder m_kPosRecorder;
    int32_t m_iClimberPhase = 0;
    bool m_bElectrodeAfterMove = false;
    bool m_bJustShuffled = false;
    int32_t m_iMovePhase = 0;
    bool m_bConveyorMoved = false;
};
