#pragma once
// The automatic move choice: a strategy lists every possible move of the level's board,
// rates them by the rules of its kind and hands out the best. One is created, initialised
// and asked per automatic move, then dropped; nothing carries over.
//
//   std::unique_ptr<KQEraseStrategy> strategy =
//       KQEraseStrategy::Create(level, KQERASE_STRATEGY_TARGET_FIRST);
//   KQOBJECT_POSSIBLEMOVE move;
//   if (strategy && strategy->Init()) {
//       move = strategy->GetNextMove();
//   }
//
// Type scores: the base score of each type (GetBaseScoreOfType), times 10 for each collect
// target of the type that is not complete. Fatal errors follow the QorAssert convention.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQPossibleMove.h"

class KQCellMap;
class KQLevelRuntimeBase;

enum KQERASE_STRATEGY : int32_t {
    KQERASE_STRATEGY_RANDOM = 0,
    KQERASE_STRATEGY_TARGET_FIRST = 1,
    KQERASE_STRATEGY_INTELLIGENT = 2,
};

class KQEraseStrategy {
public:
    // The object types that carry a score or weight: 0 to 44.
    static constexpr int32_t kTypeCount = 45;

    // The strategy of the kind on the level (read only); empty for any other kind.
    static std::unique_ptr<KQEraseStrategy> Create(const std::shared_ptr<KQLevelRuntimeBase>& level,
                                                   KQERASE_STRATEGY kind);
    // 1 for the normal pieces, 3 for Flower, Egg, BirdEgg and Ice, 9 for Egg Half, BirdEgg_1
    // and Diamond Target, 27 for BirdEgg_2, Nut, Banana and Polar Bear; 0 for other types.
    static int32_t GetBaseScoreOfType(KQOBJECT_TYPE type);

    explicit KQEraseStrategy(std::shared_ptr<KQLevelRuntimeBase> level);
    KQEraseStrategy(const KQEraseStrategy&) = delete;
    KQEraseStrategy& operator=(const KQEraseStrategy&) = delete;
    virtual ~KQEraseStrategy();

    // Lists the board's possible moves and merges those of the same swap; false when there is
    // none (or no board, logged). Otherwise InitTypeScore, then SortNextMove's answer.
    bool Init();

    // Virtual operations in slot order.
    // The first move of the strategy's order; the empty move when there is none.
    virtual KQOBJECT_POSSIBLEMOVE GetNextMove() const;
    // A debugging text; empty here.
    virtual std::string Dump() const;
    // The type scores and the target types from the level's collect targets; notes the
    // objects on the board.
    virtual void InitTypeScore();
    // Puts the moves in the strategy's order; whether it did.
    virtual bool SortNextMove() = 0;

    // The type's score when the level takes the type (with the climber flag) as a target and
    // either it is a climber piece of types 1 to 6 in a level with a climber target, or an
    // unfinished collect target of the type and flag exists; else 0. Reads the collect
    // targets as InitTypeScore found them.
    int32_t GetScoreOfType(KQOBJECT_TYPE type, bool climber) const;
    // The type score as InitTypeScore set it; 0 outside 0 to 44.
    int32_t GetTypeScore(KQOBJECT_TYPE type) const;
    bool IsTargetType(KQOBJECT_TYPE type) const {
        return IsScoredType(type) ? m_aTargetType[static_cast<size_t>(type)]
                                  : m_kTargetTypes.count(type) > 0;
    }
    const KQPossibleMoveList& GetPossibleMoves() const { return m_aPossibleMoves; }
    // Some object of the type (0 to 44), or some climber, stood on the board at InitTypeScore. A
    // measure of the objects of a type around a move is 0 when none is on the board, so the
    // kinds skip it.
    bool IsTypeOnBoard(KQOBJECT_TYPE type) const;
    bool IsClimberOnBoard() const { return m_bClimberOnBoard; }

protected:
    // Whether the type has a slot in the per-type tables.
    static constexpr bool IsScoredType(KQOBJECT_TYPE type) {
        return type >= 0 && type < kTypeCount;
    }

    // The level's IsObjectTypeTarget. Between BeginScoring and EndScoring the moves are rated
    // and the level stays as it is, so each type of 0 to 44 is asked of it once per flag.
    bool IsLevelTargetType(KQOBJECT_TYPE type, bool climber) const;
    void BeginScoring();
    void EndScoring() { m_bScoring = false; }

    std::shared_ptr<KQLevelRuntimeBase> m_pLevelRuntime;
    std::shared_ptr<KQCellMap> m_pCellMap;
    KQPossibleMoveList m_aPossibleMoves;
    std::array<int32_t, kTypeCount> m_aTypeScore{};
    std::set<KQOBJECT_TYPE> m_kTargetTypes;
    // The level's collect targets as InitTypeScore read them.
    std::vector<COLLECT_TARGET_INFO> m_aCollectTargets;
    bool m_bHasClimberTarget = false;

private:
    // Every move takes in the objects of every other move of the same swap.
    void MergePossibleMoves();
    void NoteObjectsOnBoard();

    // m_kTargetTypes of types 0 to 44, looked up once per measure of every move.
    std::array<bool, kTypeCount> m_aTargetType{};
    std::array<bool, kTypeCount> m_aTypeOnBoard{};
    bool m_bClimberOnBoard = false;
    // The level's answers while scoring, per flag and type: 1 a target, 0 not, -1 not asked.
    mutable std::array<std::array<int8_t, kTypeCount>, 2> m_aLevelTargetAnswers{};
    bool m_bScoring = false;
};
