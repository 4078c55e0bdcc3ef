/*
 * Checks order and ownership in the engine's map and list by reading retain counts after each
 * change. An object from create() starts with one reference in the autorelease pool and one in the
 * test's Rc, so a count above two is what the container holds.
 */
#include "engine/ObjectMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/EngineReset.h"
#include "engine/ObjectList.h"

namespace {

class ObjectMapTest : public ::testing::Test {
protected:
    void SetUp() override { engine::purgeSharedForTests(); }
    void TearDown() override {
        engine::purgeSharedForTests();
        EXPECT_EQ(engine::liveObjectCount(), 0u);
    }
};

TEST_F(ObjectMapTest, KeepsInsertionOrderRetainsAndReplacingKeepsThePosition) {
    engine::Rc<engine::ObjectMap> map(engine::ObjectMap::create());
    engine::Rc<engine::BoxedString> a(engine::BoxedString::create("a"));
    engine::Rc<engine::BoxedString> b(engine::BoxedString::create("b"));
    engine::Rc<engine::BoxedString> c(engine::BoxedString::create("c"));
    map->set("z", a.get());
    map->set("y", b.get());
    // Setting a key that exists swaps the value but keeps the slot, so "z" still comes before "y".
    map->set("z", c.get());
    EXPECT_EQ(map->keys(), (std::vector<std::string>{"z", "y"}));
    EXPECT_EQ(map->find("z"), c.get());
    EXPECT_EQ(map->find("x"), nullptr);
    EXPECT_EQ(a->retainCount(), 2u);  // the pool's and ours: the map let it go
    // Pool, Rc and map make three; removing "z" brings it back to two.
    EXPECT_EQ(c->retainCount(), 3u);
    EXPECT_TRUE(map->remove("z"));
    EXPECT_FALSE(map->remove("z"));
    EXPECT_EQ(c->retainCount(), 2u);
    map->clear();
    EXPECT_EQ(map->size(), 0u);
    EXPECT_EQ(b->retainCount(), 2u);
}

TEST_F(ObjectMapTest, AListRetainsInOrderAndRemovesEveryOccurrence) {
    engine::Rc<engine::ObjectList> list(engine::ObjectList::create());
    engine::Rc<engine::BoxedString> a(engine::BoxedString::create("a"));
    engine::Rc<engine::BoxedString> b(engine::BoxedString::create("b"));
    list->add(a.get());
    list->add(b.get());
    list->add(a.get());
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(list->at(1), b.get());
    EXPECT_EQ(a->retainCount(), 4u);
    // One call drops both entries of a, taking the size from 3 to 1 and its count from 4 to 2.
    EXPECT_TRUE(list->remove(a.get()));
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_FALSE(list->contains(a.get()));
    list->removeAt(0);
    EXPECT_EQ(b->retainCount(), 2u);
    // The list is empty by now, so even index 0 aborts; the message gives the index, then the
    // size.
    EXPECT_DEATH(list->at(0), "engine: ObjectList::at 0 of 0");
}

}  // namespace
