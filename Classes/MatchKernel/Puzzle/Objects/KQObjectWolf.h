#pragma once
// Wolf (type 18): an off-board object that counts moves, comes onto a carrot and leaves
// again.

#include "Classes/MatchKernel/Puzzle/Objects/IOffboardObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSpecial.h"

class KQObjectWolf : public KQObjectSpecial, public IOffboardObject {
public:
    KQObjectWolf();

    // The common keys, "m_iMoveCount" and "m_bIsOffBoard".
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    std::shared_ptr<KQObjectWolf> GetAsWolf() override;
    std::shared_ptr<IOffboardObject> GetAsOffboardObject() override;
    // 0: 1 (hit once, it stays longer on the board).
    std::shared_ptr<KQObjectStateChange> ChangeStateToNext() override;
    bool HasNextState() const override;      // in state 0
    int32_t GetStateCount() const override;  // 0 to 1

    // Off-board operations. OnNewMove counts the move, on or off the board.
    void OnNewMove(const std::shared_ptr<KQCellMap>& map) override;
    // Off the board when it should come back and not in state 2: replaces a movable carrot
    // drawn at random (runtime-id order) on its square; the record (kind 1) lists the wolf
    // there with the carrot as its source. A missing map or record is fatal ("Invalid input!").
    bool PerformToBeOnBoard(const std::shared_ptr<KQCellMap>& map,
                            KQOBJECT_NEW_GENERATED* newObject) override;
    bool PerformToBeMoved(const std::shared_ptr<KQCellMap>& map, KQOBJECTS_MOVED& moved,
                          KQOBJECTS_ERASED_LIST& erased, KQOBJECTS_NEW_GENERATED& newObjects,
                          KQCELLS_MODIFIED& cellsModified) override;  // false
    bool PerformToBeCollected(const std::shared_ptr<KQLevelRuntimeBase>& level,
                              KQOBJECTS_ERASED* erased) override;  // false
    // On the board when it should leave: recorded as erased (not a target, not fed) and
    // taken off its square. A missing erased record is fatal ("Invalid input!").
    bool PerformToBeOffBoard(const std::shared_ptr<KQCellMap>& map, KQOBJECTS_ERASED* erased,
                             KQOBJECT_NEW_GENERATED* newObject) override;

    // Off the board: after a counted move. On the board: in state 0 after one counted move,
    // in state 1 (hit) after four; never in any other state.
    bool ShouldChangeStateWhenExtra() const;
    // Comes back in state 0, or leaves (fatal without a counted move); the count restarts.
    // Answers the new off-board flag.
    bool ChangeStateWhenExtra();

    int32_t GetMoveCount() const { return m_iMoveCount; }

private:
    int32_t m_iMoveCount = 0;
};
