/*
 * Implements the wolf, which saves its move count and off-board flag beside the common keys and
 * has a single state step, from 0 to 1.
 */
#include "KQObjectWolf.h"

#include "Classes/MatchKernel/KQObjectState.h"

KQObjectWolf::KQObjectWolf() : KQObjectSpecial(18) {}

Json::Value KQObjectWolf::toJSON() const {
    Json::Value value = KQObject::toJSON();
    value["m_iMoveCount"] = m_iMoveCount;
    value["m_bIsOffBoard"] = m_bIsOffBoard;
    return value;
}

void KQObjectWolf::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    // A missing or wrongly typed key keeps the current value.
    if (value["m_iMoveCount"].isInt()) {
        m_iMoveCount = value["m_iMoveCount"].asInt();
    }
    if (value["m_bIsOffBoard"].isBool()) {
        m_bIsOffBoard = value["m_bIsOffBoard"].asBool();
    }
}

std::shared_ptr<KQObjectWolf> KQObjectWolf::GetAsWolf() {
    return std::static_pointer_cast<KQObjectWolf>(shared_from_this());
}

std::shared_ptr<IOffboardObject> KQObjectWolf::GetAsOffboardObject() {
    return GetAsWolf();
}

// Only state 0 may advance, so callers ask HasNextState first; any other state goes to the abort
// call.
std::shared_ptr<KQObjectStateChange> KQObjectWolf::ChangeStateToNext() {
    if (m_iState != 0) {
        AbortOnInvalidState("Invalid state");
    }
    return ChangeStateTo(1);
}

bool KQObjectWolf::HasNextState() const { return m_iState == 0; }
