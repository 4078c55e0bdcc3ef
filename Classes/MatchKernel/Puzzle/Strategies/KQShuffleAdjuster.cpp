/*
 * Rearranges the objects of a shuffle so that a move is on offer once they are dealt. Entry i of
 * m_kObjects is meant for cell i of m_kCells, and the arranging methods plan by swapping entries
 * of m_kObjects while they read the cells as they stand. ArrangePossibleMove tries the ways in
 * turn, stops at the first that works and only then writes the objects to the cells. Most ways
 * choose a few cells that must receive one type and pass them, with the positions of that type's
 * objects, down to SwapObjects. A line is left one swap short: two objects in place and a third
 * beside the gap.
 */
#include "KQShuffleAdjuster.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Grove cells are closed to arrangements with the wrap flag.
bool PassesWrap(const std::shared_ptr<KQCell>& cell, bool wrap) {
    // Without the wrap flag every cell passes. The cell is dereferenced only when the flag is set,
    // and callers make sure it is not null.
    return !(wrap && cell->GetCellType() == KQCELL_TYPE_GROVE);
}

bool IsShufflable(const std::shared_ptr<KQCell>& cell, bool wrap) {
    return cell->HasShufflableObj() && PassesWrap(cell, wrap);
}

// The cell holds an object of the type that can line up there.
bool HoldsType(const std::shared_ptr<KQCell>& cell, KQOBJECT_TYPE type) {
    // Looks at the object now on the cell, not at the one planned for it in m_kObjects; a cell of
    // the shuffle that passes must still be dealt the type again.
    const std::shared_ptr<KQObject>& object = cell->GetCellObject();
    return object && object->GetType() == type &&
           !(object->CanBeWrapped() && cell->GetCellType() == KQCELL_TYPE_GROVE);
}

// A cell that can take part in a line of the type: frozen with an object of the type, or
// unfrozen with a movable object.
bool CanJoinLine(const std::shared_ptr<KQCell>& cell, KQOBJECT_TYPE type) {
    if (!cell) {
        return false;
    }
    const std::shared_ptr<KQObject>& object = cell->GetCellObject();
    // A movable object may be of another type, because the cell can be dealt a new object or have
    // one swapped into it.
    return (cell->IsFrozen() && object && object->GetType() == type) || cell->HasMovableObject();
}

// Offsets may point outside the map, so callers test the result for null.
std::shared_ptr<KQCell> CellAtOffset(const KQCellMap& map, const std::shared_ptr<KQCell>& cell,
                                     const KQCELLINDEX& offset) {
    return map.GetCell(cell->GetX() + offset.x, cell->GetY() + offset.y);
}

}  // namespace

const KQShuffleAdjuster::Tables& KQShuffleAdjuster::InitShuffleAdjusterTables() {
    // Built once, on the first call, and shared by all adjusters. Each pattern names a neighbour
    // to move into and the two squares that complete the line there: {-1, 0} with {-1, -1} and
    // {-1, 1} means that stepping left closes a vertical line. The longer pattern table also has
    // lines running on from the neighbour, such as {-2, 0} and {-3, 0}.
    static const Tables tables{
        {KQDIRECTION_LEFT, KQDIRECTION_RIGHT, KQDIRECTION_UP, KQDIRECTION_DOWN},
        {{{KQDIRECTION_LEFT, KQDIRECTION_RIGHT}, {KQDIRECTION_UP, KQDIRECTION_DOWN}}},
        {{
            {{-1, 0}, {{{-1, -1}, {-1, 1}}}},
            {{0, -1}, {{{-1, -1}, {1, -1}}}},
            {{1, 0}, {{{1, -1}, {1, 1}}}},
            {{0, 1}, {{{-1, 1}, {1, 1}}}},
        }},
        {{
            {{-1, 0}, {{{-1, -1}, {-1, 1}}}},
            {{0, -1}, {{{-1, -1}, {1, -1}}}},
            {{1, 0}, {{{1, -1}, {1, 1}}}},
            {{0, 1}, {{{-1, 1}, {1, 1}}}},
            {{-1, 0}, {{{-1, -1}, {-1, -2}}}},
            {{-1, 0}, {{{-1, 1}, {-1, 2}}}},
            {{-1, 0}, {{{-2, 0}, {-3, 0}}}},
            {{0, -1}, {{{-1, -1}, {-2, -1}}}},
            {{0, -1}, {{{1, -1}, {2, -1}}}},
            {{0, -1}, {{{0, -2}, {0, -3}}}},
            {{1, 0}, {{{1, -1}, {1, -2}}}},
            {{1, 0}, {{{1, 1}, {1, 2}}}},
            {{1, 0}, {{{2, 0}, {3, 0}}}},
            {{0, 1}, {{{-1, 1}, {-2, 1}}}},
            {{0, 1}, {{{1, 1}, {2, 1}}}},
            {{0, 1}, {{{0, 2}, {0, 3}}}},
        }},
    };
    return tables;
}

