#pragma once
// The board: a square grid of m_iMapSize x m_iMapSize cells stored row by row (the cell
// (x, y) at x + y * m_iMapSize), each holding at most one object. Built from the level's
// cell data, saved to and restored from JSON, cloned for trial moves, and asked by the
// rules. Queries walk the cells linearly; object sets are ordered by runtime id, cell sets
// by index, lists follow storage order.
//
// JSON: "m_iMapSize", "m_kCells" (cells in storage order), "m_kObjects" (each cell's object
// or null), "m_iGenRow", "m_iStartRow", "m_iStartCol", "m_iEndRow", "m_iEndCol",
// "m_bHasConveyor".

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQErasableObjectSet.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQPossibleMove.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCellMapData;
class KQLevelRuntimeBase;
struct KQOBJECT_ELECTRODE_RESULT;

using KQCellSet = std::set<std::shared_ptr<KQCell>, KQCellIndexLess>;
using KQCellList = std::vector<std::shared_ptr<KQCell>>;
using KQObjectList = std::vector<std::shared_ptr<KQObject>>;

class KQCellMap : public std::enable_shared_from_this<KQCellMap>, public IJsonSerializable {
public:
    using ObjectPredicate = std::function<bool(const std::shared_ptr<KQObject>&)>;
    using CellPredicate = std::function<bool(const std::shared_ptr<KQCell>&)>;

    static std::shared_ptr<KQCellMap> Create();

    KQCellMap(const KQCellMap&) = delete;
    KQCellMap& operator=(const KQCellMap&) = delete;
    ~KQCellMap() override;

    // Set-up: builds the cells from the data; a size below 1 ("Map size must be valid") or
    // records other than size * size ("Cell size must be cellmapsize * cellmapsize") throw
    // in the "FATAL at" form; a board without any cell of type other than 0 is fatal
    // ("Start row should <= end row!"). True.
    bool Initialize(const KQCellMapData& data, const std::weak_ptr<KQLevelRuntimeBase>& level);
    // Same size, cells and objects cloned, same conveyor flag; a grass maker's trigger standing
    // on a square is the clone's object there. No level, gen row 0 and the initial bounds.
    virtual std::shared_ptr<KQCellMap> Clone() const;
    Json::Value toJSON() const override;
    // TryParse, its answer dropped (failures are logged).
    void Parse(const Json::Value& value) override;
    // Restores a saved board onto the board Initialize built; the level restores each saved
    // object (KQLevelRuntimeBase::RestoreObject). Everything is checked before anything changes:
    // a non-object value, a missing level, a size other than this board's, "m_kCells" /
    // "m_kObjects" not arrays of size * size entries, a cell entry that is no object or has
    // another position, a type play cannot turn the built one into (only grass over any
    // square and cleared soil) or another generating flag, bounds, generating row or conveyor
    // flag other than the built ones, an object on no square, or an object that cannot be
    // restored log one line at error level and answer false with the board (and the level)
    // unchanged. Null changes nothing and answers true.
    bool TryParse(const Json::Value& value);

    // Cells and objects; empty outside 0 .. m_iMapSize - 1. GetCell is fatal ("Invalid
    // cellmap") when the grid is not m_iMapSize squared; it answers a reference (no
    // reference counting per lookup) that stays valid while the board lives.
    const std::shared_ptr<KQCell>& GetCell(int32_t x, int32_t y) const {
        if (m_kCells.size() != static_cast<size_t>(m_iMapSize) * static_cast<size_t>(m_iMapSize)) {
            AbortInvalidGrid();
        }
        return IsOnGrid(x, y) ? m_kCells[x + y * m_iMapSize] : s_kNoCell;
    }
    const std::shared_ptr<KQCell>& GetCell(const KQCELLINDEX& index) const {
        return GetCell(index.x, index.y);
    }
    // GetCell's check of the grid, made once for many lookups by GetCellOnGrid.
    void RequireFullGrid() const {
        if (!HasFullGrid()) {
            AbortInvalidGrid();
        }
    }
    // The cell at a position the caller found on the grid, after RequireFullGrid.
    const std::shared_ptr<KQCell>& GetCellOnGrid(int32_t x, int32_t y) const {
        return m_kCells[static_cast<size_t>(x + y * m_iMapSize)];
    }
    std::shared_ptr<KQObject> GetObjectPtr(int32_t x, int32_t y) const;
    std::shared_ptr<KQObject> GetObjectPtr(const KQCELLINDEX& index) const;
    // Inside the bounds of the cells of type other than 0.
    bool IsCellIndexValid(int32_t x, int32_t y) const;
    bool HasConveyor() const { return m_bHasConveyor; }

