// The stash steps of the board controller: electrode discharge, conveyors, the clamp box
// and the climbers.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Erases every entry equal to index, not just the first one; primary in ClampLists may hold a
// square twice. The index must not refer into the list itself, because std::remove shifts entries
// while it still compares against it.
void RemoveAll(std::vector<KQCELLINDEX>& list, const KQCELLINDEX& index) {
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
}

bool Contains(const std::vector<KQOBJECT_TYPE>& types, KQOBJECT_TYPE type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The clampable squares sorted by what the clamp box should hit first.
struct ClampLists {
    std::vector<KQCELLINDEX> all;
    std::vector<KQCELLINDEX> primary;
    std::vector<KQCELLINDEX> secondary;
    std::vector<KQCELLINDEX> blockers;
};

ClampLists SortClampableCells(const KQCellList& cells, const KQLevelRuntimeBase& level) {
    ClampLists lists;
    const bool soilIsTarget = level.IsObjectTypeTarget(KQOBJECT_TYPE_SOIL_TARGET, false);
    for (const std::shared_ptr<KQCell>& cell : cells) {
        const KQCELLINDEX index = cell->GetIndex();
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        lists.all.push_back(index);
        // When soil is a target, a soil square counts by its ground alone. The piece on it, even a
        // target itself, adds no second entry.
        if (soilIsTarget && cell->GetCellType() == KQCELL_TYPE_SOIL) {
            lists.primary.push_back(index);
        } else if (object) {
            // An angry target gets no place as a target, but its type can still bring it into
            // primary as an indirect target below.
            const bool calmTarget = level.IsObjectTarget(object) && !object->IsAngry();
            // A target that is also an indirect target stands twice in primary: twice
            // the chance of being drawn from it.
            if (calmTarget && !object->IsNormal()) {
                lists.primary.push_back(index);
            }
            // A calm normal target goes to secondary only. The else keeps it out of primary even
            // if its type is an indirect target as well.
            if (calmTarget && object->IsNormal()) {
                lists.secondary.push_back(index);
            } else if (level.IsIndirectTarget(object->GetType())) {
                lists.primary.push_back(index);
            }
        }
        // This test stands apart from the target branches, so a frozen target lands in blockers as
        // well as in its target list, and a frozen square without an object is a blocker too.
        if (cell->IsFrozen() || (object && (object->GetType() == KQOBJECT_TYPE_FLOWER ||
                                            object->GetType() == KQOBJECT_TYPE_ICE ||
                                            object->GetType() == KQOBJECT_TYPE_ELECTRODE))) {
            lists.blockers.push_back(index);
        }
    }
    return lists;
}

}  // namespace

// Checks stability and hands over. The other variant makes no such check, so its callers must
// already know that the board is stable.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateStashStep(bool isMove) {
    QOR_REQUIRE(RequireCellMap().CheckIsStable(), "Cellmap must be Stable!");
    return CreateStashStepOnStableBoard(isMove);
}

