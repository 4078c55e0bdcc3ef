#pragma once
// A list of objects in order; it retains what it holds.

#include <vector>

#include "engine/Object.h"
#include "engine/Rc.h"

namespace engine {

class ObjectList : public Object {
public:
    static ObjectList* create();

    void add(Object* object);
    // Every occurrence; false when there was none.
    bool remove(Object* object);
    void removeAt(std::size_t index);
    void clear();
    bool contains(const Object* object) const;
    Object* at(std::size_t index) const;
    std::size_t size() const { return m_objects.size(); }
    const std::vector<Rc<Object>>& objects() const { return m_objects; }

private:
    std::vector<Rc<Object>> m_objects;
};

}  // namespace engine
