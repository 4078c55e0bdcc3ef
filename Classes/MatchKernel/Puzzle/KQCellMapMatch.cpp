// Match detection and possible moves of KQCellMap.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectGrassMaker.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSetNodes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSuperBoom.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQStepRecordStorage.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

struct Offset {
    int32_t dx;
    int32_t dy;
};

// The lines of three through a square, in the order the moves are listed: the square as
// right end, middle and left end of a row, then as top, middle and bottom of a column.
using Triple = std::array<Offset, 3>;
constexpr std::array<Triple, 6> kTriples = {{
    {{{-2, 0}, {-1, 0}, {0, 0}}},
    {{{-1, 0}, {0, 0}, {1, 0}}},
    {{{0, 0}, {1, 0}, {2, 0}}},
    {{{0, 0}, {0, 1}, {0, 2}}},
    {{{0, -1}, {0, 0}, {0, 1}}},
    {{{0, -2}, {0, -1}, {0, 0}}},
}};

// Up, right, down, left.
constexpr std::array<Offset, 4> kNeighbours = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

bool SharesObject(const KQObjectSet& a, const KQObjectSet& b) {
    KQObjectIdLess less;
    auto left = a.begin();
    auto right = b.begin();
    while (left != a.end() && right != b.end()) {
        if (less(*left, *right)) {
            ++left;
        } else if (less(*right, *left)) {
            ++right;
        } else {
            return true;
        }
    }
    return false;
}

bool IsTriggeredBoom(const std::shared_ptr<KQObject>& object) {
    if (!object || object->GetType() != KQOBJECT_TYPE_BOOM) {
        return false;
    }
    std::shared_ptr<KQObjectSuperBoom> boom = object->GetAsBoom();
    return boom && boom->IsTriggered();
}

// The trigger object of a triggered grass maker, else empty.
std::shared_ptr<KQObject> GrassMakerTrigger(const std::shared_ptr<KQObject>& object) {
    if (!object || object->GetType() != KQOBJECT_TYPE_GRASS_MAKER) {
        return {};
    }
    std::shared_ptr<KQObjectGrassMaker> grassMaker = object->GetAsGrassMaker();
    return grassMaker ? grassMaker->GetTriggerObj() : nullptr;
}

// Triggered booms, else triggered grass makers with their triggers: when not empty, the one
// erasable set of the board, standing for all its lines.
KQObjectSet TriggeredSet(const std::vector<std::shared_ptr<KQCell>>& cells) {
    KQObjectSet booms;
    KQObjectSet grassMakers;
    for (const std::shared_ptr<KQCell>& cell : cells) {
        const std::shared_ptr<KQObject>& object = cell->GetCellObject();
        if (IsTriggeredBoom(object) && cell->HasMovableObject()) {
            booms.insert(object);
        } else if (std::shared_ptr<KQObject> trigger = GrassMakerTrigger(object);
                   trigger && cell->HasMovableObject()) {
            grassMakers.insert(object);
            grassMakers.insert(std::move(trigger));
        }
    }
    if (!booms.empty()) {
        return booms;
    }
    return grassMakers;
}

// What the lookups below answer off the grid; constant-initialised, so reading them costs
// no guard.
const std::shared_ptr<KQCell> kNoCell;
const std::shared_ptr<KQObject> kNoObject;

// The cell at (x, y) of a grid stored row by row, or an empty reference off the grid. A
// reference, so that the scans do no reference counting per square.
const std::shared_ptr<KQCell>& CellAt(const std::vector<std::shared_ptr<KQCell>>& cells,
                                      int32_t size, int32_t x, int32_t y) {
    if (x < 0 || x >= size || y < 0 || y >= size) {
        return kNoCell;
    }
    const size_t index = static_cast<size_t>(x + y * size);
    return index < cells.size() ? cells[index] : kNoCell;
}

// The object on (x, y), or an empty reference.
const std::shared_ptr<KQObject>& ObjectAt(const std::vector<std::shared_ptr<KQCell>>& cells,
                                          int32_t size, int32_t x, int32_t y) {
    const std::shared_ptr<KQCell>& cell = CellAt(cells, size, x, y);
    return cell ? cell->GetCellObject() : kNoObject;
}

