/*
 * Checks the store that keeps the memory of finished move frame lists so that later lists can take
 * it over. Recycle hands storage in and Take hands it out, for two kinds: a pair of step and
 * visibility lists, and a list of frames. Spare storage belongs to the thread that recycled it and
 * stays there between calls, so the exact counts below need a store that is empty at the start.
 */
#include "Classes/MatchKernel/Puzzle/KQMoveFrameStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/KQObject.h"
#include "support/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

namespace {

// One moved sun with three frames of its own, in a frame list of room for four.
KQOBJECT_FRAMES OneMovedSun(const std::shared_ptr<KQObject>& sun) {
    KQOBJECT_FRAMES frames;
    frames.m_iFrameCount = 3;
    frames.m_aFrames.reserve(4);
    KQOBJECT_FRAME frame;
    frame.m_pObject = sun;
    frame.m_aMoveSteps = {KQCELLINDEX(0, 0), KQCELLINDEX(0, 1), KQCELLINDEX(0, 2)};
    // Steps and visibility run side by side, one entry per frame, so both lists need the length
    // given by m_iFrameCount.
    frame.m_aVisible = {false, true, true};
    frames.m_aFrames.push_back(std::move(frame));
    return frames;
}

TEST(KQMoveFrameStorageTest, AStepDroppedGivesItsFramesStorageToTheNextLists) {
    const TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    std::shared_ptr<KQCellMapController> controller = KQCellMapController::Create();
    controller->Init(board.level, board.map);
    const std::shared_ptr<KQObject> sun = KQObject::CreateObject(1);
    KQOBJECT_FRAMES frames = OneMovedSun(sun);
    // The addresses are noted before the step takes the frames over, since comparing them later is
    // what proves that the same memory comes back.
    const KQCELLINDEX* steps = frames.m_aFrames[0].m_aMoveSteps.data();
    const KQOBJECT_FRAME* list = frames.m_aFrames.data();

    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pMoveFrames = &frames;
    // This flag lets the step take over the caller's lists. With copies, the addresses noted above
    // would not return from the store.
    init.m_bGiveRecords = true;
    std::shared_ptr<KQCellMapStablizeStep> step =
        KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STABLIZE);
    ASSERT_TRUE(step->Init(controller, init));
    ASSERT_EQ(step->GetMoveFrames().m_aFrames.size(), 1u);
    // The step gives its lists to the store when it is destroyed, and this is the only reference
    // to it held here.
    step.reset();

    // The step let the sun go; its lists wait, empty, for the next ones.
    EXPECT_EQ(sun.use_count(), 1);
    ASSERT_EQ(KQMoveFrameStorage::SparePairCount(), 1u);
    ASSERT_EQ(KQMoveFrameStorage::SpareFrameListCount(), 1u);
    std::vector<KQCELLINDEX> nextSteps;
    std::vector<bool> nextVisible;
    KQMoveFrameStorage::Take(nextSteps, nextVisible);
    EXPECT_EQ(nextSteps.data(), steps);
    EXPECT_TRUE(nextSteps.empty());
    EXPECT_TRUE(nextVisible.empty());
    EXPECT_GE(nextSteps.capacity(), 3u);
    // A vector of bool has no address to compare, so its capacity has to show that the storage was
    // reused.
    EXPECT_GE(nextVisible.capacity(), 3u);
    std::vector<KQOBJECT_FRAME> nextList;
    KQMoveFrameStorage::Take(nextList);
    EXPECT_EQ(nextList.data(), list);
    EXPECT_TRUE(nextList.empty());
    EXPECT_EQ(KQMoveFrameStorage::SparePairCount(), 0u);
    EXPECT_EQ(KQMoveFrameStorage::SpareFrameListCount(), 0u);
}

TEST(KQMoveFrameStorageTest, ListsWithStorageKeepItAndTheSpareOnes) {
    std::vector<KQCELLINDEX> spareSteps{KQCELLINDEX(1, 1)};
    std::vector<bool> spareVisible{true};
    KQMoveFrameStorage::Recycle(spareSteps, spareVisible);
    ASSERT_EQ(KQMoveFrameStorage::SparePairCount(), 1u);

    std::vector<KQCELLINDEX> steps;
    steps.reserve(2);
    const KQCELLINDEX* own = steps.data();
    std::vector<bool> visible;
    // Spare lists are handed out as a pair. Because `steps` already has storage, `visible` gets
    // none either and the spare pair stays in the store.
    KQMoveFrameStorage::Take(steps, visible);
    EXPECT_EQ(steps.data(), own);
    EXPECT_EQ(visible.capacity(), 0u);
    EXPECT_EQ(KQMoveFrameStorage::SparePairCount(), 1u);

    // Lists that never had storage give none back.
    std::vector<KQCELLINDEX> none;
    std::vector<bool> noneVisible;
    KQMoveFrameStorage::Recycle(none, noneVisible);
    EXPECT_EQ(KQMoveFrameStorage::SparePairCount(), 1u);
}

TEST(KQMoveFrameStorageTest, SpareStorageIsBoundedAndKeptPerThread) {
    for (int32_t round = 0; round < 10; ++round) {
        KQOBJECT_FRAMES frames;
        frames.m_aFrames.resize(20);
        for (KQOBJECT_FRAME& frame : frames.m_aFrames) {
            // Each list gets one element so that it owns storage, as lists without any are not
            // kept.
            frame.m_aMoveSteps.resize(1);
            frame.m_aVisible.resize(1);
        }
        KQMoveFrameStorage::Recycle(frames);
        EXPECT_TRUE(frames.m_aFrames.empty());
    }
    // Ten rounds offer 10 * 20 = 200 pairs and 10 frame lists, of which at most 128 and 4 are
    // kept. Lists beyond the limit are still emptied for the caller.
    EXPECT_EQ(KQMoveFrameStorage::SparePairCount(), 128u);
    EXPECT_EQ(KQMoveFrameStorage::SpareFrameListCount(), 4u);

    // Starting at 1 makes sure that the 0 checked below was written by the other thread.
    size_t otherThreadSpare = 1;
    std::thread([&otherThreadSpare] {
        otherThreadSpare =
            KQMoveFrameStorage::SparePairCount() + KQMoveFrameStorage::SpareFrameListCount();
    }).join();
    EXPECT_EQ(otherThreadSpare, 0u);
}

}  // namespace
