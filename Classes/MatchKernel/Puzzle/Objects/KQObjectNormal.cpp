/*
 * Adds to the common object a plus count that is saved, cloned and included in what the piece
 * counts for.
 */
#include "KQObjectNormal.h"

KQObjectNormal::KQObjectNormal(KQOBJECT_TYPE type) : KQObject(type) {}

Json::Value KQObjectNormal::toJSON() const {
    Json::Value value = KQObject::toJSON();
    value["m_iPlusCount"] = m_iPlusCount;
    return value;
}

void KQObjectNormal::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    KQObject::Parse(value);
    // A missing or non-integer value leaves the count as it was.
    if (value["m_iPlusCount"].isInt()) {
        m_iPlusCount = value["m_iPlusCount"].asInt();
    }
}

std::shared_ptr<KQObject> KQObjectNormal::Clone(const std::weak_ptr<KQCell>& cell) const {
    std::shared_ptr<KQObject> clone = KQObject::Clone(cell);
    clone->GetAsNormal()->m_iPlusCount = m_iPlusCount;
    return clone;
}

std::shared_ptr<KQObjectNormal> KQObjectNormal::GetAsNormal() {
    return std::static_pointer_cast<KQObjectNormal>(shared_from_this());
}

int32_t KQObjectNormal::ImplGetCountOnTarget() const {
    // With a plus count of 4 one piece counts as 5.
    return m_iPlusCount + 1;
}
