// The controller's steps outside the cascade: the shuffle, the end of a move with its
// bonuses, the hero-mode points and the climber rescue.
#include <algorithm>
#include <utility>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQShuffleAdjuster.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Each attempt is a full random order, followed by one ScatterLines pass if lines remain.
constexpr int32_t kShuffleAttempts = 11;
// Counts the draws after the first one, so a partner is looked for at most twelve times.
constexpr int32_t kPartnerRedraws = 11;
// Shuffle steps in a row without an end step between them: beyond this the board is taken
// as one that no shuffle makes playable.
constexpr int32_t kShufflesWithoutMove = 10;

constexpr int32_t kWrappedOnGrove = 8;
constexpr int32_t kEndOfMovePlus = 2;

constexpr int32_t kHeroPointsPerStep = 6;
constexpr int32_t kHeroPointCombination = 7;
constexpr int32_t kHeroRow = 0;
constexpr int32_t kPlainErasure = 1;
constexpr int32_t kDangerRows = 3;

// The types CreateObject makes squirt guns of.
bool IsSquirtGunType(KQOBJECT_TYPE type) {
    return type >= KQOBJECT_TYPE_GUN_RIGHT && type <= KQOBJECT_TYPE_GUN_ALL_WAYS;
}

// The jet's angle in degrees: 0 right, 90 down, 180 left, 270 up.
int32_t JetAngle(KQDIRECTION dir) {
    switch (dir) {
        case KQDIRECTION_RIGHT:
            return 0;
        case KQDIRECTION_DOWN:
            return 90;
        case KQDIRECTION_LEFT:
            return 180;
        // Up, and any direction not named above, ends here.
        default:
            return 270;
    }
}

// Entry i goes to cells[i], so both lists must have the same length and cells must keep its order.
// The position stored in an entry is not touched: it still names the square where the object stood
// when it was gathered.
void PlaceShuffled(const KQCellList& cells, const KQOBJECTS_WITH_POS& objects) {
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetCellObject(objects[i].m_pObject);
    }
}

// For i from 1 on, entry i is exchanged with entry lrand48() % (i + 1).
void ShuffleEntries(KQOBJECTS_WITH_POS& objects) {
    // Drawing from i + 1 entries lets an entry stay where it is. Starting at 1 also leaves a list
    // of none or one untouched.
    for (size_t i = 1; i < objects.size(); ++i) {
        std::swap(objects[i], objects[KQRandomNext() % static_cast<long>(i + 1)]);
    }
}

// Breaks the lines: every entry in a set changes places with a random entry of another
// type, when a few draws find one.
void ScatterLines(const ERASABLE_OBJECT_SET& sets, KQOBJECTS_WITH_POS& objects) {
    const long count = static_cast<long>(objects.size());
    for (const KQObjectSet& line : sets) {
        for (long k = 0; k < count; ++k) {
            if (line.count(objects[k].m_pObject) == 0) {
                continue;
            }
            long j = KQRandomNext() % count;
            // Rejects the entry itself and partners of its own type, since such a swap would leave
            // the line standing. When the redraws run out, the last draw is used as it is.
            for (int32_t redraw = 0;
                 redraw < kPartnerRedraws &&
                 (j == k || objects[j].m_pObject->GetType() == objects[k].m_pObject->GetType());
                 ++redraw) {
                j = KQRandomNext() % count;
            }
            std::swap(objects[k], objects[j]);
        }
    }
}

}  // namespace

