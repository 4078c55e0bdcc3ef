/*
 * Holds its objects through Rc, so taking an entry out may destroy the object and run code that
 * looks at this list. The removing methods therefore let go of the last reference only after the
 * vector is in order.
 */
#include "ObjectList.h"

#include <algorithm>
#include <string>

#include "EngineFail.h"

namespace engine {

ObjectList* ObjectList::create() {
    return autoreleased(new ObjectList);
}

void ObjectList::add(Object* object) {
    if (!object) {
        fail("ObjectList::add without an object");
    }
    m_objects.emplace_back(object);
}

bool ObjectList::remove(Object* object) {
    // Held until the list is consistent again: a destructor may look at the list.
    Rc<Object> kept(object);
    const std::size_t erased =
        std::erase_if(m_objects, [object](const Rc<Object>& held) { return held.get() == object; });
    return erased > 0;
}

void ObjectList::removeAt(std::size_t index) {
    if (index >= m_objects.size()) {
        fail("ObjectList::removeAt " + std::to_string(index) + " of " +
             std::to_string(m_objects.size()));
    }
    // Declared before the erase and released on return, when the later entries have already moved
    // down.
    Rc<Object> dropped = std::move(m_objects[index]);
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
}

void ObjectList::clear() {
    std::vector<Rc<Object>> dropped;
    // The list is already empty when the objects are released, and anything a destructor adds
    // stays in it.
    dropped.swap(m_objects);
}

bool ObjectList::contains(const Object* object) const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [object](const Rc<Object>& held) { return held.get() == object; });
}

// The pointer is borrowed: a caller that keeps it past the entry's removal must retain it.
Object* ObjectList::at(std::size_t index) const {
    if (index >= m_objects.size()) {
        fail("ObjectList::at " + std::to_string(index) + " of " + std::to_string(m_objects.size()));
    }
    return m_objects[index].get();
}

}  // namespace engine
