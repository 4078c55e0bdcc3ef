#pragma once
// Rearranges a shuffle that left no possible move, so that at least one swap will erase
// something. The shuffle hands over the shuffled cells and, at the same positions, the objects
// placed in them; the adjuster only reorders the objects (which object goes to which cell)
// and writes them into their cells when an arrangement succeeds. Objects that cannot be
// shuffled (frozen ones, climbers) stay, but may anchor the arranged line.
//
// An index is a position in the two vectors; -1 means none. Offsets are (column, row), rows
// growing downward. The wrap flag of an arrangement, when set, keeps the arranged objects off
// grove cells (type 5), where wrappable objects do not line up. Every search is bounded by
// the board; failures are false results and log lines, never fatal.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

class KQShuffleAdjuster {
public:
    // Read from a cell holding the object to move: the object moves into the neighbour,
    // where it stands in a line of three with the two completing cells.
    struct Pattern {
        KQCELLINDEX neighbour;
        std::array<KQCELLINDEX, 2> completing;
    };

    struct Tables {
        // Left, right, up, down.
        std::vector<KQDIRECTION> s_aShuffleDirections;
        // The horizontal axis (left, right) and the vertical one (up, down).
        std::array<std::array<KQDIRECTION, 2>, 2> s_aShuffleAxes;
        // Into the neighbour left, up, right, down, between its two flanking cells.
        std::array<Pattern, 4> s_aShuffleSideTriples;
        // The side triples, then per direction (left, up, right, down) the lines that the
        // neighbour ends across the move and the one it extends.
        std::array<Pattern, 16> s_aShuffleMatchPatterns;
    };

    // Objects of these types grouped by type: their indices in the object list.
    using TypeIndexes = std::map<KQOBJECT_TYPE, std::vector<int32_t>>;

    // The tables, built once on the first call.
    static const Tables& InitShuffleAdjusterTables();

    // The vectors are the caller's and must outlive the adjuster; entry i of the objects
    // belongs to cell i.
    KQShuffleAdjuster(std::shared_ptr<KQCellMap> cellMap, const KQCellList& cells,
                      KQOBJECTS_WITH_POS& objects);

    // Tries ArrangeGrassMaker, ArrangeMatch3, ArrangeMatchClimbers; on the first success every
    // shuffled cell takes the object of its index and the answer is true. Without a cell map
    // or with vectors of different sizes: logged, false.
    bool ArrangePossibleMove();
    // The position of the cell among the shuffled cells; -1 for null or a cell not shuffled.
    int32_t GetIndex(const std::shared_ptr<KQCell>& cell) const;

    // The arrangements, in the order ArrangePossibleMove tries them.
    //
    // A calm Water piece from the list next to an unfrozen Grass Maker (not on cell type 3
    // or 5).
    bool ArrangeGrassMaker();
    // The last type to reach three linkable objects in the list (the scan stops at once,
    // with the wrap flag clear, when it cannot be wrapped) is lined up around a shuffled
    // cell, from the last to the first; without such a type ArrangeMatchFrozen decides.
    bool ArrangeMatch3();
    // Around each climber, or by moving the climber into a line.
    bool ArrangeMatchClimbers();
    // Around each linkable object on a frozen cell, with its type's indices.
    bool ArrangeMatchFrozen(const TypeIndexes& indexesByType);
    // Two more of o's type beside o (which stays) along one axis, one of them a swap away.
    bool ArrangeUnshufflable(const std::shared_ptr<KQObject>& object, bool wrap,
                             const std::vector<int32_t>& objIndexes);
    // For each pattern whose neighbour is movable and whose completing cells are shuffled
    // (and pass the wrap flag), the completing cells join cellIndexes, which is kept between
    // patterns, and the objects are placed once it holds two.
    bool ArrangeMoveCell(const std::shared_ptr<KQCell>& cell, bool wrap,
                         std::span<const Pattern> patterns, std::vector<int32_t> cellIndexes,
                         const std::vector<int32_t>& objIndexes);

    // Placement helpers.
    //
    // Each shuffled candidate in turn joins cellIndexes (and stays there when the placement
    // fails) and the objects are placed; the first success ends.
    bool SwapInCandidates(const KQCellList& candidates, std::vector<int32_t>& cellIndexes,
                          const std::vector<int32_t>& objIndexes);
    // Puts one object of objIndexes at each of cellIndexes by swapping list entries; a cell
    // that already holds one of them keeps it. False (logged) when a list is empty or there
    // are fewer objects than cells.
    bool SwapObjects(std::vector<int32_t> cellIndexes, std::vector<int32_t> objIndexes);

private:
    const Tables& m_kTables;
    std::shared_ptr<KQCellMap> m_pCellMap;
    const KQCellList& m_kCells;
    KQOBJECTS_WITH_POS& m_kObjects;
};