    // Booster checks.
    bool CanEraseCell(const KQCELLINDEX& index) const;
    bool CanEraseRow(int32_t row) const;
    bool CanEraseCol(int32_t col) const;
    bool CanEraseType(KQOBJECT_TYPE type) const;

    // Searches. Predicates of FindAllObjects are also asked about empty cells (null).
    std::shared_ptr<KQObject> FindObject(const ObjectPredicate& predicate) const;
    KQObjectSet FindAllObjects(const ObjectPredicate& predicate) const;
    KQObjectSet FindAllMovableObjects(const ObjectPredicate& predicate) const;
    KQObjectSet FindAllMovableObjects() const;
    KQCellList FindAllCells(const CellPredicate& predicate) const;
    KQCellList FindAllCells() const;
    KQCellList FindAllEmptyValidCell() const;
    KQObjectList FindAllCollectingObjects() const;
    // The cell at the index and its left, up, right, down neighbours of the type.
    KQCellSet FindCellsAroundIn4Dir(const KQCELLINDEX& index, int32_t cellType) const;
    // Objects of the type around the object, clockwise from up; fatal without square.
    KQObjectList FindTargetsAroundObjectIn8Dir(const std::shared_ptr<KQObject>& object,
                                               KQOBJECT_TYPE type) const;
    // Objects next to an object of the set (8 or 4 directions) and not in it.
    KQObjectSet FindObjectsAoundObjectsIn8Dir(const KQObjectSet& objects) const;
    KQObjectSet FindObjectsAoundObjectsIn4Dir(const KQObjectSet& objects) const;
    // The same objects as FindObjectsAoundObjectsIn4Dir of the list's objects (each taken
    // once), in the same order, as pointers to the squares' own references (valid until a
    // square changes): for callers that only read them, without making a set.
    using ObjectRefs = boost::container::small_vector<const std::shared_ptr<KQObject>*, 32>;
    void CollectObjectsAroundIn4Dir(const KQObjectList& objects, ObjectRefs& around) const;
    // Smallest |dx| + |dy| to a collectible cell of type other than 0; -1 without one.
    int32_t GetMinDistanceToCollectibleCells(const KQCELLINDEX& index) const;

    // Clamp queries: a clampable cell has type other than 0 and is frozen or holds an object
    // that the erase-cell booster can erase.
    bool IsCellClampable(const std::shared_ptr<KQCell>& cell) const;
    void GetClampableIndexAt(int32_t x, int32_t y, std::set<KQCELLINDEX>& indexes) const;
    // The clampable cells strictly between a and b in one row or column; false when off the
    // grid or not aligned.
    bool GetClampableIndexesBetween(const KQCELLINDEX& a, const KQCELLINDEX& b,
                                    std::set<KQCELLINDEX>& indexes) const;
    KQCellList FindAllClampableCellsExcept(const std::set<KQCELLINDEX>& except) const;

    // Up to n accepted cells in a random order (Mersenne twister of KQNewTwister).
    KQCellList GetRandomPoints(int32_t n, const CellPredicate& predicate) const;

    // The board's debug text, one line per row.
    std::string Dump() const;

    // Match detection and possible moves (KQCellMapMatch.cpp). A line is three objects of
    // one type in a row or column; overlapping lines merge into one erasable set.
    //
    // The erasable sets. Size 2 or less: none. Triggered booms, else triggered grass makers
    // with their trigger objects, form the only set. Otherwise each square's object o that
    // can link (and, with excludeGroveWrappables, is not wrappable on a grove square) starts a
    // candidate of the line of three to its right and the one below it; unless
    // skipCollectRule, a collectible on a collectible square is a candidate of its own. The
    // candidates are merged by GenerateResultSets.
    ERASABLE_OBJECT_SET FindAllErasableObjects(bool skipCollectRule,
                                               bool excludeGroveWrappables) const;
    // Whether the object on the square is in one of the sets FindAllErasableObjects(true,
    // false) finds, from the lines through the square alone.
    bool IsInErasableSet(const KQCELLINDEX& square) const;
    // Repeatedly takes the first set, appends its union with the first later set sharing an
    // object to the end of the work list, or completes it when none does; the disjoint sets
    // in the order completed.
    static ERASABLE_OBJECT_SET GenerateResultSets(ERASABLE_OBJECT_SET candidates);
    // FindAllErasableObjects(false, false) finds nothing. A board found stable is known to be
    // so, and found to hold no erasable set, until anything the scans read changes.
    bool CheckIsStable() const;
    // Both squares hold a movable object (neighbourhood is the controller's test). An index
    // off the grid is fatal ("Invalid index" for a, "Invalid target index" for b).
    bool CanSwitchCell(const KQCELLINDEX& a, const KQCELLINDEX& b) const;
    // The lines of three through the object's square (right end, middle, left end of a row,
    // then top, middle, bottom of a column), one move each with the object moving to its own
    // square. An object without a square logs at error level and gives none.
    KQPossibleMoveList CheckIsErasableByCenterObject(const std::shared_ptr<KQObject>& object,
                                                     bool excludeGroveWrappables) const;
    // Every single swap of a movable linking object with a movable neighbour (up, right,
    // down, left) that lines objects up, plus a calm water piece next to a grass maker. Moves
    // of the same objects are merged (the later kept); fewest objects first, then ascending
    // hash. Each swap is looked at as if made: no object is moved.
    KQPossibleMoveList FindAllPossibleMove(bool excludeGroveWrappables) const;
    // Whether FindAllPossibleMove would find a move; stops at the first one and moves no
    // object.
    bool HasPossibleMove(bool excludeGroveWrappables) const;
    // End of match detection and possible moves.