// Gathers the shufflable objects, reorders them until no line stands, then makes sure that a move
// exists. The order of the returned entries follows the gathered squares, while each entry was
// gathered with its object's old square. Squares without a shufflable object keep what they have.
KQOBJECTS_WITH_POS KQCellMapController::Shuffle() {
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    if (!level) {
        return {};
    }
    const KQCellMap& cellMap = RequireCellMap();
    KQCellList cells;
    KQOBJECTS_WITH_POS objects;
    // Scans the full square of the map, not just the rows and columns in play, and so requires a
    // cell at every position.
    for (int32_t y = 0; y < cellMap.GetMapSize(); ++y) {
        for (int32_t x = 0; x < cellMap.GetMapSize(); ++x) {
            const std::shared_ptr<KQCell>& cell = cellMap.GetCell(x, y);
            if (!cell) {
                QOR_CONTEXT().print_current_val(x, "x").print_current_val(y, "y");
                AbortWithError("Cell must be valid");
            }
            if (cell->HasShufflableObj()) {
                // The two lists grow in step; PlaceShuffled pairs them by position.
                cells.push_back(cell);
                objects.emplace_back(cell->GetCellObject(), cell->GetIndex());
            }
        }
    }

    bool placed = false;
    for (int32_t attempt = 0; attempt < kShuffleAttempts && !placed; ++attempt) {
        ShuffleEntries(objects);
        PlaceShuffled(cells, objects);
        // The objects must already be on the board here, because the search reads the map and not
        // the list.
        const ERASABLE_OBJECT_SET sets = cellMap.FindAllErasableObjects(false, true);
        if (sets.empty()) {
            placed = true;
            break;
        }
        ScatterLines(sets, objects);
        PlaceShuffled(cells, objects);
        // The scatter can form new lines of its own, so the board is checked again before the
        // attempt counts.
        placed = cellMap.CheckIsStable();
    }
    // A possible move is looked for only on a board without lines. If lines remain, the cascade
    // will change the board anyway, so a search now would say little.
    if (!placed) {
        // The lines left standing cascade on the next pipeline run.
        QorLog(1, "%s:%d, %s", "Shuffle", __LINE__, "No shuffle without lines, keeping the last");
    } else if (!level->IsPossibleMoveExist(true) &&
               !KQShuffleAdjuster(m_pCellMap, cells, objects).ArrangePossibleMove()) {
        QorLog(2, "%s:%d, %s", "Shuffle", __LINE__, "No possible move can be arranged");
        level->SetShuffleFailed(true);
    }
    // Recorded last, after the adjuster has had its turn, so that the recorder sees the final
    // places.
    m_kPosRecorder.UpdateByCellmap(cellMap);
    return objects;
}

// Makes a shuffle step, or returns null once shuffling is given up, either because Shuffle could
// arrange no move or because too many shuffles followed each other.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateShuffleStep(bool isMove) {
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    if (!level) {
        QorLog(2, "%s:%d, %s", "CreateShuffleStep", __LINE__, "Level Must be valid!");
        return nullptr;
    }
    // The board has no move and none can be made: the move ends here instead of shuffling
    // for ever.
    if (level->IsShuffleFailed()) {
        QorLog(2, "%s:%d, %s", "CreateShuffleStep", __LINE__, "Shuffle has failed, no more step");
        return nullptr;
    }
    // The counter goes back to zero only in the end step. Ten shuffles in a row pass, and the
    // eleventh request sets the failure and returns null.
    if (m_iShufflesSinceEnd >= kShufflesWithoutMove) {
        QorLog(2, "%s:%d, %s", "CreateShuffleStep", __LINE__,
               "Shuffles keep leaving no move, the shuffle fails");
        level->SetShuffleFailed(true);
        return nullptr;
    }
    ++m_iShufflesSinceEnd;
    const KQOBJECTS_WITH_POS shuffled = Shuffle();
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pShuffleResult = &shuffled;
    init.m_bIsMove = isMove;
    std::shared_ptr<KQCellMapStablizeStep> step = MakeStep(KQSTABLIZE_STEP_TYPE_SHUFFLE, init);
    // Makes the next stash call return without work; that call clears the flag.
    m_bJustShuffled = true;
    return step;
}

// Passes false for moveFound, so the step made here does not report a possible move as kept.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateEndStep(bool isMove) {
    QOR_REQUIRE(RequireCellMap().CheckIsStable(), "Cellmap must be Stable!");
    return CreateEndStepOnStableBoard(isMove, false);
}

