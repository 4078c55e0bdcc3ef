/*
 * Pools push themselves on a shared stack when constructed and pop when destroyed, which makes the
 * newest one current.
 */
#include "AutoreleasePool.h"

#include <memory>

#include "EngineFail.h"
#include "Object.h"

namespace engine {

namespace {

std::vector<AutoreleasePool*> g_stack;
std::unique_ptr<AutoreleasePool> g_base;

}  // namespace

AutoreleasePool::AutoreleasePool() {
    g_stack.push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    // Draining comes before the pop, so objects autoreleased by destructors meanwhile still land
    // in this pool.
    drain();
    if (g_stack.empty() || g_stack.back() != this) {
        fail("AutoreleasePool closed while a newer pool is still open");
    }
    g_stack.pop_back();
}

void AutoreleasePool::add(Object* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease again; those go too.
    while (!m_objects.empty()) {
        std::vector<Object*> objects;
        // Taking the batch out first lets a release add to m_objects without disturbing the loop
        // below.
        objects.swap(m_objects);
        for (Object* object : objects) {
            object->release();
        }
    }
}

AutoreleasePool& AutoreleasePool::current() {
    if (g_stack.empty()) {
        // The constructor puts the base on the stack, so back() is valid afterwards.
        g_base = std::make_unique<AutoreleasePool>();
    }
    return *g_stack.back();
}

void AutoreleasePool::purgeBase() {
    if (!g_base) {
        return;
    }
    if (g_stack.size() != 1) {
        fail("AutoreleasePool base dropped while another pool is open");
    }
    g_base.reset();
}

}  // namespace engine
