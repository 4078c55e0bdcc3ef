/*
 * Turns board data into delays, sound choices and an ordered list of view actions, without
 * touching a view. The delay and sound functions keep no state; the erase delays also depend on
 * the build configuration. PlanDrop gives a frame to a short-lived DropPlanner, which walks the
 * path once. Steps down one column are gathered into a run, and the run is written out as a single
 * Drop when the column changes, the object pauses or the path ends.
 */
#include "KQAnimationTiming.h"

#include <algorithm>

#include "Classes/Base/KQVersionConfig.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kRowEraseStart = 0.5f;
constexpr float kRowEraseStep = 0.15f;
constexpr float kSecondPauseWait = 0.12f;

}  // namespace

float ClampDelay(float seconds) {
    return std::max(0.0f, seconds);
}

float GetEraseRowDelay(int32_t cell) {
    // The factor only switches the stagger on or off; its size does not enter the delay. With it
    // on, cell 13 gives 0.5 + 5 × 0.15 = 1.25 s.
    if (KQVersionConfig::Config().m_fRowDelayFactor == 0) {
        return kRowEraseStart;
    }
    return kRowEraseStart + static_cast<float>(cell % 8) * kRowEraseStep;
}

std::vector<float> GetEraseDelays(const KQOBJECTS_ERASED& set) {
    std::vector<float> delays;
    if (set.empty()) {
        return delays;
    }
    int32_t minX = set.front().m_kPos.x, maxX = minX;
    int32_t minY = set.front().m_kPos.y, maxY = minY;
    for (const KQOBJECT_ERASED& item : set) {
        minX = std::min(minX, item.m_kPos.x);
        maxX = std::max(maxX, item.m_kPos.x);
        minY = std::min(minY, item.m_kPos.y);
        maxY = std::max(maxY, item.m_kPos.y);
    }
    const float step = KQVersionConfig::Config().m_fEraseStep;
    // Equal extents, such as a square or a single cell, go by row. Cells at x 2, 3 and 4 in one
    // row have extents 2 and 0, so they go by column and get 0, 1 and 2 steps.
    const bool byColumn = maxY - minY < maxX - minX;
    for (const KQOBJECT_ERASED& item : set) {
        if (item.m_iEraseCause == 1) {
            // The cause is tested per item, so one set may mix both rules; such an item still
            // widens the box measured above.
            delays.push_back(GetEraseRowDelay(item.m_kPos.x + 8 * item.m_kPos.y));
        } else if (byColumn) {
            delays.push_back(static_cast<float>(item.m_kPos.x - minX) * step);
        } else {
            delays.push_back(static_cast<float>(item.m_kPos.y - minY) * step);
        }
    }
    return delays;
}

std::string GetCascadeSoundName(int32_t cascades) {
    if (cascades == 0) {
        return {};
    }
    return "cont_erase" + std::to_string(cascades >= 1 && cascades <= 7 ? cascades : 8);
}

int32_t PickEraseSound(int32_t last, const std::function<long()>& draw) {
    int32_t next = 0;
    // Ends only when draw gives another remainder, so draw must vary. A last outside 0 to 4
    // accepts the first draw.
    do {
        next = static_cast<int32_t>(draw() % 5);
    } while (next == last);
    return next;
}

namespace {

// Builds the plan of one path; the walk's run, segment start and mode.
class DropPlanner {
public:
    DropPlanner(const KQOBJECT_FRAME& frame, int32_t genRow)
        : m_iGenRow(genRow), m_kLast(frame.m_kStart), m_kSegmentStart(frame.m_kStart) {}

    KQDropPlan Walk(const KQOBJECT_FRAME& frame) {
        std::vector<KQCELLINDEX> path = frame.m_aMoveSteps;
        // A repeated end cell would otherwise read as a pause and replace the final landing with a
        // non-final one.
        while (path.size() > 1 && path[path.size() - 1] == path[path.size() - 2]) {
            path.pop_back();
        }
        for (size_t i = 0; i < path.size(); ++i) {
            const KQCELLINDEX& point = path[i];
            // A step without a visibility entry counts as hidden.
            const bool visible = i < frame.m_aVisible.size() && frame.m_aVisible[i];
            Append({visible ? KQDropAction::Show : KQDropAction::Hide, {}, {}});
            QorLog("  index = %d, %d, last = %d %d\r\n", point.x, point.y, m_kLast.x, m_kLast.y);
            // The mode starts as Waited, so a path whose first point is the start cell opens with
            // a wait, not a landing.
            if (point == m_kLast) {
                Flush();
                if (m_eMode == Stopped || m_eMode == Waited) {
                    KQDropAction wait{KQDropAction::Wait, {}, {}};
                    wait.m_fSeconds = kSecondPauseWait;
                    Append(wait);
                    m_eMode = Waited;
                } else {
                    Land(false);
                    m_eMode = Stopped;
                }
            } else if (point.x == m_kLast.x) {
                ++m_iRun;
                m_eMode = Fell;
            } else {
                // Closes the old column's run first. The slide then counts as step 1 of the next
                // run, so (2,2), (3,3), (3,4) becomes one Drop from (2,2) to (3,4).
                Flush();
                m_iRun = 1;
                m_eMode = Slid;
            }
            m_kLast = point;
        }
        Flush();
        if (m_eMode == Fell || m_eMode == Slid) {
            Land(true);
        }
        m_kPlan.m_kLast = m_kLast;
        // Moves the plan out, so a planner serves one walk only.
        return std::move(m_kPlan);
    }

private:
    enum Mode { Waited, Stopped, Fell, Slid };

    void Append(const KQDropAction& action) { m_kPlan.m_aActions.push_back(action); }

    void Flush() {
        if (m_iRun < 1) {
            return;
        }
        Append({KQDropAction::Drop, m_kSegmentStart, m_kLast, m_kSegmentStart.y >= m_iGenRow - 1});
        m_iRun = 0;
        m_kSegmentStart = m_kLast;
    }

    void Land(bool final) { Append({KQDropAction::Landing, m_kLast, m_kLast, final}); }

    int32_t m_iGenRow;
    KQCELLINDEX m_kLast;
    KQCELLINDEX m_kSegmentStart;
    int32_t m_iRun = 0;
    Mode m_eMode = Waited;
    KQDropPlan m_kPlan;
};

}  // namespace

KQDropPlan PlanDrop(const KQOBJECT_FRAME& frame, int32_t genRow) {
    return DropPlanner(frame, genRow).Walk(frame);
}