using TripleObjects = std::array<const std::shared_ptr<KQObject>*, 3>;

const std::shared_ptr<KQObject>& ObjectOf(const std::shared_ptr<KQCell>& cell) {
    return cell->GetCellObject();
}

// Fills the objects on the triple's squares around the center and tells whether they form a
// line: all on the grid, all present, one type, and (when asked) no wrappable one on a grove.
// objectOf tells what stands on a cell.
template <typename ObjectOfCell = decltype(&ObjectOf)>
bool LineOfTriple(const std::vector<std::shared_ptr<KQCell>>& cells, int32_t size,
                  const KQCELLINDEX& center, const Triple& triple, bool excludeGroveWrappables,
                  TripleObjects& line, ObjectOfCell objectOf = &ObjectOf) {
    for (size_t i = 0; i < triple.size(); ++i) {
        const std::shared_ptr<KQCell>& cell =
            CellAt(cells, size, center.x + triple[i].dx, center.y + triple[i].dy);
        if (!cell || !objectOf(cell)) {
            return false;
        }
        const std::shared_ptr<KQObject>& member = objectOf(cell);
        if ((i > 0 && member->GetType() != (*line[0])->GetType()) ||
            (excludeGroveWrappables && member->CanBeWrapped() &&
             cell->GetCellType() == KQCELL_TYPE_GROVE)) {
            return false;
        }
        line[i] = &member;
    }
    return true;
}

// A line starts on (x, y) to the right, and one downward.
constexpr std::array<Offset, 2> kLineSteps = {{{1, 0}, {0, 1}}};

constexpr KQOBJECT_TYPE kNoObjectType = KQCellScanEntry::kNoObjectType;

using ScanEntries = std::vector<KQCellScanEntry>;

// The next two squares along step hold objects of the given type.
bool LineAlong(const ScanEntries& squares, int32_t size, int32_t x, int32_t y, const Offset& step,
               KQOBJECT_TYPE type) {
    const int32_t lastX = x + 2 * step.dx;
    const int32_t lastY = y + 2 * step.dy;
    if (lastX >= size || lastY >= size) {
        return false;
    }
    return squares[x + step.dx + (y + step.dy) * size].objectType == type &&
           squares[lastX + lastY * size].objectType == type;
}

// The lines of three of the type that start on the square (bit 0 to the right, bit 1
// downward), read straight off the row and the column where there is room (rowFits,
// columnFits): the scans ask it of every square, and tell the room by stretches of squares
// rather than square by square. The entries come through a plain pointer, which the scans
// keep in a local: read through the board's vector, they would be looked up again for
// every square.
uint32_t LinesStartingAt(const KQCellScanEntry* start, int32_t size, KQOBJECT_TYPE type,
                         bool rowFits, bool columnFits) {
    return (rowFits && start[1].objectType == type && start[2].objectType == type ? 1U : 0U) |
           (columnFits && start[size].objectType == type && start[2 * size].objectType == type
                ? 2U
                : 0U);
}

// Whether the object on (x, y), first of a line of its type, makes the line a candidate: it
// can link and (when asked) is not a wrappable one on a grove square. The line's other
// objects are not held to this.
bool MayStartLine(const std::vector<std::shared_ptr<KQCell>>& cells, int32_t size, int32_t x,
                  int32_t y, bool excludeGroveWrappables) {
    const std::shared_ptr<KQCell>& cell = CellAt(cells, size, x, y);
    const std::shared_ptr<KQObject>& object = cell->GetCellObject();
    return object->CanLinkToErase() && !(excludeGroveWrappables && object->CanBeWrapped() &&
                                         cell->GetCellType() == KQCELL_TYPE_GROVE);
}

// The object types of the board's squares inside a border of two squares that hold none, so
// that the lines through a square are read without bounds checks. It tells whether swapping
// the objects on two squares can make a move, by their types alone: a water beside a grass
// maker, or three of a type in a line through the destination once swapped. A move needs
// this; the full rules decide.
class SwapTypeGrid {
public:
    SwapTypeGrid(const ScanEntries& squares, int32_t size)
        : m_iStride(size + 2 * kBorder),
          m_aTypes(static_cast<size_t>(m_iStride) * static_cast<size_t>(m_iStride), kNoObjectType) {
        // Row by row through plain pointers: the vector's members are not read again for
        // every square.
        const KQCellScanEntry* from = squares.data();
        for (int32_t y = 0; y < size; ++y, from += size) {
            KQOBJECT_TYPE* to = m_aTypes.data() + IndexOf(0, y);
            for (int32_t x = 0; x < size; ++x) {
                to[x] = from[x].objectType;
            }
        }
    }

