/*
 * Charges an electrode on a hit and links it with charged ones in line. ChangeStateToNext goes
 * from 0 or 4 to charged, then searches the cell map, which may raise this electrode and its
 * partners to paired. The returned record carries the partners, so that performing it reports them
 * too. Nothing in this class sets state 3, from which the next call leads to 4.
 */
#include "KQObjectElectrode.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kCharged = 1;
constexpr int32_t kPaired = 2;
constexpr int32_t kDischarged = 3;

// Paired electrodes count as well, so a third one in line can join an existing pair.
bool IsChargedElectrode(const std::shared_ptr<KQObject>& object) {
    return object && object->IsElectrodeObject() &&
           (object->GetState() == kCharged || object->GetState() == kPaired);
}

}  // namespace

KQObjectElectrode::KQObjectElectrode() : KQObjectSpecial(KQOBJECT_TYPE_ELECTRODE) {}

bool KQObjectElectrode::IsElectrodeObject() const {
    return true;
}

std::shared_ptr<KQObjectElectrode> KQObjectElectrode::GetAsElectrode() {
    return std::static_pointer_cast<KQObjectElectrode>(shared_from_this());
}

std::shared_ptr<KQObjectStateChange> KQObjectElectrode::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
        case 4: {
            // Set before the search, which may raise it to 2; the record says 0 to 1 either way,
            // also from state 4.
            m_iState = kCharged;
            KQObjectSet partners;
            FindElectrodeInSameRowColumn(partners);
            return std::make_shared<KQObjectStateChangeTriggerElectrode>(shared_from_this(), 0,
                                                                         kCharged, partners);
        }
        case kDischarged:
            return ChangeStateTo(4);
        default:
            AbortOnInvalidState("Invalid state");
    }
}

bool KQObjectElectrode::HasNextState() const {
    // False in 1 and 2, where ChangeStateToNext would abort.
    return m_iState == 0 || m_iState == kDischarged || m_iState == 4;
}

int32_t KQObjectElectrode::GetStateCount() const {
    return 5;
}

void KQObjectElectrode::FindElectrodeInSameRowColumn(KQObjectSet& partners) {
    const std::shared_ptr<KQCell> cell = GetParentCell();
    const std::shared_ptr<KQCellMap> map = cell ? cell->GetCellMap() : nullptr;
    if (!map) {
        return;
    }
    const KQCELLINDEX here = cell->GetIndex();
    KQObjectSet found;
    for (const std::shared_ptr<KQObject>& other : map->FindAllObjects(IsChargedElectrode)) {
        // This electrode is already charged and so matches the filter itself.
        if (other.get() == this) {
            QorLog(0, "shared_ptr ==");
            continue;
        }
        const KQCELLINDEX there = KQOBJECT_WITH_POS(other).m_kPos;
        // From (2, 5), electrodes at (2, 0) and (7, 5) match, one at (3, 4) does not.
        if (there.x == here.x || there.y == here.y) {
            found.insert(other);
        }
    }
    // Without partners the electrode stays charged, open to a later one.
    if (found.empty()) {
        return;
    }
    m_iState = kPaired;
    for (const std::shared_ptr<KQObject>& other : found) {
        other->SetState(kPaired);
        partners.insert(other);
    }
}