KQShuffleAdjuster::KQShuffleAdjuster(std::shared_ptr<KQCellMap> cellMap, const KQCellList& cells,
                                     KQOBJECTS_WITH_POS& objects)
    : m_kTables(InitShuffleAdjusterTables()),
      m_pCellMap(std::move(cellMap)),
      m_kCells(cells),
      m_kObjects(objects) {}

bool KQShuffleAdjuster::ArrangePossibleMove() {
    // The two lists are read with the same index, so unequal sizes would pair cells with wrong
    // objects or run past the end.
    if (!m_pCellMap || m_kCells.size() != m_kObjects.size()) {
        QorLog(2, "ArrangePossibleMove: invalid shuffle, cells %d objects %d",
               static_cast<int>(m_kCells.size()), static_cast<int>(m_kObjects.size()));
        return false;
    }
    // The order is a ranking: a later way is tried only when the earlier ones found nothing. The
    // plan in m_kObjects is changed only by a way that succeeds.
    if (!ArrangeGrassMaker() && !ArrangeMatch3() && !ArrangeMatchClimbers()) {
        return false;
    }
    // All cells of the shuffle are written, not just those of the arranged move, since the swaps
    // also moved other objects.
    for (size_t i = 0; i < m_kCells.size(); ++i) {
        m_kCells[i]->SetCellObject(m_kObjects[i].m_pObject);
    }
    return true;
}

int32_t KQShuffleAdjuster::GetIndex(const std::shared_ptr<KQCell>& cell) const {
    if (!cell) {
        return -1;
    }
    // The position found is valid for m_kObjects too; -1 marks a cell whose object this shuffle
    // cannot choose.
    auto found = std::find(m_kCells.begin(), m_kCells.end(), cell);
    return found == m_kCells.end() ? -1 : static_cast<int32_t>(found - m_kCells.begin());
}

bool KQShuffleAdjuster::ArrangeGrassMaker() {
    KQObjectSet grassMakers = m_pCellMap->FindAllObjects([](const std::shared_ptr<KQObject>& o) {
        // The filter insists on a parent cell, which is why the loop below can use GetParentCell
        // without a test.
        std::shared_ptr<KQCell> cell = o ? o->GetParentCell() : nullptr;
        return cell && o->GetType() == KQOBJECT_TYPE_GRASS_MAKER && !cell->IsFrozen();
    });
    if (grassMakers.empty()) {
        return false;
    }
    // Only water among the objects being dealt will do, because it has to be put next to a grass
    // maker; angry water does not count.
    auto water = std::find_if(m_kObjects.begin(), m_kObjects.end(), [](const auto& entry) {
        return entry.m_pObject && entry.m_pObject->GetType() == KQOBJECT_TYPE_WATER &&
               !entry.m_pObject->IsAngry();
    });
    if (water == m_kObjects.end()) {
        return false;
    }
    for (const std::shared_ptr<KQObject>& grassMaker : grassMakers) {
        KQCellList around = grassMaker->GetParentCell()->GetNeighbourCells(
            m_kTables.s_aShuffleDirections, [](const std::shared_ptr<KQCell>& cell) {
                return cell->HasShufflableObj() && cell->GetCellType() != KQCELL_TYPE_ANGRY_FLOOR &&
                       cell->GetCellType() != KQCELL_TYPE_GROVE;
            });
        for (const std::shared_ptr<KQCell>& cell : around) {
            // A neighbour outside the shuffle is passed over, as no object can be dealt to it.
            if (int32_t index = GetIndex(cell); index >= 0) {
                // Exchanging the entries keeps every object in the deal: the one planned for this
                // cell takes the water's old place.
                std::swap(m_kObjects[static_cast<size_t>(index)], *water);
                return true;
            }
        }
    }
    return false;
}

