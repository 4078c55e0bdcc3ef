#include "KQCellMapFillStrategy.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kFramesPerCell = 16;
constexpr KQOBJECT_GENERATE_TYPE kOnBoard = 0;
constexpr KQOBJECT_GENERATE_TYPE kGenerated = 1;
constexpr int32_t kNewObject = -1;
constexpr size_t kCellsPerWord = 64;

// Which side a two-sided diagonal choice took last; separate boards on separate threads
// keep their own alternation.
thread_local bool diagonalTakesUpRight = false;

}  // namespace

KQCellMapFillStrategy2::KQCellMapFillStrategy2(std::shared_ptr<KQCellMap> cellMap,
                                               std::shared_ptr<KQLevelRuntimeBase> level)
    : KQIFillStrategy(std::move(cellMap), std::move(level)),
      m_iFrameLimit(kFramesPerCell * m_iSize * m_iSize),
      m_aCellFlags(m_aCells.size(), 0),
      m_aEmptyCells((m_aCells.size() + kCellsPerWord - 1) / kCellsPerWord, 0) {}

KQCellMapFillStrategy2::~KQCellMapFillStrategy2() = default;

KQOBJECT_FRAMES KQCellMapFillStrategy2::Fill() {
    CollectEmptyCells();
    if (!m_bRecordFrames && FillPlainColumns()) {
        return {};
    }
    bool moved = false;
    bool movedBefore = false;
    int32_t frames = 0;
    do {
        if (frames == m_iFrameLimit) {
            QorLog(2, "%s:%d, Fill did not end after %d frames", "Fill", __LINE__, frames);
            if (m_pLevel) {
                m_pLevel->SetSettleFailed(true);
            }
            break;
        }
        ++frames;
        movedBefore = moved;
        moved = RunFrame();
        // A full board moves nothing more: the frames still to come (up to two, to see two
        // idle frames in a row) would only check the frame limit.
        const int32_t framesToCome = moved ? 2 : (movedBefore ? 1 : 0);
        if (!HasEmptyCell() && m_iFrameLimit - frames >= framesToCome) {
            break;
        }
    } while (moved || movedBefore);
    QOR_REQUIRE(m_iNextDrawn == m_aDrawn.size(), "Objects drawn for plain columns are all taken");
    return m_bRecordFrames ? m_kRecorder.GenerateFrames() : KQOBJECT_FRAMES();
}

KQOBJECT_FRAMES KQCellMapFillStrategy2::FillFor(std::shared_ptr<KQLevelRuntimeBase> level) {
    m_pLevel = std::move(level);
    KQOBJECT_FRAMES frames = Fill();
    m_pLevel.reset();
    return frames;
}

bool KQCellMapFillStrategy2::GetDiagonalChoice() {
    return diagonalTakesUpRight;
}

void KQCellMapFillStrategy2::ResetDiagonalChoice() {
    diagonalTakesUpRight = false;
}

void KQCellMapFillStrategy2::CollectEmptyCells() {
    std::fill(m_aCellFlags.begin(), m_aCellFlags.end(), 0);
    std::fill(m_aEmptyCells.begin(), m_aEmptyCells.end(), 0);
    m_bDistMapBuilt = false;
    const size_t emptyCells = static_cast<size_t>(std::max(m_pCellMap->GetEmptySquareCount(), 0));
    MarkEmptyCells(emptyCells);
    // Each empty cell takes a new object, and about as many objects fall: room for those
    // without asking for the board's worth (large blocks cost the allocator most). A sweep
    // or a frame moves about one object per empty cell.
    if (m_bRecordFrames) {
        m_kRecorder.Reserve(2 * emptyCells);
        m_aMovedInFrame.reserve(2 * emptyCells);
    }
    m_aPlannedMoves.reserve(2 * emptyCells);
    m_aDrawn.clear();
    m_iNextDrawn = 0;
}

