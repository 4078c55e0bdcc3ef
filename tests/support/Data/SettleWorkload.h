#pragma once
// The way a level tester plays a plain board: 8 x 8 ordinary squares, the top row
// generating, new pieces of the first `colours` normal types at random, the normal pieces
// targets. Every move is a legal swap chosen uniformly from the board's possible moves, then
// every step until the board rests (cascades with their records and fill, the end step and a
// shuffle step when no move is left); the board carries over from move to move.
//
//   SettleWorkload game(6, 1);
//   const SettleWorkload::Swap swap = game.PickSwap();   // off the clock
//   const SettleWorkload::Settle settle = game.Play(swap);
//
// One seed gives the same moves, pieces and runtime ids every time: the lrand48 sequence
// and the ids are reset from it, and the swaps are drawn from a generator of the workload's
// own. Like the level tester, the steps carry no move frames or plus records unless asked
// for.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "Classes/Base/KQBaseDef.h"

class KQCellMap;
class KQCellMapController;
class KQCellMapStablizeStep;

namespace testing_support {

class SettleWorkloadLevel;

class SettleWorkload {
public:
    static constexpr int32_t kSize = 8;

    struct Swap {
        KQCELLINDEX from;
        KQCELLINDEX to;
    };
    // What one move did.
    struct Settle {
        int32_t steps = 0;
        int32_t cascades = 0;
        int32_t cleared = 0;  // objects in the erased records of the cascades
        int32_t shuffles = 0;
    };
    using StepVisitor = std::function<void(const KQCellMapStablizeStep&)>;

    // A board without a line standing; `colours` between 3 and 6.
    SettleWorkload(int32_t colours, uint32_t seed);
    ~SettleWorkload();
    SettleWorkload(const SettleWorkload&) = delete;
    SettleWorkload& operator=(const SettleWorkload&) = delete;

    // One of the board's possible moves, all equally likely (a move found from both of its
    // squares counts once); the board must have one.
    Swap PickSwap();
    // Swaps and follows the steps to the end of the move, showing each step to the visitor
    // when one is given. A swap the board refuses, or a move that does not come to rest, is
    // fatal.
    Settle Play(const Swap& swap, const StepVisitor& visitor = {});
    // The cascade steps carry the records only the presentation reads (move frames, plus
    // records), as the presentation asks for them.
    void KeepViewRecords();

    const std::shared_ptr<KQCellMap>& GetCellMap() const { return m_pCellMap; }
    const std::shared_ptr<KQCellMapController>& GetController() const { return m_pController; }

private:
    // A move that has not come to rest after this many steps has gone wrong.
    static constexpr int32_t kMaxSteps = 1000;

    std::shared_ptr<SettleWorkloadLevel> m_pLevel;
    std::shared_ptr<KQCellMap> m_pCellMap;
    std::shared_ptr<KQCellMapController> m_pController;
    std::mt19937 m_kSwapDraws;
};

}  // namespace testing_support
