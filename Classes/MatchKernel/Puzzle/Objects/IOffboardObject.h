#pragma once
// An object that can live beside the board: it leaves the board, waits off it for a number
// of moves and comes back. Such an object starts off the board. The level's off-board
// manager counts the moves for it and, in the extra step after a settled move, offers it
// fresh records to come onto, move on, be collected from or leave the board.

#include <memory>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQCellMap;
class KQLevelRuntimeBase;

class IOffboardObject {
public:
    virtual ~IOffboardObject() = default;

    // One accepted move of the player.
    virtual void OnNewMove(const std::shared_ptr<KQCellMap>& map) = 0;
    // Each answers whether the object did it, and fills the records it is given.
    virtual bool PerformToBeOnBoard(const std::shared_ptr<KQCellMap>& map,
                                    KQOBJECT_NEW_GENERATED* newObject) = 0;
    virtual bool PerformToBeMoved(const std::shared_ptr<KQCellMap>& map, KQOBJECTS_MOVED& moved,
                                  KQOBJECTS_ERASED_LIST& erased,
                                  KQOBJECTS_NEW_GENERATED& newObjects,
                                  KQCELLS_MODIFIED& cellsModified) = 0;
    virtual bool PerformToBeCollected(const std::shared_ptr<KQLevelRuntimeBase>& level,
                                      KQOBJECTS_ERASED* erased) = 0;
    virtual bool PerformToBeOffBoard(const std::shared_ptr<KQCellMap>& map,
                                     KQOBJECTS_ERASED* erased,
                                     KQOBJECT_NEW_GENERATED* newObject) = 0;
    // The object's JSON (saved with the manager while the object is off the board).
    virtual Json::Value toJSON() const = 0;

    bool IsOffBoard() const { return m_bIsOffBoard; }

protected:
    bool m_bIsOffBoard = true;
};
