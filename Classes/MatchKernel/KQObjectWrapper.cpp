#include "KQObjectWrapper.h"

KQObjectWrapper::KQObjectWrapper() : KQObjectSpecial(44) {}

bool KQObjectWrapper::CanMove() const { return m_pOriginObj && m_pOriginObj->CanMove(); }

bool KQObjectWrapper::CanShuffle() const { return false; }

bool KQObjectWrapper::IsWrapperObject() const { return true; }

std::shared_ptr<KQObjectWrapper> KQObjectWrapper::GetAsWrapperObject() {
    return std::static_pointer_cast<KQObjectWrapper>(shared_from_this());
}
