/*
 * Exercises the store of spare set nodes that KQObjectSetNodes keeps for each thread. Sets are
 * filled, emptied through Recycle and filled again, while SpareCount and the shared pointers' use
 * counts show where nodes and pieces went. The counts in the tests rest on ids rising in creation
 * order and on tests running on one thread.
 */
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectSetNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

namespace {

// Suns, in ascending runtime ids.
std::vector<std::shared_ptr<KQObject>> Suns(size_t count) {
    std::vector<std::shared_ptr<KQObject>> suns(count);
    std::generate(suns.begin(), suns.end(), [] { return KQObject::CreateObject(1); });
    return suns;
}

std::vector<int32_t> IdsOf(const KQObjectSet& set) {
    std::vector<int32_t> ids;
    for (const std::shared_ptr<KQObject>& object : set) {
        ids.push_back(object->GetRuntimeID());
    }
    return ids;
}

TEST(KQObjectSetNodesTest, RecycledNodesHoldNoObjectAndServeTheNextSetInIdOrder) {
    const std::vector<std::shared_ptr<KQObject>> pieces = Suns(4);
    KQObjectSet first;
    for (const std::shared_ptr<KQObject>& piece : pieces) {
        KQObjectSetNodes::Insert(first, piece);
    }
    KQObjectSetNodes::Recycle(first);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(KQObjectSetNodes::SpareCount(), 4u);
    // The spare nodes keep no piece alive.
    for (const std::shared_ptr<KQObject>& piece : pieces) {
        EXPECT_EQ(piece.use_count(), 1);
    }

    // Inserted out of order and twice: the set is an ordinary set of distinct pieces.
    KQObjectSet second;
    for (int index : {3, 1, 3, 0}) {
        KQObjectSetNodes::Insert(second, pieces[index]);
    }
    EXPECT_EQ(IdsOf(second),
              (std::vector<int32_t>{pieces[0]->GetRuntimeID(), pieces[1]->GetRuntimeID(),
                                    pieces[3]->GetRuntimeID()}));
    // Four nodes were spare and three distinct pieces went in, so 4 - 3 = 1 is left; the second
    // insert of index 3 uses up none.
    EXPECT_EQ(KQObjectSetNodes::SpareCount(), 1u);
    EXPECT_EQ(pieces[3].use_count(), 2);
}

TEST(KQObjectSetNodesTest, SpareNodesAreBoundedAndKeptPerThread) {
    const std::vector<std::shared_ptr<KQObject>> pieces = Suns(300);
    KQObjectSet big(pieces.begin(), pieces.end());
    KQObjectSetNodes::Recycle(big);
    EXPECT_TRUE(big.empty());
    // Recycling 300 nodes stops at the limit of 256, yet the set still ends up empty and the
    // surplus nodes release their pieces.
    EXPECT_EQ(KQObjectSetNodes::SpareCount(), 256u);
    EXPECT_EQ(pieces.back().use_count(), 1);

    // Starts at 1 so that the expected 0 has to come from the other thread, which is joined before
    // the value is read.
    size_t otherThreadSpare = 1;
    std::thread([&otherThreadSpare] { otherThreadSpare = KQObjectSetNodes::SpareCount(); }).join();
    EXPECT_EQ(otherThreadSpare, 0u);
}

}  // namespace