// Closes a run of steps: it resets the run counters, updates the angry states and, for a move,
// hands out the bonuses. It makes no stability check itself, so the caller must have made sure of
// it.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateEndStepOnStableBoard(
    bool isMove, bool moveFound) {
    m_iShufflesSinceEnd = 0;
    m_iCascadesSinceEnd = 0;
    KQOBJECTS_STATE_MODIFIED stateModified;
    KQOBJECTS_NEW_GENERATED newGenerated;
    KQOBJECTS_SCORE_MODIFIED scores;
    KQOBJECTS_SQUIRT_GUN_MODIFIED jets;
    // Done before the bonuses, because PlusTargetPiece passes over angry pieces.
    UpdateObjectsAngryState(stateModified);
    if (isMove) {
        // A level just restored gives no bonus for the move that was saved with it.
        if (m_iMovePhase != KQMOVE_PHASE_RESTORED) {
            // Wrapping comes before the plus bonuses, so a jet that reaches a grove square meets
            // the wrapper and not the piece inside. The grass scores are assigned and the jets
            // then add to the same list; the other way round, the assignment would discard the
            // jets' entries.
            ChangeObjectOnGrove(newGenerated);
            scores = PlusTargetObjectsOnGrass(kEndOfMovePlus);
            PlusTargetObjectsBySquirtGun(scores, jets, kEndOfMovePlus);
        }
        // Must follow the test above, which still needs to see RESTORED. It also ends the state in
        // which the stash step refuses to work.
        m_iMovePhase = KQMOVE_PHASE_MOVE_ENDED;
        // Together with the new phase, this allows the belts one turn in the stash steps that
        // follow the move.
        m_bConveyorMoved = false;
    }
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pObjectsStateModifiedPostFill = &stateModified;
    init.m_pObjectsNewGeneratedPostFill = &newGenerated;
    init.m_pObjectsScoreModifiedPostFill = &scores;
    init.m_pSquirtGunModifiedPostFill = &jets;
    init.m_bIsMove = isMove;
    std::shared_ptr<KQCellMapStablizeStep> step = MakeStep(KQSTABLIZE_STEP_TYPE_END, init);
    // Plus counts and jets leave every piece where it was; a toggled anger or a wrapped piece
    // may change what a swap lines up.
    static_cast<KQCellMapEndStep&>(*step).SetPossibleMoveKept(moveFound && stateModified.empty() &&
                                                              newGenerated.empty());
    return step;
}

// Replaces each wrappable piece on a grove square by a wrapper that holds it. The record names
// both the wrapper and the piece, with the same square.
void KQCellMapController::ChangeObjectOnGrove(KQOBJECTS_NEW_GENERATED& newGenerated) const {
    RequireCellMap().ForEachCellOfType(
        {KQCELL_TYPE_GROVE}, [&newGenerated](const std::shared_ptr<KQCell>& cell) {
            std::shared_ptr<KQObject> object = cell->GetCellObject();
            if (!object || !object->CanBeWrapped()) {
                return;
            }
            // The local object keeps a reference to the piece while the wrapper takes its place on
            // the square.
            std::shared_ptr<KQObject> wrapper = KQObject::CreateObject(KQOBJECT_TYPE_WRAPPER);
            wrapper->GetAsWrapperObject()->SetOriginObj(object);
            cell->SetCellObject(wrapper);
            KQOBJECT_NEW_GENERATED record;
            record.m_aNewObjects.emplace_back(wrapper, cell->GetIndex());
            record.m_iGenerateType = kWrappedOnGrove;
            record.m_kSource = KQOBJECT_WITH_POS(object, cell->GetIndex());
            newGenerated.push_back(std::move(record));
        });
}

KQOBJECTS_SCORE_MODIFIED KQCellMapController::PlusTargetObjectsOnGrass(int32_t plus) const {
    KQOBJECTS_SCORE_MODIFIED scores;
    RequireCellMap().ForEachCellOfType({KQCELL_TYPE_GRASS},
                                       [&](const std::shared_ptr<KQCell>& cell) {
                                           // An empty square must be ruled out here, since
                                           // PlusTargetPiece calls into its piece without a null
                                           // test.
                                           if (cell->HasMovableObject()) {
                                               PlusTargetPiece(scores, cell->GetCellObject(), plus);
                                           }
                                       });
    return scores;
}

