#pragma once
// The board's fill: frame by frame, objects fall one cell straight down or diagonally into
// the empty cells and new objects enter through the generating cells, until two frames in
// a row move nothing.
//
// A frame runs sweeps over the empty cells (top row first, left to right) until a sweep
// plans no move; the planned moves of a sweep are then carried out together. An object
// moves at most once per frame. An empty cell in a sweep:
//   - generating: takes a new object of its column from above;
//   - under a movable object that has not moved in this frame: takes it straight down;
//   - under an empty or just filled cell: waits, unless the column above (through waiting
//     empty cells) ends at a blocked cell, when it takes diagonally as below;
//   - under a blocked cell: takes from up-left or up-right (a movable object that has not
//     moved in this frame). With both, the smaller distance to the top wins; on a tie the
//     side alternates (up-right first). The choice is remembered per thread across fills
//     and levels. With neither it waits.
// A straight move beats a diagonal one planned for the same object in the same sweep.
// The top row must generate where it is empty (fatal "Not possible to go here").
//
// A fill that would not end is stopped after GetFrameLimit() frames (logged at error
// level) with the frames recorded so far, and the level's settle fails; on a legal board
// every fill ends long before.
//
// The frames are for the presentation only: a fill told not to record them (SetRecordFrames)
// leaves the same board, drawing the same new objects in the same order, and hands out an
// empty record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Steps/KQIFillStrategy.h"
#include "Classes/MatchKernel/Puzzle/Steps/ObjectKeyPosRecorder.h"

class KQCellMapFillStrategy2 : public KQIFillStrategy {
public:
    KQCellMapFillStrategy2(std::shared_ptr<KQCellMap> cellMap,
                           std::shared_ptr<KQLevelRuntimeBase> level);
    ~KQCellMapFillStrategy2() override;

    KQOBJECT_FRAMES Fill() override;
    // Fill for the level, which the strategy lets go of afterwards: a board controller keeps
    // one strategy for its fills (while IsMadeOn its board) and must not keep its level alive.
    KQOBJECT_FRAMES FillFor(std::shared_ptr<KQLevelRuntimeBase> level);

    // Whether fills record the frames (true unless set).
    bool GetRecordFrames() const { return m_bRecordFrames; }
    void SetRecordFrames(bool record) { m_bRecordFrames = record; }

    // The frames a fill may take: 16 per cell of the board unless set.
    int32_t GetFrameLimit() const { return m_iFrameLimit; }
    void SetFrameLimit(int32_t frames) { m_iFrameLimit = frames; }

    // The thread's diagonal choice: true when the last two-sided choice took up-right.
    // Reset to false (the state of a new thread) for tests.
    static bool GetDiagonalChoice();
    static void ResetDiagonalChoice();

private:
    // Per cell, in m_aCellFlags.
    enum CellFlag : uint8_t {
        kEmpty = 1,          // in the set of empty cells
        kWaiting = 2,        // waited in this frame
        kFilledInFrame = 4,  // its object moved here in this frame
        kRegistered = 8      // its object is registered with the recorder
    };

    struct PLAIN_COLUMN {
        int32_t top;     // the topmost empty row
        int32_t bottom;  // the lowest empty row
        int32_t empty;   // the count of empty cells
    };

    struct DRAWN_OBJECT {
        std::shared_ptr<KQObject> object;
        int32_t column;
    };

    struct PLANNED_MOVE {
        const KQObject* object;
        // A new object, held until it enters the board; objects on the board stay with it.
        std::shared_ptr<KQObject> newObject;
        int32_t to;
        int32_t from;  // -1 for a new object
        bool straight;
    };

    // Objects on the board are registered with the recorder when they first move: one that
    // never moves has no frames to show. Clears what an earlier fill left.
    void CollectEmptyCells();
    // Marks the board's empty cells, of which it counts emptyCells: the search ends at the
    // last one.
    void MarkEmptyCells(size_t emptyCells);
    // A fill that records no frames and whose empty cells lie in plain columns (a generating
    // top cell, passable cells down to the lowest empty one, no other generating cell) needs
    // no frames: the columns close up at once, with the same new objects drawn in the same
    // order as the frames would. False when the fill needs its frames; an object drawn that
    // cannot move, or none, ends the draws, and the frames take the objects drawn first.
    bool FillPlainColumns();
    // Sorts the plain columns by their topmost empty row, keeping the order of ties.
    void SortOrderByTopGap();
    // Whether anything moved in the frame.
    bool RunFrame();
    // Whether the sweep planned (and carried out) a move.
    bool RunSweep();
    void ExamineEmptyCell(int32_t x, int32_t y);
    void GenerateInto(int32_t x, int32_t y);
    // The column above (x, y) through waiting empty cells ends at a blocked cell.
    bool IsColumnAboveBlocked(int32_t x, int32_t y) const;
    void TakeDiagonally(int32_t x, int32_t y);
    // The distances are those of the board as the fill found it. Most fills never compare
    // two sides, so the map is built when first read, or before the first object that could
    // change it (one that cannot move) is generated: up to then only movable objects have
    // moved, and empty and movable squares are equally passable.
    void BuildDistMapOnce();
    // The cell holds a movable object that has not moved in this frame.
    bool CanGiveObject(int32_t x, int32_t y) const;
    // A move of the object on the board at from.
    void PlanMove(int32_t from, int32_t to, bool straight);
    void CarryOutPlannedMoves();
    void Wait(int32_t x, int32_t y) { m_aCellFlags[x + y * m_iSize] |= kWaiting; }
    KQCELLINDEX IndexOf(int32_t cell) const { return {cell % m_iSize, cell / m_iSize}; }
    // Enters the cell into the set of empty cells (its flags become just kEmpty).
    void MarkEmpty(int32_t cell);
    bool HasEmptyCell() const;

    int32_t m_iFrameLimit;
    bool m_bRecordFrames = true;
    bool m_bDistMapBuilt = false;
    // The sweep planned a diagonal slide, which a straight move of the same object beats.
    bool m_bDiagonalPlanned = false;
    ObjectKeyPosRecorder m_kRecorder;
    std::vector<uint8_t> m_aCellFlags;
    // The cells flagged kEmpty, one bit per cell in storage order: a sweep visits just them.
    std::vector<uint64_t> m_aEmptyCells;
    std::vector<PLANNED_MOVE> m_aPlannedMoves;
    std::vector<PLAIN_COLUMN> m_aColumns;
    // The columns holding empty cells, in the order their new objects are drawn.
    std::vector<int32_t> m_aOrder;
    std::vector<DRAWN_OBJECT> m_aDrawn;
    size_t m_iNextDrawn = 0;
    MOVED_OBJECTS m_aMovedInFrame;
};