    // The square's place in the grid, and its neighbour's along an offset.
    size_t IndexOf(int32_t x, int32_t y) const {
        return static_cast<size_t>(x + kBorder + (y + kBorder) * m_iStride);
    }
    size_t NeighbourOf(size_t index, const Offset& offset) const {
        return index + static_cast<size_t>(offset.dx + offset.dy * m_iStride);
    }
    // The square at a place in the grid.
    KQCELLINDEX SquareAt(size_t index) const {
        return KQCELLINDEX(static_cast<int32_t>(index % Stride()) - kBorder,
                           static_cast<int32_t>(index / Stride()) - kBorder);
    }
    bool IsEmptyAt(size_t index) const { return m_aTypes[index] == kNoObjectType; }
    KQOBJECT_TYPE TypeAt(size_t index) const { return m_aTypes[index]; }

    // Offers trySwap(from, to), by places in the grid, every swap that lines up the moving
    // object's type through the destination, by types alone (a move of the full rules is
    // one of them), until trySwap accepts one; whether one was accepted. Lines are found
    // from the two squares of a type they already hold: a pair, or two with a square
    // between. With grass makers, every water beside one is offered too. A swap may be
    // offered twice. trySwap may change the grid if it puts it back.
    template <typename TrySwap>
    bool AnyLiningSwap(int32_t size, bool withGrassMakers, TrySwap trySwap) {
        for (int32_t y = 0; y < size; ++y) {
            size_t square = IndexOf(0, y);
            for (int32_t x = 0; x < size; ++x, ++square) {
                const KQOBJECT_TYPE type = m_aTypes[square];
                if (type == kNoObjectType) {
                    continue;
                }
                // Most squares have no other of their type one or two squares on.
                if ((MayLineUpAlong(square, 1) &&
                     AnyLiningSwapFrom(square, 1, Stride(), trySwap)) ||
                    (MayLineUpAlong(square, Stride()) &&
                     AnyLiningSwapFrom(square, Stride(), 1, trySwap)) ||
                    (withGrassMakers && type == KQOBJECT_TYPE_WATER &&
                     AnyGrassMakerSwap(square, trySwap))) {
                    return true;
                }
            }
        }
        return false;
    }

    // Which of kTriples (bit i for triple i) line up the moving object's type through the
    // destination once the objects on the two squares are swapped, by types alone: a line
    // of the full rules passes. Off the grid nothing stands, so no line reaches there.
    uint32_t LinesOfSwap(size_t fromIndex, size_t toIndex) {
        const KQOBJECT_TYPE typeFrom = m_aTypes[fromIndex];
        const KQOBJECT_TYPE typeTo = m_aTypes[toIndex];
        if (typeFrom == kNoObjectType || typeTo == kNoObjectType) {
            return 0;
        }
        // Read before the square is changed: a store of a type may alias them.
        KQOBJECT_TYPE* types = m_aTypes.data();
        const KQOBJECT_TYPE* center = types + toIndex;
        const std::ptrdiff_t column = m_iStride;
        // The destination is the moving object's own square in every triple and not read.
        types[fromIndex] = typeTo;
        // The nearer squares first, without branches: most swaps line up none of them.
        const uint32_t left = center[-1] == typeFrom ? 1U : 0U;
        const uint32_t right = center[1] == typeFrom ? 1U : 0U;
        const uint32_t up = center[-column] == typeFrom ? 1U : 0U;
        const uint32_t down = center[column] == typeFrom ? 1U : 0U;
        uint32_t lines = 0;
        if ((left | right | up | down) != 0) {
            // In the order of kTriples: the destination as right end, middle and left end of
            // a row, then as top, middle and bottom of a column.
            lines = (left & (center[-2] == typeFrom ? 1U : 0U)) | (left & right) << 1 |
                    (right & (center[2] == typeFrom ? 1U : 0U)) << 2 |
                    (down & (center[2 * column] == typeFrom ? 1U : 0U)) << 3 | (up & down) << 4 |
                    (up & (center[-2 * column] == typeFrom ? 1U : 0U)) << 5;
        }
        types[fromIndex] = typeFrom;
        return lines;
    }

private:
    static constexpr int32_t kBorder = 2;
    // Room for boards up to 8 x 8 without the heap.
    static constexpr size_t kInlineTypes = 144;