// Finds the guns on the board and fires one jet for each direction a gun has, four for an all-ways
// gun. New entries are added to scores and jets; those already there stay. A piece crossed by two
// jets gets the bonus twice, and once more if it stands on grass.
void KQCellMapController::PlusTargetObjectsBySquirtGun(KQOBJECTS_SCORE_MODIFIED& scores,
                                                       KQOBJECTS_SQUIRT_GUN_MODIFIED& jets,
                                                       int32_t plus) const {
    const KQCellMap& cellMap = RequireCellMap();
    // The guns by the squares' object types (the kind is made for these types only): most
    // boards have none, and their objects need not be read.
    bool hasGuns = false;
    for (KQOBJECT_TYPE type = KQOBJECT_TYPE_GUN_RIGHT; type <= KQOBJECT_TYPE_GUN_ALL_WAYS; ++type) {
        hasGuns = hasGuns || cellMap.HasObjectOfType(type);
    }
    if (!hasGuns) {
        return;
    }
    const std::vector<KQCellScanEntry>& squares = cellMap.GetScanEntries();
    const int32_t size = cellMap.GetMapSize();
    std::vector<KQCELLINDEX> guns;
    for (size_t i = 0; i < squares.size(); ++i) {
        if (IsSquirtGunType(squares[i].objectType)) {
            // The entries run row by row, so the remainder is the column and the quotient the row:
            // with a size of 9, entry 22 is x = 4, y = 2.
            guns.emplace_back(static_cast<int32_t>(i) % size, static_cast<int32_t>(i) / size);
        }
    }
    for (const KQCELLINDEX& gun : guns) {
        std::shared_ptr<KQObject> object = cellMap.GetObjectPtr(gun);
        QOR_REQUIRE(object && object->IsSquirtGunObject(), "should be squirt gun!");
        const KQOBJECT_TYPE type = object->GetType();
        // The tests are not exclusive: an all-ways gun passes all four and fires right, left, up
        // and down in that order.
        if (type == KQOBJECT_TYPE_GUN_RIGHT || type == KQOBJECT_TYPE_GUN_ALL_WAYS) {
            ImplPlusTargetObjectsBySquirtGunRight(scores, jets, plus, gun);
        }
        if (type == KQOBJECT_TYPE_GUN_LEFT || type == KQOBJECT_TYPE_GUN_ALL_WAYS) {
            ImplPlusTargetObjectsBySquirtGunLeft(scores, jets, plus, gun);
        }
        if (type == KQOBJECT_TYPE_GUN_UP || type == KQOBJECT_TYPE_GUN_ALL_WAYS) {
            ImplPlusTargetObjectsBySquirtGunUp(scores, jets, plus, gun);
        }
        if (type == KQOBJECT_TYPE_GUN_DOWN || type == KQOBJECT_TYPE_GUN_ALL_WAYS) {
            ImplPlusTargetObjectsBySquirtGunDown(scores, jets, plus, gun);
        }
    }
}

void KQCellMapController::ImplPlusTargetObjectsBySquirtGunRight(KQOBJECTS_SCORE_MODIFIED& scores,
                                                                KQOBJECTS_SQUIRT_GUN_MODIFIED& jets,
                                                                int32_t plus,
                                                                const KQCELLINDEX& gun) const {
    ShootSquirtGun(scores, jets, plus, gun, KQDIRECTION_RIGHT);
}

void KQCellMapController::ImplPlusTargetObjectsBySquirtGunLeft(KQOBJECTS_SCORE_MODIFIED& scores,
                                                               KQOBJECTS_SQUIRT_GUN_MODIFIED& jets,
                                                               int32_t plus,
                                                               const KQCELLINDEX& gun) const {
    ShootSquirtGun(scores, jets, plus, gun, KQDIRECTION_LEFT);
}

void KQCellMapController::ImplPlusTargetObjectsBySquirtGunUp(KQOBJECTS_SCORE_MODIFIED& scores,
                                                             KQOBJECTS_SQUIRT_GUN_MODIFIED& jets,
                                                             int32_t plus,
                                                             const KQCELLINDEX& gun) const {
    ShootSquirtGun(scores, jets, plus, gun, KQDIRECTION_UP);
}

void KQCellMapController::ImplPlusTargetObjectsBySquirtGunDown(KQOBJECTS_SCORE_MODIFIED& scores,
                                                               KQOBJECTS_SQUIRT_GUN_MODIFIED& jets,
                                                               int32_t plus,
                                                               const KQCELLINDEX& gun) const {
    ShootSquirtGun(scores, jets, plus, gun, KQDIRECTION_DOWN);
}

