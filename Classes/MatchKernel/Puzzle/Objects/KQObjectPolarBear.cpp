/*
 * Alternates a bear between getting ready and jumping. A hit in state 0 or 2 leads to 1; a hit in
 * 1 draws an iceberg from the cell map and returns the jump record, which moves the bear when
 * performed. Without an iceberg that hit finishes the bear instead.
 */
#include "KQObjectPolarBear.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

namespace {

constexpr int32_t kOnIceberg = 2;

}  // namespace

KQObjectPolarBear::KQObjectPolarBear() : KQObjectSpecial(KQOBJECT_TYPE_POLAR_BEAR) {}

void KQObjectPolarBear::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    // States 0 and 2 both go to 1 on the next hit, so the reset does not alter the bear's
    // sequence.
    if (m_iState == 2) {
        m_iState = 0;
    }
}

std::shared_ptr<KQObjectPolarBear> KQObjectPolarBear::GetAsPolarBear() {
    return std::static_pointer_cast<KQObjectPolarBear>(shared_from_this());
}

std::shared_ptr<KQObjectStateChange> KQObjectPolarBear::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
        case kOnIceberg:
            m_iState = 1;
            // The record says 0 to 1 even when the bear comes from state 2.
            return std::make_shared<KQObjectStateChange>(shared_from_this(), 0, 1);
        case 1: {
            std::shared_ptr<KQObject> iceberg = PickIceBerg();
            if (!iceberg) {
                // The state stays 1, so only the erasure is listed.
                return ChangeStateTo(1, true);
            }
            m_iState = kOnIceberg;
            return std::make_shared<KQObjectStateChangeJumpToIceberg>(shared_from_this(), 1,
                                                                      kOnIceberg, iceberg);
        }
        default:
            AbortOnInvalidState("Invalid state");
    }
}

bool KQObjectPolarBear::HasNextState() const {
    return m_iState < 3;
}

int32_t KQObjectPolarBear::GetStateCount() const {
    return 3;
}

std::shared_ptr<KQObject> KQObjectPolarBear::PickIceBerg() const {
    const std::shared_ptr<KQCell> cell = GetParentCell();
    const std::shared_ptr<KQCellMap> map = cell ? cell->GetCellMap() : nullptr;
    if (!map) {
        return {};
    }
    const KQObjectSet icebergs = map->FindAllObjects([](const std::shared_ptr<KQObject>& object) {
        return object && object->GetType() == KQOBJECT_TYPE_ICEBERG;
    });
    if (icebergs.empty()) {
        return {};
    }
    // The set is not empty here, so the modulo is valid; a draw of 7 among 3 icebergs takes the
    // second.
    return *std::next(icebergs.begin(), KQRandomNext() % icebergs.size());
}