    // The square one or two on along step holds the type of the object on square.
    bool MayLineUpAlong(size_t square, size_t step) const {
        const KQOBJECT_TYPE type = m_aTypes[square];
        return m_aTypes[square + step] == type || m_aTypes[square + 2 * step] == type;
    }

    // The swaps that complete a line along step with the object on square and the next but
    // one along it of its type; across is the other axis. Off the grid nothing stands, and
    // the border is wide enough for every square read.
    template <typename TrySwap>
    bool AnyLiningSwapFrom(size_t square, size_t step, size_t across, TrySwap& trySwap) const {
        const KQOBJECT_TYPE type = m_aTypes[square];
        const auto offer = [&](size_t from, size_t to) {
            return m_aTypes[from] == type && trySwap(from, to);
        };
        const auto offerAround = [&](size_t to, size_t along) {
            return offer(along, to) || offer(to - across, to) || offer(to + across, to);
        };
        if (m_aTypes[square + step] == type) {
            // A pair: the line ends after it or before it.
            if (offerAround(square + 2 * step, square + 3 * step) ||
                offerAround(square - step, square - 2 * step)) {
                return true;
            }
            // Three in a line already: swapping two of them keeps it.
            if (m_aTypes[square + 2 * step] == type &&
                (trySwap(square, square + step) || trySwap(square + step, square) ||
                 trySwap(square + step, square + 2 * step) ||
                 trySwap(square + 2 * step, square + step))) {
                return true;
            }
        }
        // Two with a square between: the line is closed across.
        return m_aTypes[square + 2 * step] == type &&
               (offer(square + step - across, square + step) ||
                offer(square + step + across, square + step));
    }

    // The swaps of the water on square onto a grass maker beside it.
    template <typename TrySwap>
    bool AnyGrassMakerSwap(size_t square, TrySwap& trySwap) const {
        for (const size_t to : {square - Stride(), square + 1, square + Stride(), square - 1}) {
            if (m_aTypes[to] == KQOBJECT_TYPE_GRASS_MAKER && trySwap(square, to)) {
                return true;
            }
        }
        return false;
    }

    size_t Stride() const { return static_cast<size_t>(m_iStride); }

    int32_t m_iStride;
    boost::container::small_vector<KQOBJECT_TYPE, kInlineTypes> m_aTypes;
};

// What stands on a cell once the objects of cellA and cellB are swapped: the scans look at a
// swap without making it.
struct SwappedObjects {
    const std::shared_ptr<KQCell>& cellA;
    const std::shared_ptr<KQCell>& cellB;

    const std::shared_ptr<KQObject>& operator()(const std::shared_ptr<KQCell>& cell) const {
        return cell == cellB   ? cellA->GetCellObject()
               : cell == cellA ? cellB->GetCellObject()
                               : cell->GetCellObject();
    }
};

// Whether swapping the objects on from and to makes a move, by the full rules. Only the
// triples of the mask (bit i for triple i) are read: the others are known to make no line.
bool SwapMakesMove(const std::vector<std::shared_ptr<KQCell>>& cells, int32_t size,
                   const KQCELLINDEX& from, const KQCELLINDEX& to, bool excludeGroveWrappables,
                   uint32_t triples) {
    const std::shared_ptr<KQCell>& cellA = CellAt(cells, size, from.x, from.y);
    const std::shared_ptr<KQCell>& cellB = CellAt(cells, size, to.x, to.y);
    if (!cellA || !cellA->HasMovableObject() || !cellA->GetCellObject()->CanLinkToErase() ||
        !cellB || !cellB->HasMovableObject()) {
        return false;
    }
    const std::shared_ptr<KQObject>& a = cellA->GetCellObject();
    const std::shared_ptr<KQObject>& b = cellB->GetCellObject();
    if (b->GetType() == KQOBJECT_TYPE_GRASS_MAKER && a->GetType() == KQOBJECT_TYPE_WATER &&
        !a->IsAngry()) {
        return true;
    }
    const SwappedObjects swapped{cellA, cellB};
    TripleObjects line;
    for (size_t i = 0; i < kTriples.size(); ++i) {
        if ((triples & (1U << i)) != 0 &&
            LineOfTriple(cells, size, to, kTriples[i], excludeGroveWrappables, line, swapped)) {
            return true;
        }
    }
    return false;
}