    // Conveyors, climbers and electrode discharge (KQCellMapConveyor.cpp,
    // KQCellMapClimber.cpp, KQCellMapElectrode.cpp): the board queries of the stash steps.
    //
    // A conveyor path is a chain of conveyor squares, each pointing at the next (see the
    // conveyor queries of KQCell); its last square passes its object to its first. The next
    // square of a conveyor square: the conveyor square it points at; for the last square of
    // a path, the first one (reached by walking back along the feeders). Empty for a square
    // that is not a conveyor and for a path of one square.
    std::shared_ptr<KQCell> GetNextConveyorCell(const std::shared_ptr<KQCell>& cell) const;
    // Every conveyor square has a next square and at most one feeder.
    bool AreConveyorCellsValid() const;
    // Redirects the conveyor squares connected to the one at the index into one closed path
    // turning clockwise (or anticlockwise). Nothing happens when that square is not a
    // conveyor or when any conveyor square of the board has no or four conveyor neighbours.
    // Walks from the square (left, up, right, down) point each square at the next until one
    // comes back; the squares of walks that do not stay redirected. A walk that runs round a
    // loop missing its start is given up and logged at error level.
    void UpdateConveyorCells(const KQCELLINDEX& index, bool clockwise);
    // Some object of the board has the climber flag.
    bool HasClimbers() const;
    // row <= m_iStartRow + 2: a climber there is close to leaving the board.
    bool IsDangerousRowForClimber(int32_t row) const;
    // In the index's column, from its row up to m_iStartRow, the first square where a
    // climber can stay; empty when none.
    std::shared_ptr<KQCell> GetUpperClimbableCell(const KQCELLINDEX& index) const;
    // The position just above the top of the board in the index's column: (x, r - 1) for
    // the topmost row r (from m_iStartRow, above the index's row) with a square of type
    // other than 0; (x, index row - 1) when there is none.
    KQCELLINDEX GetUpperIndexOutOfMap(const KQCELLINDEX& index) const;
    // The generators (the lowest climber-generating square of each column) where n new
    // climbers appear: the free ones, and when they are fewer than n, a random pick of those
    // holding a climber to make up the number; shuffled (KQNewTwister) and cut to n.
    KQCellList RandNewClimberCells(int32_t n) const;
    // The given types, in order, that no normal piece left of, above or right of the square
    // has; empty when the square is missing or a climber cannot stay there.
    std::vector<KQOBJECT_TYPE> GetStableClimberTypesAtCell(
        const std::shared_ptr<KQCell>& cell, const std::vector<KQOBJECT_TYPE>& types) const;
    // Discharges the charged electrodes (state 1 or 2), met row by row: each is linked with
    // the nearest charged electrode before it in its row and in its column. The clampable
    // squares strictly between linked electrodes go to the result's struck set; the linked
    // electrodes go to state 3; changed receives the linked electrodes and the struck
    // squares. Each column, then each row, with two or more charged electrodes appends its
    // first and last to m_aColEnds, m_aRowEnds (in column, row order).
    void Electrize(KQOBJECT_ELECTRODE_RESULT& result, std::set<KQCELLINDEX>& changed);
    // End of conveyors, climbers and electrode discharge.

