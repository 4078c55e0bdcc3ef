#include "KQObjectWolf.h"

#include "Classes/MatchKernel/KQObjectState.h"

KQObjectWolf::KQObjectWolf() : KQObjectSpecial(18) {}

std::shared_ptr<KQObjectWolf> KQObjectWolf::GetAsWolf() {
    return std::static_pointer_cast<KQObjectWolf>(shared_from_this());
}

std::shared_ptr<IOffboardObject> KQObjectWolf::GetAsOffboardObject() { return GetAsWolf(); }

std::shared_ptr<KQObjectStateChange> KQObjectWolf::ChangeStateToNext() {
    if (m_iState != 0) {
        AbortOnInvalidState("Invalid state");
    }
    return ChangeStateTo(1);
}

bool KQObjectWolf::HasNextState() const { return m_iState == 0; }