// The moves of the lines of three through the center square, in the order of kTriples, the
// object moving to the center; objectOf tells what stands on a cell.
// Only the triples of the mask (bit i for triple i) are read: the others are known to make
// no line.
constexpr uint32_t kAllTriples = (1U << kTriples.size()) - 1;

template <typename ObjectOfCell>
void AddLinesThrough(const std::vector<std::shared_ptr<KQCell>>& cells, int32_t size,
                     const KQCELLINDEX& center, const std::shared_ptr<KQObject>& object,
                     bool excludeGroveWrappables, ObjectOfCell objectOf, KQPossibleMoveList& moves,
                     uint32_t triples = kAllTriples) {
    TripleObjects line;
    for (size_t i = 0; i < kTriples.size(); ++i) {
        if ((triples & (1U << i)) != 0 && LineOfTriple(cells, size, center, kTriples[i],
                                                       excludeGroveWrappables, line, objectOf)) {
            moves.emplace_back(std::vector<std::shared_ptr<KQObject>>{*line[0], *line[1], *line[2]},
                               center, object);
        }
    }
}

bool SameObjects(const KQOBJECT_POSSIBLEMOVE& a, const KQOBJECT_POSSIBLEMOVE& b) {
    return a.m_kObjects.size() == b.m_kObjects.size() &&
           std::is_permutation(a.m_kObjects.begin(), a.m_kObjects.end(), b.m_kObjects.begin());
}

}  // namespace

ERASABLE_OBJECT_SET KQCellMap::FindAllErasableObjects(bool skipCollectRule,
                                                      bool excludeGroveWrappables) const {
    // A board known stable has no set: either rule only leaves candidates out.
    if (m_iMapSize <= 2 || !HasFullGrid() || IsKnownStable()) {
        return {};
    }

    // Triggered booms, else triggered grass makers with their triggers, are the only set; the
    // board's lines wait.
    if (MayHoldTrigger()) {
        if (KQObjectSet triggered = TriggeredSet(m_kCells); !triggered.empty()) {
            return {std::move(triggered)};
        }
    }

    ERASABLE_OBJECT_SET candidates;
    // The storage of an earlier search's sets, which the stabilizer gives back.
    KQStepRecordStorage::Take(candidates);
    const KQCellScanEntry* squares = m_aScanEntries.data();
    const int32_t size = m_iMapSize;
    // Adds the candidate of the square (x, y): its collectible, or the lines (bit 0 to the
    // right, bit 1 downward) of its type it starts.
    const auto addCandidate = [&](int32_t x, int32_t y, bool collecting, uint32_t lines) {
        if (collecting) {
            candidates.push_back({ObjectAt(m_kCells, m_iMapSize, x, y)});
            return;
        }
        if (!MayStartLine(m_kCells, m_iMapSize, x, y, excludeGroveWrappables)) {
            return;
        }
        const std::shared_ptr<KQObject>& object = ObjectAt(m_kCells, m_iMapSize, x, y);
        KQObjectSet line;
        for (size_t i = 0; i < kLineSteps.size(); ++i) {
            if ((lines & (1U << i)) != 0) {
                const Offset& step = kLineSteps[i];
                KQObjectSetNodes::Insert(line, object);
                KQObjectSetNodes::Insert(line,
                                         ObjectAt(m_kCells, m_iMapSize, x + step.dx, y + step.dy));
                KQObjectSetNodes::Insert(
                    line, ObjectAt(m_kCells, m_iMapSize, x + 2 * step.dx, y + 2 * step.dy));
            }
        }
        candidates.push_back(std::move(line));
    };
    // Looks at the square (x, y) with the room for a line to the right and downward given,
    // each row in two stretches. The scan entries first: most squares start no line, and
    // their cells and objects need not be read. A square without an object is never
    // collecting, and is passed over once it is seen to start a line, which is rare.
    const auto lookAt = [&](int32_t x, int32_t y, bool rowFits, bool columnFits) {
        const KQCellScanEntry* start = squares + x + y * size;
        const KQOBJECT_TYPE type = start->objectType;
        const bool collecting = !skipCollectRule && start->collecting;
        const uint32_t lines = LinesStartingAt(start, size, type, rowFits, columnFits);
        if (collecting || (lines != 0 && type != kNoObjectType)) {
            addCandidate(x, y, collecting, lines);
        }
    };
    for (int32_t y = 0; y < size; ++y) {
        const bool columnFits = y + 2 < size;
        for (int32_t x = 0; x < size - 2; ++x) {
            lookAt(x, y, true, columnFits);
        }
        lookAt(size - 2, y, false, columnFits);
        lookAt(size - 1, y, false, columnFits);
    }
    return GenerateResultSets(std::move(candidates));
}

