#pragma once
// The board controller of one level in play: it changes the cell map for the level runtime
// and answers with the step the presentation plays; each step asks it for the next one.
// It also offers the small board services the stabilizer and the boosters share.
//
// Steps hold the controller weakly; it is always held by a shared pointer (Create).

#include <memory>
#include <set>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapPosRecorder.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCellMapFillStrategy2;
class KQLevelRuntimeBase;

class KQCellMapController : public std::enable_shared_from_this<KQCellMapController>,
                            public IJsonSerializable {
public:
    // Results of SwitchCell.
    static constexpr int32_t kSwitchAccepted = 0;
    static constexpr int32_t kSwitchRefused = 1;
    static constexpr int32_t kSwitchUndone = 2;
    // Cascade steps between two end steps. A real settle takes a handful (the demo levels at
    // most 28 in 6000 seeded plays each); a board whose new pieces keep lining up (one
    // piece type, or one that outweighs the others) would cascade for ever.
    static constexpr int32_t kMaxSettleCascades = 1000;

    static std::shared_ptr<KQCellMapController> Create();

    KQCellMapController(const KQCellMapController&) = delete;
    KQCellMapController& operator=(const KQCellMapController&) = delete;
    ~KQCellMapController() override;

    // Keeps the level (weakly) and the board, records every square's object and lets the
    // climbers climb first (KQCLIMBER_PHASE_CLIMB_NEXT); true.
    bool Init(const std::shared_ptr<KQLevelRuntimeBase>& level,
              const std::shared_ptr<KQCellMap>& cellMap);

    // {"m_diffObjs": [the {"x", "y"} square of every diff object still standing on it]},
    // in board order (x + 8y).
    Json::Value toJSON() const override;
    // Marks the controller restored (KQMOVE_PHASE_RESTORED). An object value replaces the diff
    // objects with the objects standing on the listed squares (when "m_diffObjs" is an array
    // and there is a board); other values change nothing else.
    void Parse(const Json::Value& value) override;

    // The player's swap of the objects on a and b: kSwitchAccepted (they stay exchanged: a
    // triggered super boom, a grass maker with a calm water piece, or a line through either),
    // kSwitchRefused (not neighbours, a square off the grid, or not both movable; nothing
    // changed) or kSwitchUndone (nothing would happen; exchanged back). Fatal without a board
    // ("Invalid cellmap instance").
    int32_t SwitchCell(const KQCELLINDEX& a, const KQCELLINDEX& b);

    // The step that follows. While anything is erasable or fillable, a cascade step (the
    // stabilizer pass, the placing of its objects and the fill). On a board at rest: the
    // stash step when the stash has work, else the end step when a move is possible, else
    // the shuffle step. Fatal without a cell map ("CellMap must be valid during
    // stablizing!"). isMove: the cascade belongs to a player's swap; clearScore: the pass
    // resets the plus counts of the pieces it does not erase.
    // None (logged) once the level's settle has failed, and none past kMaxSettleCascades
    // cascades since the last end step: the level's settle then fails (logged), so a board
    // that never comes to rest ends its move.
    std::shared_ptr<KQCellMapStablizeStep> Stablize(bool isMove, bool clearScore);
    // A cascade step (kind 0) from the record with the falls of the fill that follows its
    // erasures (KQCellMapFillStrategy2) as its move frames. The record must not carry
    // frames yet (fatal "Frames should have not been initialized yet!"); throws "Failed to
    // initialize new step!" when the step refuses the record.
    std::shared_ptr<KQCellMapStablizeStep> CreateStep(KQCELLMAP_STABLIZE_STEP_INIT& init,
                                                      bool isMove);
    // Whether cascade steps carry the records only the presentation reads: the fill's move
    // frames and the plus records (true unless set). Without them those records are empty,
    // and the board, the plus counts and every other record the same.
    bool GetViewRecordsKept() const { return m_bViewRecordsKept; }
    void SetViewRecordsKept(bool kept) { m_bViewRecordsKept = kept; }
    // The off-board objects' step from the level (none without a level or without work);
    // ExecuteExtraStep asks for it outside a move.
    std::shared_ptr<KQCellMapStablizeStep> CreateExtraStep(bool isMove);
    std::shared_ptr<KQCellMapStablizeStep> ExecuteExtraStep();

    // Shuffle, end and hero-mode steps (KQCellMapControllerSteps.cpp).
    //
    // Permutes the shufflable objects over their squares until no line stands (at most
    // 11 tries) and, when no move is then possible, lets the shuffle adjuster
    // arrange one; when that fails the level's shuffle-failed flag is set. Records the
    // positions. The shuffled objects with their squares before the shuffle; nothing without
    // a level. Every square of the grid must have a cell ("Cell must be valid").
    KQOBJECTS_WITH_POS Shuffle();
    // A shuffle step (kind 1) with the Shuffle result; the next stash request answers none.
    // None without a level, and none (logged) once the level's shuffle has failed or after
    // 10 shuffle steps without an end step between them (the level's shuffle then fails),
    // so a board that cannot be shuffled into a playable one ends its move.
    std::shared_ptr<KQCellMapStablizeStep> CreateShuffleStep(bool isMove);
    // The end step (kind 3) on a stable board (fatal "Cellmap must be Stable!"): the anger
    // update and, for a player's move on a level not just restored, the grove, grass and
    // squirt-gun bonuses, in its after-fill records. A player's move also ends here: move
    // phase KQMOVE_PHASE_MOVE_ENDED, conveyors not moved.
    std::shared_ptr<KQCellMapStablizeStep> CreateEndStep(bool isMove);
    // A hero-mode cascade step on a stable board: min(moves left, 6) random points holding
    // an object, each erasing the normal pieces of its row or column; the moves left drop by
    // the number of points. Fatal without a board ("Cellmap must be valid during
    // stablizing!") or on an unstable one ("Super mode step must be on a stable cellmap").
    std::shared_ptr<KQCellMapStablizeStep> MakeHeroModeStep();
    // The climber rescue: a cascade step erasing every climber of the three top rows; clears
    // the level's climber-out flag. None (logged) without a board or a level.
    std::shared_ptr<KQCellMapStablizeStep> EraseClimbersInDanger();

    // End-of-move bonuses.
    // Wraps the wrappable objects on grove squares (type 5), row by row.
    void ChangeObjectOnGrove(KQOBJECTS_NEW_GENERATED& newGenerated) const;
    // Adds plus to every calm normal target piece on a grass square (type 2), row by row.
    KQOBJECTS_SCORE_MODIFIED PlusTargetObjectsOnGrass(int32_t plus) const;
    // Every squirt gun, row by row, shoots in its directions (30 right, 31 left, 32 up, 33
    // down, 34 all four in that order); a jet adds plus to the calm normal target pieces it
    // passes and is recorded when it passed a square. A listed gun that is none is fatal
    // ("should be squirt gun!").
    void PlusTargetObjectsBySquirtGun(KQOBJECTS_SCORE_MODIFIED& scores,
                                      KQOBJECTS_SQUIRT_GUN_MODIFIED& jets, int32_t plus) const;
    void ImplPlusTargetObjectsBySquirtGunRight(KQOBJECTS_SCORE_MODIFIED& scores,
                                               KQOBJECTS_SQUIRT_GUN_MODIFIED& jets, int32_t plus,
                                               const KQCELLINDEX& gun) const;
    void ImplPlusTargetObjectsBySquirtGunLeft(KQOBJECTS_SCORE_MODIFIED& scores,
                                              KQOBJECTS_SQUIRT_GUN_MODIFIED& jets, int32_t plus,
                                              const KQCELLINDEX& gun) const;
    void ImplPlusTargetObjectsBySquirtGunUp(KQOBJECTS_SCORE_MODIFIED& scores,
                                            KQOBJECTS_SQUIRT_GUN_MODIFIED& jets, int32_t plus,
                                            const KQCELLINDEX& gun) const;
    void ImplPlusTargetObjectsBySquirtGunDown(KQOBJECTS_SCORE_MODIFIED& scores,
                                              KQOBJECTS_SQUIRT_GUN_MODIFIED& jets, int32_t plus,
                                              const KQCELLINDEX& gun) const;
    // One square of a jet going in dir: whether the jet goes on past it (see the .cpp).
    bool ImplPlusTargetObjectsBySquirtGun(KQOBJECTS_SCORE_MODIFIED& scores, int32_t plus, int32_t x,
                                          int32_t y, KQDIRECTION dir) const;
    // End of shuffle, end and hero-mode steps.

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
    // Places one new climber per type on the climber generators (KQCLIMBER_PHASE_JUST_GENERATED).
    void TriggerClimberGenerate(KQOBJECT_CLIMBER_RESULT& result,
                                const std::vector<KQOBJECT_TYPE>& types);
    // Every climber rises past the next movable object above it; a climber with none
    // above leaves the board and sets the level's climber-out flag (KQCLIMBER_PHASE_GENERATE_NEXT).
    void TriggerClimberClimb(KQOBJECT_CLIMBER_RESULT& result);
    // Draws 2 x clampCount squares among the targets, clampCount among the blockers and
    // clampCount more among all clampable squares (a draw whose list is empty passes to
    // the next list), then erases them; nothing for a count below 1. Harder levels aim
    // less often at soil, target obstacles and indirect targets, more at target pieces.
    // The electrode's struck squares are not drawn.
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
    // All are fatal without a board, the erasures also without a level. The erase boosters
    // answer a cascade step (move flag false, with the fill) or none when they have nothing
    // to act on.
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
    // "CellMap Must be valid!", "Level Must be valid!".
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

    std::shared_ptr<KQLevelRuntimeBase> GetLevel() const { return m_pLevel.lock(); }
    const std::shared_ptr<KQCellMap>& GetCellMap() const { return m_pCellMap; }
    // The objects whose square changed between the last two recordings.
    KQObjectSet GetDiffObjs() const;

    // Climber phase (KQCLIMBER_PHASES): GENERATE_NEXT at construction, CLIMB_NEXT after Init.
    int32_t GetClimberPhase() const { return m_iClimberPhase; }
    void SetClimberPhase(int32_t phase) { m_iClimberPhase = phase; }
    // An electrode discharged in the stash of a player's move, so the climbers still get
    // their turn.
    bool IsElectrodeAfterMove() const { return m_bElectrodeAfterMove; }
    void SetElectrodeAfterMove(bool value) { m_bElectrodeAfterMove = value; }
    // A shuffle step was made; the next stash request answers no step and clears it.
    bool IsJustShuffled() const { return m_bJustShuffled; }
    void SetJustShuffled(bool value) { m_bJustShuffled = value; }
    // Move phase (KQMOVE_PHASES); the end step sets MOVE_ENDED.
    int32_t GetMovePhase() const { return m_iMovePhase; }
    void SetMovePhase(int32_t phase) { m_iMovePhase = phase; }
    // The conveyors have moved in the current move; the end step clears it.
    bool IsConveyorMoved() const { return m_bConveyorMoved; }
    void SetConveyorMoved(bool value) { m_bConveyorMoved = value; }

private:
    KQCellMapController() = default;

    // The board; fatal without one ("CellMap must be valid!").
    const KQCellMap& RequireCellMap() const;
    bool IsDiffObject(const KQObject& object) const;
    // Makes a step of the kind from the record; throws "Failed to initialize new step!" when
    // the step refuses it. Cascade and end steps come from m_aKeptSteps when one is free.
    std::shared_ptr<KQCellMapStablizeStep> MakeStep(KQSTABLIZE_STEP_TYPE kind,
                                                    const KQCELLMAP_STABLIZE_STEP_INIT& init);
    // A kept step of the kind that nobody else holds, reset; else a new one, kept when there
    // is room.
    std::shared_ptr<KQCellMapStablizeStep> NewStep(KQSTABLIZE_STEP_TYPE kind);
    // One jet from the gun in dir; appended to jets when it passed a square.
    void ShootSquirtGun(KQOBJECTS_SCORE_MODIFIED& scores, KQOBJECTS_SQUIRT_GUN_MODIFIED& jets,
                        int32_t plus, const KQCELLINDEX& gun, KQDIRECTION dir) const;
    // Adds plus to the piece when it is a calm normal target; recorded in scores.
    void PlusTargetPiece(KQOBJECTS_SCORE_MODIFIED& scores, const std::shared_ptr<KQObject>& piece,
                         int32_t plus) const;
    // CreateStashStep and CreateEndStep without their check, for a caller that has just found
    // the board stable; moveFound: the caller has also just found a possible move on it.
    std::shared_ptr<KQCellMapStablizeStep> CreateStashStepOnStableBoard(bool isMove);
    std::shared_ptr<KQCellMapStablizeStep> CreateEndStepOnStableBoard(bool isMove, bool moveFound);
    // Stablize's step on a board with nothing to erase or fill: the stash step, else the end
    // step when a move is possible, else the shuffle step.
    std::shared_ptr<KQCellMapStablizeStep> CreateStepOnStableBoard(bool isMove,
                                                                   KQLevelRuntimeBase* level);

    std::weak_ptr<KQLevelRuntimeBase> m_pLevel;
    std::shared_ptr<KQCellMap> m_pCellMap;
    // The diff objects in board order (or in the order a restore read them), without
    // repeats: a list, since every cascade replaces them and few are looked up.
    KQObjectList m_aDiffObjs;
    KQCellMapPosRecorder m_kPosRecorder;
    // The fill of CreateStep, kept with its storage from fill to fill.
    std::unique_ptr<KQCellMapFillStrategy2> m_pFill;
    // The cascade and end steps made, for making again once dropped: every move makes a few,
    // each with about a dozen lists. A kept step lets go of its records' objects when it is
    // made again.
    std::vector<std::shared_ptr<KQCellMapStablizeStep>> m_aKeptSteps;
    bool m_bViewRecordsKept = true;
    int32_t m_iClimberPhase = KQCLIMBER_PHASE_GENERATE_NEXT;
    bool m_bElectrodeAfterMove = false;
    bool m_bJustShuffled = false;
    int32_t m_iMovePhase = KQMOVE_PHASE_NONE_ENDED;
    bool m_bConveyorMoved = false;
    // Shuffle and cascade steps made since the last end step.
    int32_t m_iShufflesSinceEnd = 0;
    int32_t m_iCascadesSinceEnd = 0;
};