// First decides what is due, then runs it, then packs the results into one step. A discharge rules
// out conveyor and climbers, the conveyor runs only when no clamp is due, and climbing and
// generating exclude each other. A null return means that this call had nothing to do or was held
// back.
std::shared_ptr<KQCellMapStablizeStep> KQCellMapController::CreateStashStepOnStableBoard(
    bool isMove) {
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    // This return and the next come before the clamp count is fetched, so a pending clamp effect
    // stays with the level for a later call.
    if (!level || m_iMovePhase == KQMOVE_PHASE_RESTORED) {
        return nullptr;
    }
    if (m_bJustShuffled) {
        // The flag is used up here: a shuffle holds back one call, and the one after it goes on
        // normally.
        m_bJustShuffled = false;
        return nullptr;
    }

    KQOBJECT_ELECTRODE_RESULT electrode;
    std::set<KQCELLINDEX> struck;
    m_pCellMap->Electrize(electrode, struck);
    const bool electrized = !struck.empty();
    // Fetching the count also resets it, so it must be spent in this very step. The branches below
    // see to that: with clamp set, each path that can be taken leaves hasWork true.
    const int32_t clampCount = level->GetAndResetStashEffect(KQOBJECT_TYPE_CLAMP_BAG);
    const bool clamp = clampCount > 0;

    bool conveyor = false;
    bool generate = false;
    bool climb = false;
    std::vector<KQOBJECT_TYPE> climberTypes;
    bool hasWork = true;
    if (electrized) {
        // The discharge (with the clamp box when due) is all this step does.
    } else if (!clamp && isMove && !m_bConveyorMoved && m_iMovePhase == KQMOVE_PHASE_MOVE_ENDED &&
               m_pCellMap->HasConveyor()) {
        // Climbers wait while the belts move. TriggerConveyor sets m_bConveyorMoved, so the next
        // call passes this branch and can reach them; the end step of a move clears the flag
        // again.
        conveyor = true;
    } else if (level->IsOutOfMove() || (!isMove && !m_bElectrodeAfterMove)) {
        // Without moves left, or outside a move, climbers stand still and only the clamp box can
        // act. The exception is a discharge that followed a move: m_bElectrodeAfterMove then lets
        // one later call through to the climbers.
        hasWork = clamp;
    } else {
        m_bElectrodeAfterMove = false;
        const bool heroMode = level->IsInHeroMode();
        // The climber phase goes round: climb next, generate next, just generated, climb next. If
        // no climbers are on the board, the phase moves on at once and the following test can
        // generate in the same call. If there are some, the phase stays put until
        // TriggerClimberClimb runs, so that test fails.
        if (m_iClimberPhase == KQCLIMBER_PHASE_CLIMB_NEXT && !heroMode) {
            if (m_pCellMap->HasClimbers()) {
                climb = true;
            } else {
                m_iClimberPhase = KQCLIMBER_PHASE_GENERATE_NEXT;
            }
        }
        if (m_iClimberPhase == KQCLIMBER_PHASE_GENERATE_NEXT) {
            climberTypes = level->GetGenerateClimberTypes();
            generate = !climberTypes.empty() && !heroMode;
        }
        hasWork = clamp || generate || climb;
    }
    if (!hasWork) {
        // A call that finds no work closes the round. Until then JUST_GENERATED matches neither
        // test above, which keeps fresh climbers from climbing straight after they appear.
        if (m_iClimberPhase == KQCLIMBER_PHASE_GENERATE_NEXT ||
            m_iClimberPhase == KQCLIMBER_PHASE_JUST_GENERATED) {
            m_iClimberPhase = KQCLIMBER_PHASE_CLIMB_NEXT;
        }
        return nullptr;
    }

    KQOBJECTS_ERASED_LIST erased;
    KQCELLS_MODIFIED cellsModified;
    KQOBJECTS_STATE_MODIFIED stateModified;
    KQOBJECTS_NEW_GENERATED newGenerated;
    KQOBJECTS_MOVED moved;
    KQOBJECT_CLAMPBOX_RESULT clampCells;
    KQOBJECT_CLIMBER_RESULT climberResult;
    KQOBJECTS_MOVED_CYCLE conveyorChains;
    // The struck squares are erased before the clamp box chooses, so it sorts the board as the
    // discharge left it. Both erasures add to the same result lists.
    if (electrized) {
        EraseCells(struck, erased, cellsModified, newGenerated, stateModified, moved);
        if (isMove) {
            m_bElectrodeAfterMove = true;
        }
    }
    if (clamp) {
        TriggerClampBox(erased, cellsModified, newGenerated, stateModified, moved, clampCells,
                        electrode, clampCount);
    }
    if (conveyor) {
        TriggerConveyor(conveyorChains);
    }
    if (generate) {
        TriggerClimberGenerate(climberResult, climberTypes);
    }
    if (climb) {
        TriggerClimberClimb(climberResult);
    }

    // The init only points at the local results above, so they must be filled before MakeStep is
    // called and must outlive that call.
    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pErasedObjects = &erased;
    init.m_pCellsModified = &cellsModified;
    init.m_pObjectsStateModifiedPreErase = &stateModified;
    init.m_pObjectsNewGenerated = &newGenerated;
    init.m_pObjectsMoved = &moved;
    init.m_pClampBoxResult = &clampCells;
    init.m_pElectrodeResult = &electrode;
    init.m_pClimberResult = &climberResult;
    init.m_pCycleObjectsMoved = &conveyorChains;
    init.m_bIsMove = isMove;
    return MakeStep(KQSTABLIZE_STEP_TYPE_STASH, init);
}