bool KQCellMap::IsInErasableSet(const KQCELLINDEX& square) const {
    if (m_iMapSize <= 2 || !HasFullGrid() || !IsOnGrid(square.x, square.y)) {
        return false;
    }
    const std::shared_ptr<KQObject>& object = ObjectAt(m_kCells, m_iMapSize, square.x, square.y);
    if (!object) {
        return false;
    }
    if (MayHoldTrigger()) {
        if (const KQObjectSet triggered = TriggeredSet(m_kCells); !triggered.empty()) {
            return triggered.count(object) > 0;
        }
    }
    // The square lies in a candidate line when one starts up to two squares before it.
    for (const Offset& step : kLineSteps) {
        for (int32_t back = 0; back <= 2; ++back) {
            const int32_t x = square.x - back * step.dx;
            const int32_t y = square.y - back * step.dy;
            if (x < 0 || y < 0) {
                break;
            }
            const KQOBJECT_TYPE type = m_aScanEntries[x + y * m_iMapSize].objectType;
            if (type != kNoObjectType && LineAlong(m_aScanEntries, m_iMapSize, x, y, step, type) &&
                MayStartLine(m_kCells, m_iMapSize, x, y, false)) {
                return true;
            }
        }
    }
    return false;
}

ERASABLE_OBJECT_SET KQCellMap::GenerateResultSets(ERASABLE_OBJECT_SET candidates) {
    // The candidates' storage holds both lists: the work list from head to the end, the
    // completed sets in front of it. Each round takes the set at head and either completes
    // it or puts one merged set in place of the two, so the storage never grows and head
    // stays ahead of the completed sets.
    ERASABLE_OBJECT_SET& work = candidates;
    size_t head = 0;
    size_t completed = 0;
    while (head < work.size()) {
        KQObjectSet first = std::move(work[head]);
        ++head;
        auto overlapping =
            std::find_if(work.begin() + static_cast<std::ptrdiff_t>(head), work.end(),
                         [&first](const KQObjectSet& set) { return SharesObject(first, set); });
        if (overlapping == work.end()) {
            work[completed] = std::move(first);
            ++completed;
            continue;
        }
        first.merge(*overlapping);
        work.erase(overlapping);
        work.push_back(std::move(first));
    }
    work.resize(completed);
    return candidates;
}

bool KQCellMap::CheckIsStable() const {
    if (IsKnownStable()) {
        return true;
    }
    if (!ScanIsStable()) {
        return false;
    }
    m_iStableAtChange = m_kScanCounts.changes;
    return true;
}

