/*
 * Holds one inner object and borrows its movability until ChangeStateToNext hands that object over
 * as the replacement. There are two ways in from JSON: Parse treats a record without an inner
 * object as fatal, while Restore checks everything first and answers false. The inner object and
 * the unwrapped flag are the only state added here.
 */
#include "KQObjectWrapper.h"

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectState.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQObjectWrapper::KQObjectWrapper() : KQObjectSpecial(KQOBJECT_TYPE_WRAPPER) {}

Json::Value KQObjectWrapper::toJSON() const {
    Json::Value value = KQObject::toJSON();
    value["m_pOriginObj"] = m_pOriginObj ? m_pOriginObj->toJSON() : Json::Value();
    return value;
}

void KQObjectWrapper::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    const Json::Value& origin = value["m_pOriginObj"];
    QOR_REQUIRE(!origin.isNull(), "Wapper object has no origin object");
    m_pOriginObj = CreateObjectByJson(origin);
}

bool KQObjectWrapper::Restore(const Json::Value& value) {
    if (!IsOwnRecord(value)) {
        return false;
    }
    if (value["m_pOriginObj"].isNull()) {
        QorLog(2, "%s:%d, %s", "Restore", __LINE__, "Wapper object has no origin object");
        return false;
    }
    // The inner object is built before any field is set, so a refused one leaves this wrapper's
    // fields as they were.
    std::shared_ptr<KQObject> origin = RestoreObjectByJson(value["m_pOriginObj"]);
    if (!origin) {
        return false;
    }
    KQObject::Parse(value);
    m_pOriginObj = origin;
    return true;
}

std::shared_ptr<KQObject> KQObjectWrapper::Clone(const std::weak_ptr<KQCell>& cell) const {
    std::shared_ptr<KQObject> clone = KQObject::Clone(cell);
    KQObjectWrapper& wrapper = static_cast<KQObjectWrapper&>(*clone);
    // The copy gets an inner object of its own; a shared pointer would let a change made through
    // one wrapper show up in the other.
    wrapper.m_pOriginObj = m_pOriginObj ? m_pOriginObj->Clone(std::weak_ptr<KQCell>()) : nullptr;
    wrapper.m_bIsUnwrapped = m_bIsUnwrapped;
    return clone;
}

bool KQObjectWrapper::CanMove() const {
    return m_pOriginObj && m_pOriginObj->CanMove();
}

bool KQObjectWrapper::CanShuffle() const {
    return false;
}

bool KQObjectWrapper::IsWrapperObject() const {
    return true;
}

std::shared_ptr<KQObjectWrapper> KQObjectWrapper::GetAsWrapperObject() {
    return std::static_pointer_cast<KQObjectWrapper>(shared_from_this());
}

std::shared_ptr<KQObjectStateChange> KQObjectWrapper::ChangeStateToNext() {
    if (m_iState != 0) {
        AbortOnInvalidState("Invalid state");
    }
    // This flag, not m_iState, marks the wrapper as used up: the state stays 0 while HasNextState
    // turns false.
    m_bIsUnwrapped = true;
    return std::make_shared<KQObjectStateReplace>(shared_from_this(), 0, 0, m_pOriginObj);
}

bool KQObjectWrapper::HasNextState() const {
    return !m_bIsUnwrapped;
}