// Moves the pieces of each belt on by one square. With pieces a, b, c on A, B, C in a ring, A is
// emptied first, B gets a, C gets b, and A gets c after the walk. The chain then reads a from A to
// B, b from B to C, c from C to A.
void KQCellMapController::TriggerConveyor(KQOBJECTS_MOVED_CYCLE& chains) {
    const KQCellMap& cellMap = RequireCellMap();
    KQCellList conveyors;
    for (int32_t y = cellMap.GetStartRow(); y <= cellMap.GetEndRow(); ++y) {
        for (int32_t x = cellMap.GetStartCol(); x <= cellMap.GetEndCol(); ++x) {
            std::shared_ptr<KQCell> cell = cellMap.GetCell(x, y);
            if (cell && cell->GetCellType() == KQCELL_TYPE_CONVEYOR) {
                conveyors.push_back(cell);
            }
        }
    }
    std::set<KQCELLINDEX> visited;
    for (const std::shared_ptr<KQCell>& start : conveyors) {
        if (visited.count(start->GetIndex()) > 0) {
            continue;
        }
        std::vector<KQOBJECT_CYCLE_MOVE> chain;
        std::shared_ptr<KQObject> carried;
        std::shared_ptr<KQCell> walk = start;
        // The insert both marks the square and ends the walk at one already seen, so no square is
        // shifted twice, not even on a belt that does not close.
        while (walk && visited.insert(walk->GetIndex()).second) {
            std::shared_ptr<KQObject> object = walk->GetCellObject();
            walk->SetCellObject(carried);
            carried = object;
            std::shared_ptr<KQCell> next = cellMap.GetNextConveyorCell(walk);
            const KQCELLINDEX to = next ? next->GetIndex() : KQCELLINDEX::InvalidIndex;
            // Empty squares are recorded as well, with a null object, so a chain has one entry for
            // each square walked.
            chain.emplace_back(object, walk->GetIndex(), to,
                               next && cellMap.IsDangerousRowForClimber(to.y));
            walk = next;
        }
        // A closed belt leads back to its start. The chain has at least one entry here, because
        // start had not been visited, so back() is valid.
        if (walk != start) {
            QorLog(2, "%s:%d, %s", "TriggerConveyor", __LINE__, "Error in conveyor!");
            // The last object goes to the start square, whatever the walk ran into.
            const KQCELLINDEX to = start->GetIndex();
            chain.back().m_kTo = to;
            chain.back().m_bDanger = cellMap.IsDangerousRowForClimber(to.y);
        }
        start->SetCellObject(carried);
        chains.push_back(std::move(chain));
    }
    m_bConveyorMoved = true;
}

