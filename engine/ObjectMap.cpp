/*
 * A map from names to retained objects, kept as a vector of pairs and searched from the front, so
 * keys come back in insertion order and each lookup costs time in proportion to the size. set
 * keeps keys unique by replacing before it appends.
 */
#include "ObjectMap.h"

#include <algorithm>

#include "EngineFail.h"

namespace engine {

ObjectMap* ObjectMap::create() {
    return autoreleased(new ObjectMap);
}

void ObjectMap::set(const std::string& key, Object* object) {
    if (!object) {
        fail("ObjectMap::set of '" + key + "' without an object");
    }
    for (auto& [existing, held] : m_entries) {
        if (existing == key) {
            // A replaced object leaves its key in place; removing a key and setting it again moves
            // it to the end.
            held = Rc<Object>(object);
            return;
        }
    }
    m_entries.emplace_back(key, Rc<Object>(object));
}

Object* ObjectMap::find(const std::string& key) const {
    for (const auto& [existing, held] : m_entries) {
        if (existing == key) {
            return held.get();
        }
    }
    // Unambiguous as a miss, since set refuses null objects.
    return nullptr;
}

bool ObjectMap::remove(const std::string& key) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&key](const auto& entry) { return entry.first == key; });
    if (found == m_entries.end()) {
        return false;
    }
    // Released after the map is consistent again: a destructor may look at the map.
    Rc<Object> dropped = std::move(found->second);
    m_entries.erase(found);
    return true;
}

void ObjectMap::clear() {
    std::vector<std::pair<std::string, Rc<Object>>> dropped;
    // Swapped out so that destructors already see an empty map.
    dropped.swap(m_entries);
}

std::vector<std::string> ObjectMap::keys() const {
    std::vector<std::string> result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        result.push_back(entry.first);
    }
    return result;
}

}  // namespace engine