bool KQCellMap::ScanIsStable() const {
    // Any candidate makes a set, so the first one found answers; nothing is collected.
    if (m_iMapSize <= 2 || !HasFullGrid()) {
        return true;
    }
    if (MayHoldTrigger()) {
        for (const std::shared_ptr<KQCell>& cell : m_kCells) {
            const std::shared_ptr<KQObject>& object = cell->GetCellObject();
            if ((IsTriggeredBoom(object) || GrassMakerTrigger(object)) &&
                cell->HasMovableObject()) {
                return false;
            }
        }
    }
    const KQCellScanEntry* squares = m_aScanEntries.data();
    const int32_t size = m_iMapSize;
    // Whether the square (x, y) makes a candidate, with the room for a line to the right
    // and downward given, each row in two stretches. Whether it holds an object is asked
    // once it is seen to start a line, which is rare.
    const auto isCandidate = [&](int32_t x, int32_t y, bool rowFits, bool columnFits) {
        const KQCellScanEntry* start = squares + x + y * size;
        const KQOBJECT_TYPE type = start->objectType;
        return start->collecting ||
               (LinesStartingAt(start, size, type, rowFits, columnFits) != 0 &&
                type != kNoObjectType && ObjectAt(m_kCells, size, x, y)->CanLinkToErase());
    };
    const auto rowHasCandidate = [&](int32_t y, bool columnFits) {
        for (int32_t x = 0; x < size - 2; ++x) {
            if (isCandidate(x, y, true, columnFits)) {
                return true;
            }
        }
        return isCandidate(size - 2, y, false, columnFits) ||
               isCandidate(size - 1, y, false, columnFits);
    };
    for (int32_t y = 0; y < size; ++y) {
        if (rowHasCandidate(y, y + 2 < size)) {
            return false;
        }
    }
    return true;
}

bool KQCellMap::CanSwitchCell(const KQCELLINDEX& a, const KQCELLINDEX& b) const {
    if (!IsOnGrid(a.x, a.y)) {
        QOR_CONTEXT()
            .print_current_val(a.x, "index.x")
            .print_current_val(a.y, "index.y")
            .print_current_val(m_iMapSize, "iMapSize");
        AbortWithError("Invalid index");
    }
    if (!IsOnGrid(b.x, b.y)) {
        QOR_CONTEXT()
            .print_current_val(b.x, "targetIndex.x")
            .print_current_val(m_iMapSize, "iMapSize");
        AbortWithError("Invalid target index");
    }
    return GetCell(a)->HasMovableObject() && GetCell(b)->HasMovableObject();
}

KQPossibleMoveList KQCellMap::CheckIsErasableByCenterObject(const std::shared_ptr<KQObject>& object,
                                                            bool excludeGroveWrappables) const {
    KQPossibleMoveList moves;
    std::shared_ptr<KQCell> center = object ? object->GetParentCell() : nullptr;
    if (!center) {
        QorLog(2, "%s:%d, %s", "CheckIsErasableByCenterObject", __LINE__,
               "Only work for objects on cellmap");
        return moves;
    }
    AddLinesThrough(m_kCells, m_iMapSize, center->GetIndex(), object, excludeGroveWrappables,
                    &ObjectOf, moves);
    return moves;
}

bool KQCellMap::HasPossibleMove(bool excludeGroveWrappables) const {
    // The swaps FindAllPossibleMove tries, looked at as if made: no object is moved. Only
    // the swaps that line up types are tried by the full rules, found from the types the
    // lines already hold.
    if (!HasFullGrid()) {
        return false;
    }
    SwapTypeGrid types(m_aScanEntries, m_iMapSize);
    return types.AnyLiningSwap(
        m_iMapSize, HasObjectOfType(KQOBJECT_TYPE_GRASS_MAKER), [&](size_t from, size_t to) {
            return SwapMakesMove(m_kCells, m_iMapSize, types.SquareAt(from), types.SquareAt(to),
                                 excludeGroveWrappables, types.LinesOfSwap(from, to));
        });
}