void KQCellMapController::TriggerClimberGenerate(KQOBJECT_CLIMBER_RESULT& result,
                                                 const std::vector<KQOBJECT_TYPE>& types) {
    const KQCellMap& cellMap = RequireCellMap();
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level Must be valid!");
    // Set before the generators are drawn, so the phase moves on even when no climber can be
    // placed.
    m_iClimberPhase = KQCLIMBER_PHASE_JUST_GENERATED;
    const KQCellList generators =
        m_pCellMap->RandNewClimberCells(static_cast<int32_t>(types.size()));
    const std::vector<KQOBJECT_TYPE> validTypes = level->GetValidClimberTypes();
    // Fewer generators than types may come back, so both sizes bound the loop. Surplus types are
    // dropped, and so is the type of a generator without a target square.
    for (size_t i = 0; i < generators.size() && i < types.size(); ++i) {
        const KQCELLINDEX generator = generators[i]->GetIndex();
        std::shared_ptr<KQCell> target = cellMap.GetUpperClimbableCell(generator);
        if (!target) {
            QorLog(2, "%s:%d, %s", "TriggerClimberGenerate", __LINE__, "invalid new climber");
            continue;
        }
        KQOBJECT_TYPE type = types[i];
        // Before the first move has ended a new climber avoids its own colour next to it.
        if (m_iMovePhase == KQMOVE_PHASE_NONE_ENDED) {
            const std::vector<KQOBJECT_TYPE> stable =
                cellMap.GetStableClimberTypesAtCell(target, validTypes);
            // The wanted type is kept if it is among the stable ones, or if there are none;
            // otherwise one of the stable types is drawn.
            if (!stable.empty() && !Contains(stable, type)) {
                type = stable[KQRandomNext() % static_cast<long>(stable.size())];
            }
        }
        std::shared_ptr<KQObject> climber = level->CreateObject(type);
        climber->SetIsClimber(true);
        // Keyed by the square one row past the generator, not by the target: generator (3, 7)
        // gives the key (3, 8). The climber itself is put on the target.
        result.m_kNewClimbers[KQCELLINDEX(generator.x, generator.y + 1)] = climber;
        target->SetCellObject(climber);
    }
}

// Works column by column from the last row to the first. With climbers c1 at row 8 and c2 at row 7
// and a movable piece at row 6, the chain is c1, c2, piece; then c2 takes row 6, c1 row 7 and the
// piece row 8.
void KQCellMapController::TriggerClimberClimb(KQOBJECT_CLIMBER_RESULT& result) {
    const KQCellMap& cellMap = RequireCellMap();
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level Must be valid!");
    m_iClimberPhase = KQCLIMBER_PHASE_GENERATE_NEXT;
    for (int32_t x = cellMap.GetStartCol(); x <= cellMap.GetEndCol(); ++x) {
        std::vector<KQOBJECT_CYCLE_MOVE> chain;
        std::shared_ptr<KQCell> first;
        std::shared_ptr<KQObject> lastClimber;
        for (int32_t y = cellMap.GetEndRow(); y >= cellMap.GetStartRow(); --y) {
            std::shared_ptr<KQCell> cell = cellMap.GetCell(x, y);
            // Empty squares and objects that cannot move do not break a chain. A climber below one
            // changes places with the next movable object beyond it.
            if (!cell || cell->GetCellType() == KQCELL_TYPE_NONE || !cell->GetCellObject()) {
                continue;
            }
            const std::shared_ptr<KQObject> object = cell->GetCellObject();
            if (object->IsClimber()) {
                if (!lastClimber) {
                    chain.clear();
                    first = cell;
                } else {
                    // The danger flag belongs to the row that the climber arrives at, which is the
                    // row of the entry above it.
                    chain.emplace_back(lastClimber, cellMap.IsDangerousRowForClimber(y));
                }
                lastClimber = object;
            } else if (cell->HasMovableObject() && first && lastClimber) {
                chain.emplace_back(lastClimber, cellMap.IsDangerousRowForClimber(y));
                chain.emplace_back(object, false);
                // Each climber takes the square of the entry above it; the object drops to
                // the lowest climber's square.
                for (size_t i = chain.size() - 1; i > 0; --i) {
                    cellMap.GetCell(chain[i].m_kFrom)->SetCellObject(chain[i - 1].m_pObject);
                }
                first->SetCellObject(object);
                result.m_aClimbChains.push_back(chain);
                // The scan goes on above the squares just filled, so a climber that has moved is
                // not met again in this call.
                chain.clear();
                first.reset();
                lastClimber.reset();
            }
        }
        // No movable object was found above the last climber, so it leaves the board. Climbers
        // below it in the same unfinished chain stay where they are, since that chain is dropped
        // unapplied.
        if (lastClimber) {
            std::shared_ptr<KQCell> square = lastClimber->GetParentCell();
            result.m_kClimbersOut[cellMap.GetUpperIndexOutOfMap(square->GetIndex())] = lastClimber;
            square->SetCellObject(nullptr);
            level->SetClimberOut(true);
        }
    }
}

