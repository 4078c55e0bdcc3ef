/*
 * Counts references per object and live objects per process. The per-object count is a plain
 * integer, while the two process-wide counters are atomic because objects may be made on several
 * threads; relaxed order suffices, as no other data depends on them.
 */
#include "Object.h"

#include <atomic>
#include <string>

#include "AutoreleasePool.h"
#include "EngineFail.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> g_nextObjectId{1};
std::atomic<std::size_t> g_liveObjects{0};

}  // namespace

Object::Object() : m_objectId(g_nextObjectId.fetch_add(1, std::memory_order_relaxed)) {
    g_liveObjects.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

void Object::retain() {
    // The count is 0 while the destructor runs, so an object cannot be revived from there.
    if (m_retainCount == 0) {
        fail("retain of object " + std::to_string(m_objectId) + " that is being destroyed");
    }
    ++m_retainCount;
}

void Object::release() {
    if (m_retainCount == 0) {
        fail("release of object " + std::to_string(m_objectId) + " below a count of 0");
    }
    if (--m_retainCount == 0) {
        delete this;
    }
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::size_t liveObjectCount() {
    return g_liveObjects.load(std::memory_order_relaxed);
}

}  // namespace engine
