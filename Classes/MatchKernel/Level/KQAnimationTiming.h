#pragma once
// The presentation's timing and choice rules that need no view: erase delays, the cascade and
// erase sounds, the plan of a falling object's path, and the clamp of computed waits.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

// A wait computed as a length minus a margin may come out below 0; every delay is clamped.
float ClampDelay(float seconds);

// The row roller's delay for the cell (column + 8 × row): 0.5 s without the build's row delay
// factor, else 0.5 + (cell mod 8) × 0.15 s, the remainder with the sign of the cell.
float GetEraseRowDelay(int32_t cell);

// The delay of each item of an erased set, in item order: a row erase by the roller, else
// 0.07 s steps by column from the leftmost when the set is wider than tall, else by row from
// the topmost.
std::vector<float> GetEraseDelays(const KQOBJECTS_ERASED& set);

// The cascade sound of a step after `cascades` erasing cascades of the move: none (empty) for
// the first, "cont_erase1" to "cont_erase7", then "cont_erase8".
std::string GetCascadeSoundName(int32_t cascades);

// The index (0 to 4, "erase1" to "erase5") of the next erase sound: drawn until it differs
// from the last one.
int32_t PickEraseSound(int32_t last, const std::function<long()>& draw);

// What a falling object's view does along its path, in order.
struct KQDropAction {
    enum Kind { Show, Hide, Drop, Wait, Landing };
    Kind m_eKind;
    KQCELLINDEX m_kStart;  // Drop: from; Landing: the cell
    KQCELLINDEX m_kEnd;    // Drop: to
    bool m_bFlag = false;  // Drop: non-linear (eased); Landing: final
    float m_fSeconds = 0;  // Wait
};

// The fall's plan: its actions and the cell the view ends on.
struct KQDropPlan {
    std::vector<KQDropAction> m_aActions;
    KQCELLINDEX m_kLast;
};

// Walks the frame's path: a run in one column is one drop, a change of column starts a slide,
// a pause after a fall lands (not finally), a second pause waits 0.12 s; trailing repeats of
// the landing cell are ignored. Drops that start above the row under the generation row are
// linear.
KQDropPlan PlanDrop(const KQOBJECT_FRAME& frame, int32_t genRow);
