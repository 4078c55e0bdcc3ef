/*
 * Answers movement and state questions for an object that encloses another, and hands the enclosed
 * object over as its replacement when it is unwrapped.
 */
#include "KQObjectWrapper.h"

#include "Classes/MatchKernel/KQObjectState.h"

KQObjectWrapper::KQObjectWrapper() : KQObjectSpecial(44) {}

bool KQObjectWrapper::CanMove() const { return m_pOriginObj && m_pOriginObj->CanMove(); }

bool KQObjectWrapper::CanShuffle() const { return false; }

bool KQObjectWrapper::IsWrapperObject() const { return true; }

std::shared_ptr<KQObjectWrapper> KQObjectWrapper::GetAsWrapperObject() {
    return std::static_pointer_cast<KQObjectWrapper>(shared_from_this());
}

std::shared_ptr<KQObjectStateChange> KQObjectWrapper::ChangeStateToNext() {
    if (m_iState != 0) {
        AbortOnInvalidState("Invalid state");
    }
    // HasNextState turns false from here on, although this method leaves m_iState at 0.
    m_bIsUnwrapped = true;
    return std::make_shared<KQObjectStateReplace>(shared_from_this(), 0, 0, m_pOriginObj);
}

bool KQObjectWrapper::HasNextState() const { return !m_bIsUnwrapped; }