KQPossibleMoveList KQCellMap::FindAllPossibleMove(bool excludeGroveWrappables) const {
    // Room for the moves of a usual board, so that the lists rarely grow.
    constexpr size_t kUsualMoves = 32;
    KQPossibleMoveList found;
    found.reserve(kUsualMoves);
    // The hash of each found move, beside it: moves of other hashes hold other objects, so
    // only moves of one hash are compared object by object.
    std::vector<int32_t> foundHashes;
    foundHashes.reserve(kUsualMoves);
    // The moves of one swap; its storage serves every swap.
    KQPossibleMoveList moves;
    // Swaps that line up no types make no move: on a full grid they are not tried.
    std::optional<SwapTypeGrid> types;
    // The neighbours' places in the grid relative to a square's, worked out once.
    std::array<size_t, kNeighbours.size()> toNeighbour{};
    if (HasFullGrid()) {
        types.emplace(m_aScanEntries, m_iMapSize);
        for (size_t i = 0; i < kNeighbours.size(); ++i) {
            toNeighbour[i] = types->NeighbourOf(0, kNeighbours[i]);
        }
    }
    for (int32_t y = 0; y < m_iMapSize; ++y) {
        for (int32_t x = 0; x < m_iMapSize; ++x) {
            const size_t from = types ? types->IndexOf(x, y) : 0;
            // No swap from an empty square passes; the grid tells it without the cell.
            if (types && types->IsEmptyAt(from)) {
                continue;
            }
            const std::shared_ptr<KQCell>& cellA = CellAt(m_kCells, m_iMapSize, x, y);
            if (!cellA || !cellA->HasMovableObject() || !cellA->GetCellObject()->CanLinkToErase()) {
                continue;
            }
            // The swaps are looked at, not made: the lines through B are read with a and b
            // exchanged. SwitchObjectWith takes two movable objects but for a square of type
            // none.
            if (cellA->GetCellType() == KQCELL_TYPE_NONE) {
                continue;
            }
            const std::shared_ptr<KQObject>& a = cellA->GetCellObject();
            for (size_t i = 0; i < kNeighbours.size(); ++i) {
                const Offset& offset = kNeighbours[i];
                // The types first: most swaps fail on them, without reading cell B. Of the
                // rest, only the triples the types line up are read by the full rules.
                uint32_t triples = kAllTriples;
                bool grassMakerSwap = true;
                if (types) {
                    const size_t to = from + toNeighbour[i];
                    triples = types->LinesOfSwap(from, to);
                    grassMakerSwap = types->TypeAt(from) == KQOBJECT_TYPE_WATER &&
                                     types->TypeAt(to) == KQOBJECT_TYPE_GRASS_MAKER;
                    if (triples == 0 && !grassMakerSwap) {
                        continue;
                    }
                }
                const std::shared_ptr<KQCell>& cellB =
                    CellAt(m_kCells, m_iMapSize, x + offset.dx, y + offset.dy);
                if (!cellB || !cellB->HasMovableObject()) {
                    continue;
                }
                moves.clear();
                AddLinesThrough(m_kCells, m_iMapSize, cellB->GetIndex(), a, excludeGroveWrappables,
                                SwappedObjects{cellA, cellB}, moves, triples);
                const std::shared_ptr<KQObject>& b = cellB->GetCellObject();
                if (grassMakerSwap && b->GetType() == KQOBJECT_TYPE_GRASS_MAKER &&
                    a->GetType() == KQOBJECT_TYPE_WATER && !a->IsAngry()) {
                    moves.emplace_back(std::vector<std::shared_ptr<KQObject>>{b, a},
                                       cellA->GetIndex(), b);
                }
                for (KQOBJECT_POSSIBLEMOVE& move : moves) {
                    QOR_REQUIRE(move.m_pObject && !move.m_kObjects.empty(),
                                "Only should be valid moves");
                    // Moves of the same objects are one move, the later swap kept. They are
                    // matched by their objects, not by hash alone: ids of different lines
                    // can exclusive-or alike, and such moves are all kept.
                    const int32_t hash = move.GetHash();
                    size_t same = 0;
                    while (same < found.size() &&
                           !(foundHashes[same] == hash && SameObjects(move, found[same]))) {
                        ++same;
                    }
                    if (same == found.size()) {
                        found.push_back(std::move(move));
                        foundHashes.push_back(hash);
                    } else {
                        found[same] = std::move(move);
                    }
                }
            }
        }
    }
    // Fewest objects first, then ascending hash: one stable sort on both keys orders as a
    // sort by hash followed by a stable sort by size. The keys are sorted with the moves'
    // places, and the moves put in that order once.
    struct SortKey {
        size_t objects;
        int32_t hash;
        size_t place;
    };
    std::vector<SortKey> keys;
    keys.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        keys.push_back({found[i].m_kObjects.size(), foundHashes[i], i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& left, const SortKey& right) {
        return left.objects != right.objects ? left.objects < right.objects
                                             : left.hash < right.hash;
    });
    KQPossibleMoveList ordered;
    ordered.reserve(found.size());
    for (const SortKey& key : keys) {
        ordered.push_back(std::move(found[key.place]));
    }
    return ordered;
}
