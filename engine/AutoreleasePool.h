#pragma once
// Pools that release objects later. Pools form a stack: the newest open pool is the current
// one, and Object::autorelease adds to it. Below every opened pool lies the base pool, made on
// first use; the frame's owner drains it at each frame's end (current().drain()). Tests may
// open a scoped pool, which drains when it closes. One thread.

#include <cstddef>
#include <vector>

namespace engine {

class Object;

class AutoreleasePool {
public:
    // Opens a pool on top of the stack; it must close (be destroyed) before those under it.
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Object* object);
    // Releases every object added, in the order added, including those added meanwhile.
    void drain();
    std::size_t size() const { return m_objects.size(); }

    // The pool on top of the stack: the newest open one, else the base pool.
    static AutoreleasePool& current();
    // Drains and drops the base pool (engine::resetForTests); no other pool may be open.
    static void purgeBase();

private:
    std::vector<Object*> m_objects;
};

}  // namespace engine
