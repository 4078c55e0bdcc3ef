// Electrode discharge of KQCellMap.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

namespace {

constexpr int32_t kDischargedState = 3;

bool IsChargedElectrode(const std::shared_ptr<KQObject>& object) {
    return object && object->IsElectrodeObject() &&
           (object->GetState() == 1 || object->GetState() == 2);
}

// The charged electrodes of one row or column met so far, by their column or row.
struct ElectrodeLine {
    int32_t first = 0;
    int32_t last = 0;
    int32_t count = 0;
};

}  // namespace

void KQCellMap::Electrize(KQOBJECT_ELECTRODE_RESULT& result, std::set<KQCELLINDEX>& changed) {
    // Electrode objects are made for their type only: without one nothing below acts.
    if (!HasObjectOfType(KQOBJECT_TYPE_ELECTRODE)) {
        return;
    }
    // Made at the first electrode: most boards have none.
    std::vector<ElectrodeLine> rows;
    std::vector<ElectrodeLine> cols;
    // Each electrode links to the nearest one before it in its row and in its column; the
    // first of a line joins the changed squares when the second links to it.
    auto link = [this, &result, &changed](ElectrodeLine& line, int32_t at, const KQCELLINDEX& here,
                                          bool alongRow) {
        if (line.count > 0) {
            KQCELLINDEX previous =
                alongRow ? KQCELLINDEX(line.last, here.y) : KQCELLINDEX(here.x, line.last);
            GetClampableIndexesBetween(previous, here, result.m_kStruckCells);
            if (line.count == 1) {
                changed.insert(previous);
            }
            changed.insert(here);
        } else {
            line.first = at;
        }
        line.last = at;
        ++line.count;
    };
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        if (!IsChargedElectrode(cell->GetCellObject())) {
            continue;
        }
        if (rows.empty()) {
            rows.resize(m_iMapSize);
            cols.resize(m_iMapSize);
        }
        KQCELLINDEX here = cell->GetIndex();
        link(rows[here.y], here.x, here, true);
        link(cols[here.x], here.y, here, false);
    }
    for (int32_t x = 0; x < static_cast<int32_t>(cols.size()); ++x) {
        if (cols[x].count >= 2) {
            result.m_aColEnds.emplace_back(x, cols[x].first);
            result.m_aColEnds.emplace_back(x, cols[x].last);
        }
    }
    for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y) {
        if (rows[y].count >= 2) {
            result.m_aRowEnds.emplace_back(rows[y].first, y);
            result.m_aRowEnds.emplace_back(rows[y].last, y);
        }
    }
    for (const KQCELLINDEX& index : changed) {
        std::shared_ptr<KQObject> object = GetObjectPtr(index);
        if (object && object->IsElectrodeObject()) {
            object->SetState(kDischargedState);
        }
    }
    changed.insert(result.m_kStruckCells.begin(), result.m_kStruckCells.end());
}
