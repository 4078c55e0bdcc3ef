/*
 * Cycles a board object through states 0, 1, 2 and back to 0, one step per ChangeStateToNext call,
 * which returns the record for the caller to perform.
 */
#include "KQObjectBarrel.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"

namespace {

constexpr int32_t kWaterCount = 4;

}  // namespace

KQObjectBarrel::KQObjectBarrel() : KQObjectSpecial(KQOBJECT_TYPE_BARREL) {}

// Never removed: every third hit pours out water and starts over.
std::shared_ptr<KQObjectStateChange> KQObjectBarrel::ChangeStateToNext() {
    switch (m_iState) {
        case 0:
            return ChangeStateTo(1);
        case 1:
            return ChangeStateTo(2);
        case 2:
            // The wrap is stored before the record is built, so the 2 is passed as a literal.
            m_iState = 0;
            return std::make_shared<KQObjectStateGenerateNew>(shared_from_this(), 2, 0, false,
                                                              KQOBJECT_TYPE_WATER, kWaterCount);
        default:
            AbortOnInvalidState("Invalid state!");
    }
}

bool KQObjectBarrel::HasNextState() const {
    // Holds in state 2 as well, since the next step wraps to 0.
    return true;
}

int32_t KQObjectBarrel::GetStateCount() const {
    // Must match the switch in ChangeStateToNext, which handles 0 to 2.
    return 3;
}