// Walks outward from the gun, square by square, until the edge or a square that stops the jet. The
// bonus is given during the walk, and the jet recorded runs from the first to the last square
// crossed. A gun at (2, 4) firing right with a block at (5, 4) yields (3, 4) to (4, 4).
void KQCellMapController::ShootSquirtGun(KQOBJECTS_SCORE_MODIFIED& scores,
                                         KQOBJECTS_SQUIRT_GUN_MODIFIED& jets, int32_t plus,
                                         const KQCELLINDEX& gun, KQDIRECTION dir) const {
    const int32_t size = RequireCellMap().GetMapSize();
    const KQCELLINDEX step(dir);
    const KQCELLINDEX first(gun.x + step.x, gun.y + step.y);
    KQCELLINDEX last = KQCELLINDEX::InvalidIndex;
    // The bounds come first in the condition, so the call, which both gives the bonus and tells
    // whether the jet goes on, runs only for squares on the map.
    for (KQCELLINDEX at = first; at.x >= 0 && at.x < size && at.y >= 0 && at.y < size &&
                                 ImplPlusTargetObjectsBySquirtGun(scores, plus, at.x, at.y, dir);
         at = KQCELLINDEX(at.x + step.x, at.y + step.y)) {
        last = at;
    }
    // If the very first square stops the jet, last is still invalid and no jet is recorded.
    if (!(last == KQCELLINDEX::InvalidIndex)) {
        jets.emplace_back(first.x, first.y, last.x, last.y, JetAngle(dir), gun.x + gun.y * 8);
    }
}

// Handles one square of a jet and returns whether the jet crosses it. The result does not depend
// on the bonus: a passable piece that earns nothing still lets the jet through.
bool KQCellMapController::ImplPlusTargetObjectsBySquirtGun(KQOBJECTS_SCORE_MODIFIED& scores,
                                                           int32_t plus, int32_t x, int32_t y,
                                                           KQDIRECTION dir) const {
    const KQCellMap& cellMap = RequireCellMap();
    const std::shared_ptr<KQCell>& cell = cellMap.GetCell(x, y);
    if (!cell || !cell->HasPassibleObject()) {
        return false;
    }
    const std::shared_ptr<KQObject>& object = cell->GetCellObject();
    if (!object) {
        // An empty square is crossed only when the jet reaches an object beyond it.
        const KQCELLINDEX step(dir);
        // Any object beyond will do, even one that stops the jet. With empty squares at 3 and 4
        // and a block at 5, the jet crosses 3 and 4 and ends there; with nothing behind them, it
        // would not enter 3 at all. The search ends where the map has no cell.
        for (int32_t nx = x + step.x, ny = y + step.y; cellMap.GetCell(nx, ny);
             nx += step.x, ny += step.y) {
            if (cellMap.GetObjectPtr(nx, ny)) {
                return true;
            }
        }
        return false;
    }
    PlusTargetPiece(scores, object, plus);
    return true;
}

// Raises the plus count of a calm, normal target piece and notes it in scores; other pieces are
// passed over silently. The piece must not be null. Each call adds an entry, so a piece raised
// twice is listed twice.
void KQCellMapController::PlusTargetPiece(KQOBJECTS_SCORE_MODIFIED& scores,
                                          const std::shared_ptr<KQObject>& piece,
                                          int32_t plus) const {
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    std::shared_ptr<KQObjectNormal> normal = piece->GetAsNormal();
    if (!level || !normal || !piece->IsNormal() || piece->IsAngry() ||
        !level->IsObjectTarget(piece)) {
        return;
    }
    normal->SetPlusCount(normal->GetPlusCount() + plus);
    scores.emplace_back(KQOBJECT_WITH_POS(piece));
}