void KQCellMapFillStrategy2::MarkEmptyCells(size_t emptyCells) {
    if (emptyCells == 0) {
        return;
    }
    // Through local pointers, as marking a cell could change the members as far as the
    // compiler knows. Most squares hold an object: that test first, and the count only at an
    // empty one.
    KQCell* const* cells = m_aCells.data();
    const size_t count = m_aCells.size();
    size_t found = 0;
    for (size_t cell = 0; cell < count; ++cell) {
        const KQCell& square = *cells[cell];
        if (square.GetCellObject() || square.GetCellType() == KQCELL_TYPE_NONE) {
            continue;
        }
        MarkEmpty(static_cast<int32_t>(cell));
        if (++found == emptyCells) {
            return;
        }
    }
}

bool KQCellMapFillStrategy2::FillPlainColumns() {
    // Per column: the topmost and lowest empty row and the count of empty cells.
    m_aColumns.assign(static_cast<size_t>(m_iSize), PLAIN_COLUMN{m_iSize, -1, 0});
    for (size_t word = 0; word < m_aEmptyCells.size(); ++word) {
        for (uint64_t cells = m_aEmptyCells[word]; cells != 0; cells &= cells - 1) {
            const int32_t cell =
                static_cast<int32_t>(word * kCellsPerWord) + std::countr_zero(cells);
            PLAIN_COLUMN& column = m_aColumns[static_cast<size_t>(cell % m_iSize)];
            column.top = std::min(column.top, cell / m_iSize);
            column.bottom = cell / m_iSize;
            ++column.empty;
        }
    }
    // Only generating top cells and passable cells down to the lowest empty one: nothing
    // slides diagonally, and no other column takes part.
    int32_t frames = 0;
    m_aOrder.clear();
    for (int32_t x = 0; x < m_iSize; ++x) {
        const PLAIN_COLUMN& column = m_aColumns[static_cast<size_t>(x)];
        if (column.empty == 0) {
            continue;
        }
        for (int32_t y = 0; y <= column.bottom; ++y) {
            const KQCell& cell = CellAt(x, y);
            if (cell.IsBlockedCell() || cell.CanGenerateNewObject() != (y == 0)) {
                return false;
            }
        }
        frames = std::max(frames, column.empty);
        m_aOrder.push_back(x);
    }
    // The frames with their check of the limit, and the two idle ones that end a fill.
    if (frames + 2 > m_iFrameLimit) {
        return false;
    }
    // Each frame moves the objects above every gap one cell down and generates one object in
    // each column still holding a gap, in the sweep where the column's top cell empties: the
    // sweep after the chain from the topmost gap reaches it, so by the topmost gap's row.
    SortOrderByTopGap();
    for (int32_t frame = 0; frame < frames; ++frame) {
        for (const int32_t x : m_aOrder) {
            if (m_aColumns[static_cast<size_t>(x)].empty <= frame) {
                continue;
            }
            std::shared_ptr<KQObject> object = GenerateNewObject(x);
            const bool plain = object && object->CanMove();
            m_aDrawn.push_back({std::move(object), x});
            // An object that would stay where it enters changes the fill from here: the
            // frames are run, taking the objects drawn so far first.
            if (!plain) {
                return false;
            }
        }
    }
    // The objects on the board close up, keeping their order; the new ones stack above
    // them, the first drawn lowest.
    for (const int32_t x : m_aOrder) {
        PLAIN_COLUMN& column = m_aColumns[static_cast<size_t>(x)];
        int32_t to = column.bottom;
        for (int32_t y = column.bottom - 1; y >= 0; --y) {
            KQCell& cell = CellAt(x, y);
            if (cell.GetCellObject()) {
                cell.MoveObjectTo(CellAt(x, to));
                --to;
            }
        }
        column.bottom = to;
    }
    for (DRAWN_OBJECT& drawn : m_aDrawn) {
        PLAIN_COLUMN& column = m_aColumns[static_cast<size_t>(drawn.column)];
        CellAt(drawn.column, column.bottom).SetCellObject(std::move(drawn.object));
        --column.bottom;
    }
    return true;
}

void KQCellMapFillStrategy2::SortOrderByTopGap() {
    // Stable, in place: a row holds few columns, and std::stable_sort would take a buffer
    // from the heap on every fill.
    for (size_t i = 1; i < m_aOrder.size(); ++i) {
        const int32_t x = m_aOrder[i];
        const int32_t top = m_aColumns[static_cast<size_t>(x)].top;
        size_t to = i;
        for (; to > 0 && m_aColumns[static_cast<size_t>(m_aOrder[to - 1])].top > top; --to) {
            m_aOrder[to] = m_aOrder[to - 1];
        }
        m_aOrder[to] = x;
    }
}