    // Every cell's scan entry, in storage order.
    const std::vector<KQCellScanEntry>& GetScanEntries() const { return m_aScanEntries; }
    // Visits every cell, row by row.
    template <typename Visit>
    void ForEachCell(Visit visit) const {
        for (const std::shared_ptr<KQCell>& cell : m_kCells) {
            visit(cell);
        }
    }
    // Visits, row by row, the cells of the types; the others are passed over by their scan
    // entries, without being read, and a board whose counts hold none of the types by none.
    template <typename Visit>
    void ForEachCellOfType(std::initializer_list<int32_t> types, Visit visit) const {
        const auto isOneOf = [types](int32_t cellType) {
            return std::find(types.begin(), types.end(), cellType) != types.end();
        };
        if (std::none_of(types.begin(), types.end(),
                         [this](int32_t cellType) { return HasCellOfType(cellType); })) {
            return;
        }
        for (size_t i = 0; i < m_aScanEntries.size(); ++i) {
            if (isOneOf(m_aScanEntries[i].cellType)) {
                visit(m_kCells[i]);
            }
        }
    }
    // Some cell has the type (a known cell type), by the board's counts.
    bool HasCellOfType(int32_t cellType) const {
        return IsKnownCellType(cellType) &&
               m_kScanCounts.cellsOfType[static_cast<size_t>(cellType)] > 0;
    }
    // Some square holds an object of the type, by the board's counts.
    bool HasObjectOfType(KQOBJECT_TYPE type) const {
        return type >= 0 && static_cast<size_t>(type) < m_kScanCounts.objectsOfType.size() &&
               m_kScanCounts.objectsOfType[static_cast<size_t>(type)] > 0;
    }
    // CheckIsStable found the board stable and nothing the scans read has changed since.
    bool IsKnownStable() const { return m_iStableAtChange == m_kScanCounts.changes; }
    // Some square of a type other than none holds no object, by the board's counts.
    bool HasEmptySquare() const { return m_kScanCounts.emptySquares > 0; }
    // How many squares HasEmptySquare counts.
    int32_t GetEmptySquareCount() const { return m_kScanCounts.emptySquares; }
    // Every object on the squares is one of the six normal pieces, which change no state.
    bool HoldsOnlyNormalPieces() const { return m_kScanCounts.objectsNotNormal == 0; }
    int32_t GetMapSize() const { return m_iMapSize; }
    int32_t GetGenRow() const { return m_iGenRow; }
    // Counts the builds of the cells (Initialize): what keeps pointers to them compares it.
    uint32_t GetCellsGeneration() const { return m_iCellsGeneration; }
    int32_t GetStartRow() const { return m_iStartRow; }
    int32_t GetStartCol() const { return m_iStartCol; }
    int32_t GetEndRow() const { return m_iEndRow; }
    int32_t GetEndCol() const { return m_iEndCol; }
    std::shared_ptr<KQLevelRuntimeBase> GetLevel() const { return m_pLevel.lock(); }

private:
    KQCellMap() = default;

    // GetCell's answer off the grid; constant-initialised, so reading it costs no guard.
    inline static const std::shared_ptr<KQCell> s_kNoCell;

    bool IsOnGrid(int32_t x, int32_t y) const {
        return x >= 0 && x < m_iMapSize && y >= 0 && y < m_iMapSize;
    }
    // The grid has m_iMapSize squared cells (every board that Initialize or Clone built).
    bool HasFullGrid() const {
        return m_kCells.size() == static_cast<size_t>(m_iMapSize) * static_cast<size_t>(m_iMapSize);
    }
    // GetCell's fatal error: the grid is not m_iMapSize squared.
    [[noreturn]] void AbortInvalidGrid() const;
    KQObjectSet FindObjectsAroundObjects(const KQObjectSet& objects,
                                         const std::vector<KQDIRECTION>& dirs) const;
    // For a set or a list of objects.
    template <typename Objects>
    void CollectObjectsAround(const Objects& objects, const std::vector<KQDIRECTION>& dirs,
                              ObjectRefs& around) const;
    // A square holds a boom or a grass maker: one may be triggered.
    bool MayHoldTrigger() const {
        return HasObjectOfType(KQOBJECT_TYPE_BOOM) || HasObjectOfType(KQOBJECT_TYPE_GRASS_MAKER);
    }
    // CheckIsStable's scan.
    bool ScanIsStable() const;
    // Gives every cell its scan entry (m_aScanEntries follows m_kCells), or takes them back.
    void AttachScanEntries();
    void DetachScanEntries();

    std::weak_ptr<KQLevelRuntimeBase> m_pLevel;
    int32_t m_iMapSize = 8;
    std::vector<std::shared_ptr<KQCell>> m_kCells;
    uint32_t m_iCellsGeneration = 0;
    // Kept by the cells while their scan entries are attached. A board CheckIsStable found
    // stable stays so while the change count stays m_iStableAtChange.
    KQBoardScanCounts m_kScanCounts;
    mutable std::optional<uint64_t> m_iStableAtChange;
    // The cells' scan entries in storage order, for the match scans; never resized while
    // attached.
    std::vector<KQCellScanEntry> m_aScanEntries;
    int32_t m_iGenRow = 0;
    int32_t m_iStartRow = 8;
    int32_t m_iStartCol = 8;
    int32_t m_iEndRow = 0;
    int32_t m_iEndCol = 0;
    bool m_bHasConveyor = false;
};
