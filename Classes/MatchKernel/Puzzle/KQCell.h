#pragma once
// One square of the board: its floor (cell type 0 to 6, frozen, collectible, generating,
// climber-generating, conveyor direction), its position and at most one object. Cells are
// owned by their map and reach it through a weak reference.
//
// Cell types: 0 no square (outside the board's shape; never holds or gets an object),
// 1 ordinary, 2 grass, 3 angry floor, 4 soil, 5 grove, 6 conveyor.
//
// JSON: "m_iCellType", "m_bIsFrozen", "m_bIsCollectible", "m_bIsGenCell", "m_iX", "m_iY",
// "conveyorDir"; the object is saved by the map.

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCellMap;
class KQObject;
struct KQCellData5;

// What the board's scans read of a square without following its cell and object pointers:
// its cell type, the type and runtime id of the object on it (kNoObjectType and kNoObjectId
// without one), whether a collectible object stands on it while it is a collectible
// square, and whether its object is a climber. The board owns one per cell; the cell keeps
// it current.
struct KQCellScanEntry {
    static constexpr KQOBJECT_TYPE kNoObjectType = INT32_MIN;
    // Runtime ids start at 1.
    static constexpr int32_t kNoObjectId = 0;

    int32_t cellType = KQCELL_TYPE_NONE;
    KQOBJECT_TYPE objectType = kNoObjectType;
    int32_t objectId = kNoObjectId;
    bool collecting = false;
    bool climber = false;
};

// What the board's match scans keep count of; its cells keep the counts.
struct KQBoardScanCounts {
    // Changes of anything the scans read: scan entries, frozen flags, triggers.
    uint64_t changes = 0;
    // The objects on the board's squares of each type from 0 to the largest (the wrapper):
    // the rules of booms, grass makers, guns and electrodes skip a board without them.
    std::array<int32_t, KQOBJECT_TYPE_WRAPPER + 1> objectsOfType{};
    // Objects of any other type.
    int32_t objectsOfOtherType = 0;
    // Objects of any type but the normal pieces': the rules of special objects skip a board
    // of normal pieces without reading the counts by type.
    int32_t objectsNotNormal = 0;
    // The board's cells of each known cell type: the rules of grass, mud and groves skip a
    // board without such cells.
    std::array<int32_t, KQCELL_TYPE_CONVEYOR + 1> cellsOfType{};
    // Squares of a type other than none without an object: a board at rest has none, so
    // the search for a square to fill can end before it starts.
    int32_t emptySquares = 0;
    // Squares holding a climber: the climbers' turn skips a board without one.
    int32_t climbers = 0;
};

class KQCell : public std::enable_shared_from_this<KQCell>, public IJsonSerializable {
public:
    using Filter = std::function<bool(const std::shared_ptr<KQCell>&)>;

    // A default cell held by a shared pointer.
    static std::shared_ptr<KQCell> Create();

    KQCell(const KQCell&) = delete;
    KQCell& operator=(const KQCell&) = delete;
    ~KQCell() override;

    // Set-up from the level's cell record at the index; true.
    bool Initialize(const std::weak_ptr<KQCellMap>& map, const KQCellData5& data,
                    const KQCELLINDEX& index);
    // Stores 1, 2, 4 or 8; other values leave the direction.
    void SetConveyorDirFromInt(int32_t dir);
    // 0 to 6, else fatal ("Invalid Cell Type!"); type 0 takes the object off the square.
    void SetCellType(int32_t type);
    // Same floor and position on the given map; the object is cloned onto the new cell.
    virtual std::shared_ptr<KQCell> Clone(const std::weak_ptr<KQCellMap>& map) const;
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Neighbours: flags may combine (diagonals). Off the board or without map: empty.
    KQCELLINDEX GetNeighbourIndex(int32_t flags) const {
        const KQCELLINDEX step = StepOf(flags);
        return KQCELLINDEX(m_iX + step.x, m_iY + step.y);
    }
    // The step on the grid to the neighbour in the directions.
    static KQCELLINDEX StepOf(int32_t flags) {
        const int32_t up = (flags & KQDIRECTION_UP) ? 1 : 0;
        const int32_t right = (flags & KQDIRECTION_RIGHT) ? 1 : 0;
        const int32_t down = (flags & KQDIRECTION_DOWN) ? 1 : 0;
        const int32_t left = (flags & KQDIRECTION_LEFT) ? 1 : 0;
        return KQCELLINDEX(right - left, down - up);
    }
    std::shared_ptr<KQCell> GetNeighbourCell(KQDIRECTION dir) const;
    // In list order, the neighbours on the board that the filter accepts; a cell without map
    // is fatal ("Only work for cells on a cellmap").
    std::vector<std::shared_ptr<KQCell>> GetNeighbourCells(const std::vector<KQDIRECTION>& dirs,
                                                           const Filter& filter) const;
    std::vector<std::shared_ptr<KQCell>> GetNeighbourCells(
        const std::vector<KQDIRECTION>& dirs) const;
    // |dx| + |dy|.
    int32_t GetDistanceTo(const KQCELLINDEX& index) const;