bool KQShuffleAdjuster::ArrangeMatch3() {
    TypeIndexes indexesByType;
    std::optional<KQOBJECT_TYPE> chosen;
    bool wrap = true;
    for (size_t i = 0; i < m_kObjects.size(); ++i) {
        const std::shared_ptr<KQObject>& object = m_kObjects[i].m_pObject;
        if (!object || !object->CanLinkToErase()) {
            continue;
        }
        std::vector<int32_t>& indexes = indexesByType[object->GetType()];
        indexes.push_back(static_cast<int32_t>(i));
        if (indexes.size() >= 3) {
            // Set again each time a type has three or more, so among wrappable types the last one
            // to do so wins: A, A, A, B, B, B chooses B, and a further A turns it back to A.
            chosen = object->GetType();
            // Objects that cannot be wrapped line up on grove cells too: take them at once.
            if (!object->CanBeWrapped()) {
                wrap = false;
                break;
            }
        }
    }
    if (!chosen) {
        // With no type three times in the deal, a line needs an object that is already in place on
        // a frozen cell. The index map is complete here, because the early break happens only
        // after a type was chosen.
        return ArrangeMatchFrozen(indexesByType);
    }
    const std::vector<int32_t>& objIndexes = indexesByType[*chosen];

    // Goes from the last cell to the first, and the first cell that allows a line decides.
    for (int32_t i = static_cast<int32_t>(m_kCells.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<KQCell>& center = m_kCells[static_cast<size_t>(i)];
        if (!center || !PassesWrap(center, wrap)) {
            continue;
        }
        // The type at the center and at one neighbour, and a cell from which it can be
        // swapped into the other neighbour.
        for (const auto& axis : m_kTables.s_aShuffleAxes) {
            // Both ends must exist and hold movable objects: one receives the type, the other is
            // swapped out when the line is closed.
            const std::array<std::shared_ptr<KQCell>, 2> ends = {center->GetNeighbourCell(axis[0]),
                                                                 center->GetNeighbourCell(axis[1])};
            if (!ends[0] || !ends[1] || !ends[0]->HasMovableObject() ||
                !ends[1]->HasMovableObject() || (GetIndex(ends[0]) < 0 && GetIndex(ends[1]) < 0)) {
                continue;
            }
            // Both roles are tried. With the center at (4, 4), end (3, 4) and other (5, 4), the
            // third object goes to (6, 4), (5, 3) or (5, 5); swapping it into (5, 4) lines up
            // columns 3 to 5.
            for (size_t k = 0; k < ends.size(); ++k) {
                const std::shared_ptr<KQCell>& end = ends[k];
                const std::shared_ptr<KQCell>& other = ends[1 - k];
                if (GetIndex(end) < 0 || !PassesWrap(end, wrap)) {
                    continue;
                }
                KQCellList candidates = other->GetNeighbourCells(
                    m_kTables.s_aShuffleDirections, [&](const std::shared_ptr<KQCell>& cell) {
                        // The center is a neighbour of the other end too, but it already receives
                        // one of the three objects.
                        return cell != center && IsShufflable(cell, wrap);
                    });
                // Built afresh for each role, because SwapInCandidates adds the candidate to it.
                std::vector<int32_t> cellIndexes = {i, GetIndex(end)};
                if (SwapInCandidates(candidates, cellIndexes, objIndexes)) {
                    return true;
                }
            }
        }
        // The other form of the move: the center itself is the third object and steps sideways
        // between two of its type. Its index i is passed along, so the center gets the type as
        // well.
        if (ArrangeMoveCell(center, wrap, m_kTables.s_aShuffleSideTriples, {i}, objIndexes)) {
            return true;
        }
    }
    return false;
}

bool KQShuffleAdjuster::ArrangeMatchClimbers() {
    KQObjectSet climbers = m_pCellMap->FindAllObjects(
        [](const std::shared_ptr<KQObject>& o) { return o && o->IsClimber(); });
    for (const std::shared_ptr<KQObject>& climber : climbers) {
        std::vector<int32_t> objIndexes;
        for (size_t i = 0; i < m_kObjects.size(); ++i) {
            const std::shared_ptr<KQObject>& object = m_kObjects[i].m_pObject;
            // The climber stays where it is, so the deal must supply the rest of its line from
            // objects of exactly its type.
            if (object && object->GetType() == climber->GetType()) {
                objIndexes.push_back(static_cast<int32_t>(i));
            }
        }
        if (ArrangeUnshufflable(climber, true, objIndexes)) {
            return true;
        }
        std::shared_ptr<KQCell> cell = climber->GetParentCell();
        if (cell &&
            ArrangeMoveCell(cell, true, m_kTables.s_aShuffleMatchPatterns, {}, objIndexes)) {
            // Reached when no line could be prepared through the climber's own square; here the
            // climber moves to a neighbour square to join two others. The index list starts empty
            // because its own cell needs no object.
            return true;
        }
    }
    return false;
}

bool KQShuffleAdjuster::ArrangeMatchFrozen(const TypeIndexes& indexesByType) {
    if (indexesByType.empty()) {
        return false;
    }
    KQObjectSet frozen = m_pCellMap->FindAllObjects([](const std::shared_ptr<KQObject>& o) {
        std::shared_ptr<KQCell> cell = o ? o->GetParentCell() : nullptr;
        return cell && o->CanLinkToErase() && cell->IsFrozen();
    });
    // Stands in for a type that is missing from the deal, so that a reference can be passed
    // without a copy; ArrangeUnshufflable returns false for an empty list.
    static const std::vector<int32_t> none;
    for (const std::shared_ptr<KQObject>& object : frozen) {
        auto indexes = indexesByType.find(object->GetType());
        // The object's own CanBeWrapped decides whether grove cells are closed to the line.
        if (ArrangeUnshufflable(object, object->CanBeWrapped(),
                                indexes == indexesByType.end() ? none : indexes->second)) {
            return true;
        }
    }
    return false;
}

bool KQShuffleAdjuster::ArrangeUnshufflable(const std::shared_ptr<KQObject>& object, bool wrap,
                                            const std::vector<int32_t>& objIndexes) {
    std::shared_ptr<KQCell> anchor = object ? object->GetParentCell() : nullptr;
    if (!anchor || objIndexes.empty()) {
        return false;
    }
    const KQOBJECT_TYPE type = object->GetType();
    auto shufflableExcept = [wrap](const std::shared_ptr<KQCell>& except) {
        // The excepted cell is captured by value, since the returned filter outlives the reference
        // it was made from.
        return [wrap, except](const std::shared_ptr<KQCell>& cell) {
            return cell != except && IsShufflable(cell, wrap);
        };
    };
    for (size_t a = 0; a < m_kTables.s_aShuffleAxes.size(); ++a) {
        const auto& axis = m_kTables.s_aShuffleAxes[a];
        // With two axes, 1 - a is the perpendicular one: 0 gives 1 and 1 gives 0.
        const auto& otherAxis = m_kTables.s_aShuffleAxes[1 - a];
        for (KQDIRECTION toNeighbour : axis) {
            std::shared_ptr<KQCell> neighbour = anchor->GetNeighbourCell(toNeighbour);
            if (!CanJoinLine(neighbour, type)) {
                continue;
            }
            const int32_t neighbourIndex = GetIndex(neighbour);
            if (HoldsType(neighbour, type)) {
                // Two in a row already: a third is swapped into the cell beyond them.
                std::shared_ptr<KQCell> far = neighbour->GetNeighbourCell(toNeighbour);
                if (!far || !far->HasMovableObject()) {
                    continue;
                }
                // With the anchor at (2, 5) and the neighbour at (3, 5), the gap is (4, 5) and the
                // third object goes to (5, 5), (4, 4) or (4, 6). The neighbour is left out because
                // it is part of the line.
                KQCellList candidates = far->GetNeighbourCells(m_kTables.s_aShuffleDirections,
                                                               shufflableExcept(neighbour));
                std::vector<int32_t> cellIndexes;
                // A neighbour in the shuffle is about to lose its present object, so it must be
                // dealt the type again and two objects are needed. One outside the shuffle keeps
                // its object, and one is enough.
                if (neighbourIndex >= 0) {
                    cellIndexes.push_back(neighbourIndex);
                }
                if (SwapInCandidates(candidates, cellIndexes, objIndexes)) {
                    return true;
                }
                continue;
            }
            // The neighbour would have to change its type, which is possible only for a cell of
            // the shuffle.
            if (neighbourIndex < 0) {
                continue;
            }
            // The anchor and the neighbour form a pair; the line is closed beyond either end.
            std::vector<int32_t> cellIndexes;
            // The far side of the anchor is tried before the far side of the neighbour.
            const std::array<std::pair<std::shared_ptr<KQCell>, KQDIRECTION>, 2> pairEnds = {
                std::pair{anchor, GetInverseDir(toNeighbour)}, std::pair{neighbour, toNeighbour}};
            for (const auto& [end, outward] : pairEnds) {
                std::shared_ptr<KQCell> beyond = end->GetNeighbourCell(outward);
                if (!CanJoinLine(beyond, type)) {
                    continue;
                }
                KQCellList candidates;
                if (HoldsType(beyond, type)) {
                    // Two of the type already stand in line with the neighbour's cell, so a
                    // third goes beside that cell on the other axis, to be swapped into it
                    // (beside the anchor it could not be swapped in).
                    candidates = neighbour->GetNeighbourCells(
                        {otherAxis[0], otherAxis[1]}, [wrap](const std::shared_ptr<KQCell>& cell) {
                            return IsShufflable(cell, wrap);
                        });
                    // As with the neighbour above, a cell of the shuffle has to be dealt the type
                    // it now holds.
                    if (int32_t beyondIndex = GetIndex(beyond); beyondIndex >= 0) {
                        cellIndexes = {beyondIndex};
                    }
                } else if (!wrap || neighbour->GetCellType() != KQCELL_TYPE_GROVE) {
                    // For the anchor (2, 5) and the neighbour (3, 5), the gap on the anchor's side
                    // is (1, 5), and the third object goes to (0, 5), (1, 4) or (1, 6). The
                    // neighbour receives the second.
                    candidates = beyond->GetNeighbourCells(m_kTables.s_aShuffleDirections,
                                                           shufflableExcept(end));
                    cellIndexes = {neighbourIndex};
                } else {
                    continue;
                }
                if (SwapInCandidates(candidates, cellIndexes, objIndexes)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool KQShuffleAdjuster::ArrangeMoveCell(const std::shared_ptr<KQCell>& cell, bool wrap,
                                        std::span<const Pattern> patterns,
                                        std::vector<int32_t> cellIndexes,
                                        const std::vector<int32_t>& objIndexes) {
    const KQCellMap& map = *m_pCellMap;
    for (const Pattern& pattern : patterns) {
        std::shared_ptr<KQCell> neighbour = CellAtOffset(map, cell, pattern.neighbour);
        // The moving cell trades places with this neighbour, so the neighbour needs a movable
        // object, whatever its type.
        if (!neighbour || !neighbour->HasMovableObject()) {
            continue;
        }
        KQCellList completing;
        for (const KQCELLINDEX& offset : pattern.completing) {
            std::shared_ptr<KQCell> other = CellAtOffset(map, cell, offset);
            if (other && IsShufflable(other, wrap)) {
                completing.push_back(std::move(other));
            }
        }
        // One completing square is not enough. For a cell at (4, 4) that steps left, both (3, 3)
        // and (3, 5) must be usable, so that (3, 4) closes rows 3 to 5 of column 3.
        if (completing.size() != pattern.completing.size()) {
            continue;
        }
        for (const std::shared_ptr<KQCell>& other : completing) {
            const int32_t index = GetIndex(other);
            if (index < 0) {
                QorLog(2, "ArrangeMoveCell: invalid shufflable cell %d, %d", other->GetX(),
                       other->GetY());
                break;
            }
            cellIndexes.push_back(index);
        }
        if (cellIndexes.size() >= 2 && SwapObjects(cellIndexes, objIndexes)) {
            return true;
        }
    }
    return false;
}

bool KQShuffleAdjuster::SwapInCandidates(const KQCellList& candidates,
                                         std::vector<int32_t>& cellIndexes,
                                         const std::vector<int32_t>& objIndexes) {
    if (candidates.empty() || objIndexes.empty()) {
        return false;
    }
    for (const std::shared_ptr<KQCell>& candidate : candidates) {
        // Candidates are tried in order and the first that can be served ends the search.
        const int32_t index = GetIndex(candidate);
        if (index < 0) {
            continue;
        }
        // The caller's list holds the cells already decided, and the candidate joins them as the
        // last cell to receive the type.
        cellIndexes.push_back(index);
        if (SwapObjects(cellIndexes, objIndexes)) {
            return true;
        }
    }
    return false;
}

// Both lists are taken by value because entries are crossed out with -1 as they are used; the
// caller can offer the same object indexes again.
bool KQShuffleAdjuster::SwapObjects(std::vector<int32_t> cellIndexes,
                                    std::vector<int32_t> objIndexes) {
    // Each cell needs an object of its own. With too few the method gives up before any swap, so a
    // failed try leaves the plan as it was.
    if (cellIndexes.empty() || objIndexes.empty() || objIndexes.size() < cellIndexes.size()) {
        QorLog(0, "SwapObjects: invalid objIndexes %d cellIndexes %d",
               static_cast<int>(objIndexes.size()), static_cast<int>(cellIndexes.size()));
        return false;
    }
    // A cell that already holds one of the objects keeps it.
    for (int32_t& cellIndex : cellIndexes) {
        // This pass must come before the swaps. With cells {5, 2} and objects {9, 5}, cell 5 would
        // otherwise take the object from 9, and cell 2 would then take it away from 5 again. Here
        // 5 is crossed out of both lists, and cell 2 takes the object from 9.
        auto served = std::find(objIndexes.begin(), objIndexes.end(), cellIndex);
        if (served != objIndexes.end()) {
            *served = -1;
            cellIndex = -1;
        }
    }
    for (int32_t cellIndex : cellIndexes) {
        if (cellIndex < 0) {
            continue;
        }
        // Takes the first index not yet used. The size check and the paired crossing out leave at
        // least one for each remaining cell.
        auto next = std::find_if(objIndexes.begin(), objIndexes.end(),
                                 [](int32_t index) { return index >= 0; });
        if (next == objIndexes.end()) {
            QorLog(2, "SwapObjects error: no valid obj index");
            return false;
        }
        // The object displaced from the cell goes to the place the chosen one came from, so the
        // deal keeps the same objects in another order.
        std::swap(m_kObjects[static_cast<size_t>(cellIndex)],
                  m_kObjects[static_cast<size_t>(*next)]);
        *next = -1;
    }
    return true;
}