void KQCellMapController::TriggerClampBox(
    KQOBJECTS_ERASED_LIST& erased, KQCELLS_MODIFIED& cellsModified,
    KQOBJECTS_NEW_GENERATED& newGenerated, KQOBJECTS_STATE_MODIFIED& stateModified,
    KQOBJECTS_MOVED& moved, KQOBJECT_CLAMPBOX_RESULT& clampCells,
    const KQOBJECT_ELECTRODE_RESULT& electrode, int32_t clampCount) {
    // Each clamp is worth up to four squares: two draws for targets, one for blockers, one for any
    // square. Draws that fail pass down. With one clamp, no targets and no blockers, two misses
    // make three blocker draws, which all fail and leave four draws from all.
    if (clampCount < 1) {
        return;
    }
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    QOR_REQUIRE(level, "Level Must be valid!");
    ClampLists lists = SortClampableCells(
        RequireCellMap().FindAllClampableCellsExcept(electrode.m_kStruckCells), *level);

    // Harder levels aim less often at the pieces the targets want most.
    const float primaryChance = 0.6f - static_cast<float>(level->GetLevelDifficulty()) / 250.0f;
    int32_t misses = 0;
    for (int32_t i = 0; i < 2 * clampCount; ++i) {
        const double draw = KQRandomFraction();
        // An empty primary falls through to secondary, but not the other way round: a draw above
        // the chance with secondary empty is a miss even if primary still has squares.
        if (draw <= primaryChance && !lists.primary.empty()) {
            RandClampTarget(clampCells, lists.primary, lists.blockers, lists.all);
        } else if (!lists.secondary.empty()) {
            RandClampTarget(clampCells, lists.secondary, lists.blockers, lists.all);
        } else {
            ++misses;
        }
    }
    int32_t missingBlockers = 0;
    for (int32_t i = 0; i < clampCount + misses; ++i) {
        if (lists.blockers.empty()) {
            ++missingBlockers;
        } else {
            RandClampTarget(clampCells, lists.blockers, lists.blockers, lists.all);
        }
    }
    for (int32_t i = 0; i < clampCount + missingBlockers && !lists.all.empty(); ++i) {
        RandClampTarget(clampCells, lists.all, lists.blockers, lists.all);
    }
    EraseCells(clampCells, erased, cellsModified, newGenerated, stateModified, moved);
}

// Draws one square and takes it out of the lists that later draws may use, so no square is hit
// twice. The lists are told apart by address, so callers must pass the lists themselves, not
// copies.
void KQCellMapController::RandClampTarget(KQOBJECT_CLAMPBOX_RESULT& clampCells,
                                          std::vector<KQCELLINDEX>& from,
                                          std::vector<KQCELLINDEX>& blockers,
                                          std::vector<KQCELLINDEX>& all) {
    if (from.empty()) {
        return;
    }
    // Copied, not referenced: the entry it comes from is erased just below.
    const KQCELLINDEX index = from[KQRandomNext() % static_cast<long>(from.size())];
    clampCells.insert(index);
    RemoveAll(from, index);
    if (&from != &all) {
        RemoveAll(all, index);
        if (&from != &blockers) {
            RemoveAll(blockers, index);
        }
    }
}