    // Object placement. SetCellObject tells a new object its square; the replaced object
    // keeps its own square reference.
    void SetCellObject(const std::shared_ptr<KQObject>& object);
    // The same, taking the caller's reference over.
    void SetCellObject(std::shared_ptr<KQObject>&& object);
    const std::shared_ptr<KQObject>& GetCellObject() const { return m_pObject; }
    // Hands this square's object to the empty square and tells it its new square; fatal
    // ("Only an object moves to an empty square") without object or with the target taken.
    void MoveObjectTo(KQCell& target);
    // Exchanges the objects when this type is not 0, neither is frozen and both objects can
    // move; false and no change otherwise.
    bool SwitchObjectWith(const std::shared_ptr<KQCell>& other);
    // 2: type 0, nothing done; 1: frozen, unfrozen, object stays; 0: object removed.
    int32_t EraseObjectInThisCell();

    // Questions about the square.
    bool CanGenerateNewObject() const;
    bool IsInGenRow() const;
    bool HasMovableObject() const;
    bool HasPassibleObject() const;
    bool CanClimberStayHere() const;
    bool IsPassableCell() const;
    bool HasShufflableObj() const;
    bool IsBlockedCell() const;
    bool CanBePassableCell() const;

    // Conveyor queries (KQCellConveyor.cpp). A conveyor square (type 6) passes its object to
    // the neighbour in its conveyorDir; a square F feeds a square S when F is a conveyor
    // square next to S pointing at S. Neighbours are tried in the order left, up, right,
    // down (kConveyorDirOrder).
    static constexpr std::array<KQDIRECTION, 4> kConveyorDirOrder = {
        KQDIRECTION_LEFT, KQDIRECTION_UP, KQDIRECTION_RIGHT, KQDIRECTION_DOWN};
    bool IsConveyor() const { return m_iCellType == KQCELL_TYPE_CONVEYOR; }
    // The neighbour in the direction when it feeds this square; empty otherwise (or without a
    // map).
    std::shared_ptr<KQCell> GetConveyorFeeder(KQDIRECTION dir) const;
    // The first neighbour, in kConveyorDirOrder and not in the direction skipped, that feeds
    // this square; empty when none.
    std::shared_ptr<KQCell> FindConveyorFeeder(KQDIRECTION skipped) const;
    // A conveyor square whose first feeder (other than a neighbour in its own direction)
    // moves in another direction than its own; false without a feeder.
    bool IsCornerConveyor() const;
    // The corner piece drawn for the square, by the first feeder's direction and its own:
    // left feeder (8) into up 1, into down 2; right (2) into up 3, into down 4; up (1) into
    // left 5, into right 6; down (4) into left 7, into right 8. 0 for a straight piece, a
    // square without feeder and a square that is not a conveyor.
    int32_t GetCornerConveyorRotation() const;
    // End of conveyor queries.

    // "|  |", "[%2d]" ("[%dC]" for a climber), "#%2d#", "&%2d&", "@%2d@", "*%2d*", ">%2d>"
    // for types 0 to 6, with the object's type (0 without object).
    std::string Dump() const;

    int32_t GetCellType() const { return m_iCellType; }
    bool IsFrozen() const { return m_bIsFrozen; }
    void SetFrozen(bool frozen) {
        m_bIsFrozen = frozen;
        NoteBoardChange();
    }
    bool IsCollectible() const { return m_bIsCollectible; }
    void SetCollectible(bool collectible) {
        m_bIsCollectible = collectible;
        RefreshScanEntry();
    }
    bool IsGenCell() const { return m_bIsGenCell; }
    void SetGenCell(bool generating) { m_bIsGenCell = generating; }
    bool IsClimberGen() const { return m_bIsClimberGen; }
    void SetClimberGen(bool generating) { m_bIsClimberGen = generating; }
    KQDIRECTION GetConveyorDir() const { return conveyorDir; }
    int32_t GetX() const { return m_iX; }
    int32_t GetY() const { return m_iY; }
    KQCELLINDEX GetIndex() const { return KQCELLINDEX(m_iX, m_iY); }
    std::shared_ptr<KQCellMap> GetCellMap() const { return m_pCellMap.lock(); }

    // The board's scan entry of this cell and the board's counts (null detaches them); the
    // board attaches its cells' entries, empty, and detaches them before they go.
    void AttachScanEntry(KQCellScanEntry* entry, KQBoardScanCounts* boardCounts) {
        m_pScanEntry = entry;
        m_pBoardCounts = boardCounts;
        RefreshScanEntry();
    }
    // Rewrites the scan entry from the cell and its object, and updates the board's counts;
    // the object calls it when its type, trigger or climber flag changes in place.
    void RefreshScanEntry();

private:
    KQCell() = default;

    // SetCellObject's work once the object is in place.
    void TellObjectPlaced();
    // Whatever the board's match scans read changed: the frozen flag, or the scan entry.
    void NoteBoardChange() {
        if (m_pBoardCounts) {
            ++m_pBoardCounts->changes;
        }
    }

    int32_t m_iCellType = KQCELL_TYPE_NONE;
    bool m_bIsFrozen = false;
    bool m_bIsCollectible = false;
    bool m_bIsGenCell = false;
    bool m_bIsClimberGen = false;
    KQDIRECTION conveyorDir = KQDIRECTION_UP;
    int32_t m_iX = 0;
    int32_t m_iY = 0;
    std::weak_ptr<KQCellMap> m_pCellMap;
    std::shared_ptr<KQObject> m_pObject;
    KQCellScanEntry* m_pScanEntry = nullptr;
    KQBoardScanCounts* m_pBoardCounts = nullptr;
};

// Orders cells by their index (x + 8y), the board's order of sets of squares.
struct KQCellIndexLess {
    bool operator()(const std::shared_ptr<KQCell>& a, const std::shared_ptr<KQCell>& b) const {
        return a->GetIndex() < b->GetIndex();
    }
};
