#pragma once
// The engine's reference-counted base.
//
// A new object has a count of 1, owned by whoever made it; retain adds one, release takes one
// and destroys the object when the count reaches 0. autorelease hands one count to the current
// AutoreleasePool, which releases it when it drains (at a frame's end). Holders of objects
// use Rc<T> (Rc.h). Objects belong to one thread.

#include <cstddef>
#include <cstdint>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    void release();
    // Returns this, so that `return (new T)->autorelease();` reads naturally.
    Object* autorelease();
    unsigned retainCount() const { return m_retainCount; }
    // Unique in the process, increasing from 1 in order of construction.
    std::uint64_t objectId() const { return m_objectId; }

    // Nodes are owned by their parents, and schedulers do not retain them; nodes answer true.
    virtual bool isNode() const { return false; }

private:
    unsigned m_retainCount = 1;
    const std::uint64_t m_objectId;
};

// Objects constructed and not yet destroyed, on all threads.
std::size_t liveObjectCount();

// Hands a new object's count to the current pool: `return autoreleased(new Node);`.
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