// Spends moves left over as random points, each of which clears the normal pieces of its row or
// its column. With 8 moves left, a first call takes up to 6 points and a second one the other 2.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::MakeHeroModeStep() {
    QOR_REQUIRE(m_pCellMap, "Cellmap must be valid during stablizing!");
    QOR_REQUIRE(m_pCellMap->CheckIsStable(), "Super mode step must be on a stable cellmap");
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    if (!level) {
        QorLog(2, "%s:%d, %s", "MakeHeroModeStep", __LINE__, "Level Must be valid!");
        return nullptr;
    }
    const int32_t movesLeft = level->GetLeftMoves();
    const KQCellList points = m_pCellMap->GetRandomPoints(
        std::min(movesLeft, kHeroPointsPerStep),
        [](const std::shared_ptr<KQCell>& cell) { return cell->GetCellObject() != nullptr; });
    // Charges for the points actually returned, which may be fewer than were asked for.
    level->SetLeftMoves(movesLeft - static_cast<int32_t>(points.size()));

    KQOBJECT_SUPER_POINTS superPoints;
    for (const std::shared_ptr<KQCell>& point : points) {
        // The draw is 0 for a row or 1 for a column. The directions are settled for all points
        // before anything is erased.
        superPoints.push_back({point->GetIndex(), static_cast<int32_t>(KQRandomNext() % 2)});
    }
    const int32_t size = m_pCellMap->GetMapSize();
    KQOBJECTS_ERASED_LIST erased;
    for (const KQOBJECT_SUPER_POINT& point : superPoints) {
        const bool byRow = point.m_iDirection == kHeroRow;
        KQOBJECTS_ERASED group;
        group.m_iCombineType = kHeroPointCombination;
        for (int32_t i = 0; i < size; ++i) {
            const KQCELLINDEX square =
                byRow ? KQCELLINDEX(i, point.m_kPoint.y) : KQCELLINDEX(point.m_kPoint.x, i);
            const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(square);
            // Skips pieces that are not normal or cannot move, and also squares emptied by an
            // earlier point, so a piece where two lines cross is erased and fed to the target once
            // only.
            if (!cell || !cell->HasMovableObject() || !cell->GetCellObject()->IsNormal()) {
                continue;
            }
            std::shared_ptr<KQObject> piece = cell->GetCellObject();
            // Read before the call below, because the order in which C++ evaluates arguments is
            // not fixed, and feeding the piece must not affect this answer.
            const bool isTarget = level->IsObjectTarget(piece);
            group.emplace_back(piece, square, isTarget, level->FeedObjectToTarget(piece));
            cell->SetCellObject(nullptr);
        }
        if (byRow) {
            group.m_kImpact.InitAsSuperPointByRow(point.m_kPoint);
        } else {
            group.m_kImpact.InitAsSuperPointByCol(point.m_kPoint);
        }
        erased.push_back(std::move(group));
    }
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pErasedObjects = &erased;
    init.m_pSuperPoints = &superPoints;
    return CreateStep(init, false);
}

// Removes the climbers standing in the top rows and counts them toward the target. A step is made
// even when none is found; it then carries an empty erase list.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::EraseClimbersInDanger() {
    if (!m_pCellMap) {
        QorLog(2, "%s:%d, %s", "EraseClimbersInDanger", __LINE__, "CellMap Must be valid!");
        return nullptr;
    }
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    if (!level) {
        QorLog(2, "%s:%d, %s", "EraseClimbersInDanger", __LINE__, "Level Must be valid!");
        return nullptr;
    }
    // Takes back the flag that TriggerClimberClimb sets when a climber leaves the board.
    level->SetClimberOut(false);
    KQOBJECTS_ERASED_LIST erased;
    const int32_t firstRow = m_pCellMap->GetStartRow();
    // Counted from the first row in play, not from row 0: if that is row 1, rows 1, 2 and 3 are
    // cleared.
    for (int32_t y = firstRow; y < firstRow + kDangerRows; ++y) {
        for (int32_t x = m_pCellMap->GetStartCol(); x <= m_pCellMap->GetEndCol(); ++x) {
            const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(x, y);
            if (!cell || cell->GetCellType() == KQCELL_TYPE_NONE || !cell->GetCellObject() ||
                !cell->GetCellObject()->IsClimber()) {
                continue;
            }
            std::shared_ptr<KQObject> climber = cell->GetCellObject();
            // Each climber forms a group of its own, so neighbours are not reported as one
            // combination.
            KQOBJECTS_ERASED group;
            group.m_iCombineType = kPlainErasure;
            group.m_shape.Init(climber);
            group.emplace_back(climber, cell->GetIndex(), true, level->FeedObjectToTarget(climber));
            cell->SetCellObject(nullptr);
            erased.push_back(std::move(group));
        }
    }
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pErasedObjects = &erased;
    return CreateStep(init, false);
}