bool KQCellMapFillStrategy2::RunFrame() {
    for (uint8_t& flags : m_aCellFlags) {
        flags &= kEmpty | kRegistered;
    }
    m_aMovedInFrame.clear();
    bool moved = false;
    while (RunSweep()) {
        moved = true;
    }
    return m_bRecordFrames ? m_kRecorder.SampleNewFrame(m_aMovedInFrame) : moved;
}

bool KQCellMapFillStrategy2::RunSweep() {
    m_aPlannedMoves.clear();
    m_bDiagonalPlanned = false;
    // Row by row is the x + 8y order of the empty cells (boards are at most 8 wide). A
    // sweep only plans: the set of empty cells stays as it is until the moves are made.
    for (size_t word = 0; word < m_aEmptyCells.size(); ++word) {
        for (uint64_t cells = m_aEmptyCells[word]; cells != 0; cells &= cells - 1) {
            const int32_t cell =
                static_cast<int32_t>(word * kCellsPerWord) + std::countr_zero(cells);
            ExamineEmptyCell(cell % m_iSize, cell / m_iSize);
        }
    }
    if (m_aPlannedMoves.empty()) {
        return false;
    }
    CarryOutPlannedMoves();
    return true;
}

void KQCellMapFillStrategy2::ExamineEmptyCell(int32_t x, int32_t y) {
    if (CellAt(x, y).CanGenerateNewObject()) {
        GenerateInto(x, y);
        return;
    }
    if (y == 0) {
        QOR_CONTEXT().print_current_val(static_cast<const void*>(nullptr), "pTop");
        AbortWithError("Not possible to go here");
    }
    if (CanGiveObject(x, y - 1)) {
        PlanMove(x + (y - 1) * m_iSize, x + y * m_iSize, true);
    } else if (CellAt(x, y - 1).IsBlockedCell() || IsColumnAboveBlocked(x, y - 1)) {
        TakeDiagonally(x, y);
    } else {
        Wait(x, y);
    }
}

void KQCellMapFillStrategy2::GenerateInto(int32_t x, int32_t y) {
    std::shared_ptr<KQObject> object;
    if (m_iNextDrawn < m_aDrawn.size()) {
        DRAWN_OBJECT& drawn = m_aDrawn[m_iNextDrawn++];
        QOR_REQUIRE(drawn.column == x, "Objects drawn for plain columns are taken in order");
        object = std::move(drawn.object);
    } else {
        object = GenerateNewObject(x);
    }
    if (!object) {
        QorLog(2, "%s:%d, No new object for the generating cell (%d, %d)", "Fill", __LINE__, x, y);
        Wait(x, y);
        return;
    }
    if (!object->CanMove()) {
        BuildDistMapOnce();
    }
    if (m_bRecordFrames) {
        // The cell's IsInGenRow, without taking a reference to the board.
        m_kRecorder.SetInitPos(object, KQCELLINDEX(x, y - 1), true, kGenerated,
                               CellAt(x, y).GetY() == m_pCellMap->GetGenRow());
    }
    // New, so planned for no other cell.
    const KQObject* planned = object.get();
    m_aPlannedMoves.push_back({planned, std::move(object), x + y * m_iSize, kNewObject, true});
}

bool KQCellMapFillStrategy2::IsColumnAboveBlocked(int32_t x, int32_t y) const {
    for (int32_t row = y; row >= 0; --row) {
        const uint8_t flags = m_aCellFlags[x + row * m_iSize];
        if (!(flags & kEmpty)) {
            return CellAt(x, row).IsBlockedCell();
        }
        if (!(flags & kWaiting)) {
            return false;
        }
    }
    // Above the board, as beside it, nothing comes.
    return true;
}

