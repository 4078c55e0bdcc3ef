/*
 * Gives special objects their flag and the state step their kinds share.
 */
#include "KQObjectSpecial.h"

#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQObjectSpecial::KQObjectSpecial(KQOBJECT_TYPE type) : KQObject(type) {
    m_bIsNormal = false;
}

std::shared_ptr<KQObjectSpecial> KQObjectSpecial::GetAsSpecial() {
    return std::static_pointer_cast<KQObjectSpecial>(shared_from_this());
}

std::shared_ptr<KQObjectStateChange> KQObjectSpecial::ChangeStateTo(int32_t to, bool finished) {
    // Built before m_iState is overwritten, as it takes the former state as its from value.
    auto change = std::make_shared<KQObjectStateChange>(shared_from_this(), m_iState, to, finished);
    m_iState = to;
    return change;
}

void KQObjectSpecial::AbortOnInvalidState(const char* message) const {
    // Printed first, so the failure shows which state was out of sequence.
    QOR_CONTEXT().print_current_val(m_iState, "m_iState");
    AbortWithError(message);
}
