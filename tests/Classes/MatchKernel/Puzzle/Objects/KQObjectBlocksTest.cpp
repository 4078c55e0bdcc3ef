/*
 * Checks how memory blocks of dropped objects are used again: the next object made on the dropping
 * thread gets the block but none of the old object's state. Under the address sanitizer blocks are
 * not recycled, so the reuse tests skip themselves and a death test takes their place, showing
 * that a late read is reported.
 */
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"

namespace {

TEST(KQObjectBlocksTest, ADroppedObjectsBlockServesTheNextObjectAsANewOne) {
    if (!KQObjectBlocks::kRecycled) {
        GTEST_SKIP() << "the address sanitizer's build gives every object a block of its own";
    }
    std::shared_ptr<KQObjectNormal> first = KQObjectBlocks::Make<KQObjectNormal>(1);
    // Plus count and angry flag are set away from their defaults so that anything left behind in
    // the block would show in the second object.
    first->SetPlusCount(3);
    first->SetIsAngry(true);
    // The address is kept as a plain value for comparison and is not read through after the drop.
    const void* block = first.get();
    const int32_t firstId = first->GetRuntimeID();
    first.reset();

    const std::shared_ptr<KQObject> second = KQObject::CreateObject(2);
    EXPECT_EQ(static_cast<const void*>(second.get()), block);
    EXPECT_EQ(second->GetType(), 2);
    EXPECT_GT(second->GetRuntimeID(), firstId);
    EXPECT_FALSE(second->IsAngry());
    EXPECT_EQ(second->GetAsNormal()->GetPlusCount(), 0);
    // A block in use is not handed out again.
    EXPECT_NE(KQObject::CreateObject(1).get(), second.get());
}

TEST(KQObjectBlocksTest, AnObjectMadeOnOneThreadMayBeDroppedOnAnother) {
    if (!KQObjectBlocks::kRecycled) {
        GTEST_SKIP() << "the address sanitizer's build gives every object a block of its own";
    }
    std::shared_ptr<KQObject> piece = KQObject::CreateObject(3);
    const void* block = piece.get();
    // The piece is captured by reference so that the reset inside drops its last owner on this
    // thread. With a copy, the outer pointer would keep the object alive and its block in use.
    std::thread([&piece, block] {
        piece.reset();
        // The block joined this thread's spare blocks.
        const std::shared_ptr<KQObject> next = KQObject::CreateObject(4);
        EXPECT_EQ(static_cast<const void*>(next.get()), block);
    }).join();
}

#if defined(__SANITIZE_ADDRESS__)
TEST(KQObjectBlocksDeathTest, ADroppedObjectReadLaterIsReportedByTheAddressSanitizer) {
    std::shared_ptr<KQObject> piece = KQObject::CreateObject(1);
    const KQObject* dropped = piece.get();
    piece.reset();
    // The volatile read keeps the compiler from removing an access whose result is unused, and the
    // death check runs it in a child process.
    EXPECT_DEATH((void)*reinterpret_cast<const volatile char*>(dropped), "heap-use-after-free");
}
#endif

}  // namespace
