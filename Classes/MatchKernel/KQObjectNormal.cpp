/*
 * Implements the normal piece, whose plus count travels with its clones and raises its worth
 * towards a target.
 */
#include "KQObjectNormal.h"

KQObjectNormal::KQObjectNormal(KQOBJECT_TYPE type) : KQObject(type) {}

std::shared_ptr<KQObject> KQObjectNormal::Clone(const std::weak_ptr<KQCell>& cell) const {
    std::shared_ptr<KQObject> clone = KQObject::Clone(cell);
    clone->GetAsNormal()->m_iPlusCount = m_iPlusCount;
    return clone;
}

std::shared_ptr<KQObjectNormal> KQObjectNormal::GetAsNormal() {
    return std::static_pointer_cast<KQObjectNormal>(shared_from_this());
}

// The piece itself counts as one: a plus count of 5 gives 6.
int32_t KQObjectNormal::ImplGetCountOnTarget() const { return m_iPlusCount + 1; }
