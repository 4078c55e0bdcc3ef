/*
 * Pins down the reference counting that the engine's objects share: a new object carries one
 * reference, Rc and the autorelease pools add or hand back theirs, and the last release destroys.
 * The probes report their destruction through a counter in the fixture, which lets a test tell a
 * lowered count from a real deletion.
 */
#include "engine/Object.h"

#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/EngineReset.h"
#include "engine/Rc.h"

namespace {

// Counts its own destruction.
class Probe : public engine::Object {
public:
    explicit Probe(int* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { ++*m_destroyed; }

private:
    // Not owned: the counter has to outlive the probe, whose destructor writes to it.
    int* m_destroyed;
};

class ObjectTest : public ::testing::Test {
protected:
    int m_destroyed = 0;
};

TEST_F(ObjectTest, CountsStartAtOneAndTheLastReleaseDestroys) {
    auto* probe = new Probe(&m_destroyed);
    EXPECT_EQ(probe->retainCount(), 1u);
    EXPECT_EQ(engine::liveObjectCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->retainCount(), 2u);
    probe->release();
    EXPECT_EQ(m_destroyed, 0);
    probe->release();
    EXPECT_EQ(m_destroyed, 1);
    EXPECT_EQ(engine::liveObjectCount(), 0u);
}

TEST_F(ObjectTest, IdsGrowInOrderOfConstruction) {
    engine::Rc<Probe> first = engine::makeRc<Probe>(&m_destroyed);
    engine::Rc<Probe> second = engine::makeRc<Probe>(&m_destroyed);
    EXPECT_GT(first->objectId(), 0u);
    EXPECT_LT(first->objectId(), second->objectId());
}

TEST_F(ObjectTest, RcRetainsOnCopyHandsOverOnMoveAndReleasesAtTheEnd) {
    engine::Rc<Probe> made = engine::makeRc<Probe>(&m_destroyed);
    EXPECT_EQ(made->retainCount(), 1u);
    {
        engine::Rc<Probe> copy = made;
        EXPECT_EQ(made->retainCount(), 2u);
        engine::Rc<engine::Object> base = copy;
        EXPECT_EQ(made->retainCount(), 3u);
        engine::Rc<Probe> moved = std::move(copy);
        // Moving empties the source and leaves the count at three, shared by made, base and moved.
        EXPECT_FALSE(copy);
        EXPECT_EQ(made->retainCount(), 3u);
    }
    EXPECT_EQ(made->retainCount(), 1u);
    made.reset();
    EXPECT_EQ(m_destroyed, 1);
}

TEST_F(ObjectTest, AScopedPoolReleasesAtItsCloseAndKeepsRetainedObjects) {
    engine::Rc<Probe> kept;
    {
        engine::AutoreleasePool pool;
        (new Probe(&m_destroyed))->autorelease();
        auto* held = new Probe(&m_destroyed);
        held->autorelease();
        // Rc takes a reference of its own to a raw pointer, so held survives the pool's close
        // while the other probe does not.
        kept = engine::Rc<Probe>(held);
        EXPECT_EQ(pool.size(), 2u);
        EXPECT_EQ(&engine::AutoreleasePool::current(), &pool);
    }
    EXPECT_EQ(m_destroyed, 1);
    EXPECT_EQ(kept->retainCount(), 1u);
}

TEST_F(ObjectTest, ResetAbortsWhileAnObjectIsStillAlive) {
    auto* leaked = new Probe(&m_destroyed);
    // The death check runs in a child process, so the probe in this process is still alive and has
    // to be released below.
    EXPECT_DEATH(engine::resetForTests(), "engine: 1 engine objects still alive");
    leaked->release();
}

TEST_F(ObjectTest, TheBasePoolDrainsWhenTheFrameOwnerSaysSo) {
    (new Probe(&m_destroyed))->autorelease();
    (new Probe(&m_destroyed))->autorelease();
    EXPECT_EQ(m_destroyed, 0);
    // With no scoped pool open, current() is the base pool, which keeps its objects until it is
    // told to drain.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(m_destroyed, 2);
}

TEST_F(ObjectTest, ClosingAnOlderPoolFirstAborts) {
    // Both pools are on the heap because scoped pools would close newest first and could not show
    // the wrong order.
    EXPECT_DEATH(
        {
            auto* older = new engine::AutoreleasePool();
            auto* newer = new engine::AutoreleasePool();
            (void)newer;
            delete older;
        },
        "engine: AutoreleasePool closed while a newer pool is still open");
}

}  // namespace
