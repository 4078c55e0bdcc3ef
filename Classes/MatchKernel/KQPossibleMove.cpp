/*
 * Builds a candidate swap and gives it an ordering by size and an order-independent hash.
 */
#include "KQPossibleMove.h"

#include <utility>

#include "Classes/MatchKernel/KQObject.h"

KQOBJECT_POSSIBLEMOVE::KQOBJECT_POSSIBLEMOVE(std::vector<std::shared_ptr<KQObject>> objects,
                                             const KQCELLINDEX& destIndex,
                                             std::shared_ptr<KQObject> object)
    : m_pObject(std::move(object)), m_kDestIndex(destIndex), m_kObjects(std::move(objects)) {}

bool KQOBJECT_POSSIBLEMOVE::operator<(const KQOBJECT_POSSIBLEMOVE& other) const {
    return m_kObjects.size() < other.m_kObjects.size();
}

int32_t KQOBJECT_POSSIBLEMOVE::GetHash() const {
    // Ids 5, 9 and 12 give 5 ^ 9 = 12, then 12 ^ 12 = 0, which an empty list also gives, so equal
    // hashes do not prove equal moves.
    int32_t hash = 0;
    for (const auto& object : m_kObjects) {
        hash ^= object->GetRuntimeID();
    }
    return hash;
}