void KQCellMapFillStrategy2::TakeDiagonally(int32_t x, int32_t y) {
    const bool left = CanGiveObject(x - 1, y - 1);
    const bool right = CanGiveObject(x + 1, y - 1);
    if (!left && !right) {
        Wait(x, y);
        return;
    }
    bool takeRight = right;
    if (left && right) {
        BuildDistMapOnce();
        const int32_t leftDistance = GetDistToExit(x - 1, y - 1);
        const int32_t rightDistance = GetDistToExit(x + 1, y - 1);
        if (rightDistance < leftDistance) {
            diagonalTakesUpRight = true;
        } else if (leftDistance < rightDistance) {
            diagonalTakesUpRight = false;
        } else {
            diagonalTakesUpRight = !diagonalTakesUpRight;
        }
        takeRight = diagonalTakesUpRight;
    }
    const int32_t from = (takeRight ? x + 1 : x - 1) + (y - 1) * m_iSize;
    PlanMove(from, x + y * m_iSize, false);
}

bool KQCellMapFillStrategy2::HasEmptyCell() const {
    return std::any_of(m_aEmptyCells.begin(), m_aEmptyCells.end(),
                       [](uint64_t cells) { return cells != 0; });
}

void KQCellMapFillStrategy2::MarkEmpty(int32_t cell) {
    m_aCellFlags[cell] = kEmpty;
    m_aEmptyCells[cell / kCellsPerWord] |= uint64_t{1} << (cell % kCellsPerWord);
}

void KQCellMapFillStrategy2::BuildDistMapOnce() {
    if (!m_bDistMapBuilt) {
        RebuildDistMap();
        m_bDistMapBuilt = true;
    }
}

bool KQCellMapFillStrategy2::CanGiveObject(int32_t x, int32_t y) const {
    return IsOnBoard(x, y) && CellAt(x, y).HasMovableObject() &&
           !(m_aCellFlags[x + y * m_iSize] & kFilledInFrame);
}

void KQCellMapFillStrategy2::PlanMove(int32_t from, int32_t to, bool straight) {
    const KQObject* object = m_aCells[from]->GetCellObject().get();
    // Only a diagonal slide can have planned the object already: a straight move is the
    // object's only one, and a new object is planned for its own cell.
    if (straight && !m_bDiagonalPlanned) {
        m_aPlannedMoves.push_back({object, nullptr, to, from, true});
        return;
    }
    m_bDiagonalPlanned = m_bDiagonalPlanned || !straight;
    for (PLANNED_MOVE& planned : m_aPlannedMoves) {
        if (planned.object != object) {
            continue;
        }
        // Straight down beats a diagonal slide of the same object.
        if (!straight) {
            return;
        }
        QOR_REQUIRE(!planned.straight, "Old Move Should not be straight...");
        planned = {object, nullptr, to, from, true};
        return;
    }
    m_aPlannedMoves.push_back({object, nullptr, to, from, straight});
}

void KQCellMapFillStrategy2::CarryOutPlannedMoves() {
    for (PLANNED_MOVE& move : m_aPlannedMoves) {
        const KQCELLINDEX to = IndexOf(move.to);
        KQCell& target = *m_aCells[move.to];
        if (move.from == kNewObject) {
            target.SetCellObject(std::move(move.newObject));
            if (m_bRecordFrames) {
                m_aMovedInFrame.push_back(
                    {move.object, MOVED_OBJECT{KQCELLINDEX(to.x, to.y - 1), to, true}});
            }
        } else {
            const KQCELLINDEX from = IndexOf(move.from);
            KQCell& source = *m_aCells[move.from];
            // Until now it stood where the fill found it.
            if (m_bRecordFrames && !(m_aCellFlags[move.from] & kRegistered)) {
                m_kRecorder.SetInitPos(source.GetCellObject(), from, false, kOnBoard, true);
            }
            source.MoveObjectTo(target);
            MarkEmpty(move.from);
            if (m_bRecordFrames) {
                m_aMovedInFrame.push_back({move.object, MOVED_OBJECT{from, to, true}});
            }
        }
        m_aCellFlags[move.to] = kFilledInFrame | kRegistered;
        m_aEmptyCells[move.to / kCellsPerWord] &= ~(uint64_t{1} << (move.to % kCellsPerWord));
    }
}
