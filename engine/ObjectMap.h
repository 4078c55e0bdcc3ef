#pragma once
// Text keys to objects, in insertion order. The map retains what it holds; replacing a key's
// object keeps the key's position.

#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Rc.h"

namespace engine {

class ObjectMap : public Object {
public:
    static ObjectMap* create();

    void set(const std::string& key, Object* object);
    // The object under the key, or null.
    Object* find(const std::string& key) const;
    // False when the key was not there.
    bool remove(const std::string& key);
    void clear();
    std::size_t size() const { return m_entries.size(); }
    // Keys in insertion order.
    std::vector<std::string> keys() const;
    const std::vector<std::pair<std::string, Rc<Object>>>& entries() const { return m_entries; }

private:
    std::vector<std::pair<std::string, Rc<Object>>> m_entries;
};

}  // namespace engine
