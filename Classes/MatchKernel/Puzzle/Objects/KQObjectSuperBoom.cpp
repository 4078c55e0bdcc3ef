/*
 * Keeps a boom's triggered flag with it when it is saved, loaded or cloned, on top of the common
 * object data.
 */
#include "KQObjectSuperBoom.h"

#include "Classes/Base/KQTypes.h"

KQObjectSuperBoom::KQObjectSuperBoom() : KQObjectSpecial(KQOBJECT_TYPE_BOOM) {}

Json::Value KQObjectSuperBoom::toJSON() const {
    Json::Value value = KQObject::toJSON();
    value["m_bTriggered"] = m_bTriggered;
    return value;
}

void KQObjectSuperBoom::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    // A missing or non-boolean key leaves the flag as it was; a valid one goes through the setter,
    // which also refreshes the cell's scan entry.
    if (value["m_bTriggered"].isBool()) {
        SetTriggered(value["m_bTriggered"].asBool());
    }
}

std::shared_ptr<KQObject> KQObjectSuperBoom::Clone(const std::weak_ptr<KQCell>& cell) const {
    std::shared_ptr<KQObject> clone = KQObject::Clone(cell);
    clone->GetAsBoom()->m_bTriggered = m_bTriggered;
    return clone;
}

std::shared_ptr<KQObjectSuperBoom> KQObjectSuperBoom::GetAsBoom() {
    return std::static_pointer_cast<KQObjectSuperBoom>(shared_from_this());
}
