/*
 * Checks that lists of step records hand their heap storage on to later lists. Buffers are
 * followed by their data() pointers and by the spare counts, from a dropped step or stabilizer
 * into the spares and out again through Take, AddFrame or a new search. The spares belong to a
 * thread and outlive the lists that filled them, so an exact count also depends on what ran
 * earlier on that thread.
 */
#include "Classes/MatchKernel/Puzzle/Steps/KQStepRecordStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapStablizer.h"
#include "support/Data/BoardBuilder.h"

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
    frame.m_aVisible = {false, true, true};
    frames.m_aFrames.push_back(std::move(frame));
    return frames;
}

// One erased group of the sun, with two arms.
KQOBJECTS_ERASED_LIST OneErasedSun(const std::shared_ptr<KQObject>& sun) {
    KQOBJECTS_ERASED group;
    group.emplace_back(sun, KQCELLINDEX(1, 1), false, false);
    group.m_shape.m_aArms = {KQDIRECTION_UP, KQDIRECTION_DOWN};
    KQOBJECTS_ERASED_LIST erased;
    erased.push_back(std::move(group));
    return erased;
}

// Entry is deduced from the pointer and so picks which spares are looked at. The single spare must
// come back as the very buffer at storage, empty and no longer counted. The local list frees that
// buffer on return, so a second call for the same type would find no spare.
template <typename Entry>
void ExpectSpareTakenBack(const Entry* storage) {
    ASSERT_EQ(KQStepRecordStorage::SpareCount<Entry>(), 1u);
    std::vector<Entry> list;
    KQStepRecordStorage::Take(list);
    EXPECT_EQ(list.data(), storage);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(KQStepRecordStorage::SpareCount<Entry>(), 0u);
}

TEST(KQStepRecordStorageTest, AStepDroppedGivesTheStorageOfItsRecordsToTheNextLists) {
    const TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    std::shared_ptr<KQCellMapController> controller = KQCellMapController::Create();
    controller->Init(board.level, board.map);
    const std::shared_ptr<KQObject> sun = KQObject::CreateObject(1);
    KQOBJECT_FRAMES frames = OneMovedSun(sun);
    KQOBJECTS_ERASED_LIST erased = OneErasedSun(sun);
    // The addresses are noted before Init, while the local lists still own their buffers. Moving a
    // vector keeps its buffer, so the same addresses can be looked for once the step is gone.
    const KQCELLINDEX* steps = frames.m_aFrames[0].m_aMoveSteps.data();
    const KQOBJECT_FRAME* frameList = frames.m_aFrames.data();
    const KQOBJECTS_ERASED* groups = erased.data();
    const KQOBJECT_ERASED* entries = erased[0].data();
    const KQDIRECTION* arms = erased[0].m_shape.m_aArms.data();

    KQOBJECTS_SCORE_MODIFIED scored;
    scored.emplace_back(KQOBJECT_WITH_POS(sun, KQCELLINDEX(1, 1)));
    const KQOBJECT_SCORE_MODIFIED* plusRecords = scored.data();

    KQCELLMAP_STABLIZE_STEP_INIT init;
    init.m_pMoveFrames = &frames;
    init.m_pErasedObjects = &erased;
    init.m_pObjectsScored = &scored;
    // Lets the step take the three lists over. If it copied them, the local lists would still hold
    // the sun and its use count below would stay above 1.
    init.m_bGiveRecords = true;
    std::shared_ptr<KQCellMapStablizeStep> step =
        KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STABLIZE);
    ASSERT_TRUE(step->Init(controller, init));
    ASSERT_EQ(step->GetMoveFrames().m_aFrames.size(), 1u);
    ASSERT_EQ(step->GetErasedObjects().size(), 1u);
    step.reset();

    // The step let the sun go; its lists wait, empty, for the next ones, and its frame
    // record keeps its own.
    EXPECT_EQ(sun.use_count(), 1);
    ASSERT_EQ(KQStepRecordStorage::SpareFrameCount(), 1u);
    std::vector<KQOBJECT_FRAME> next;
    // Room of its own keeps next from needing the spare frame list, which is still to be checked
    // by address further down.
    next.reserve(1);
    const KQOBJECT_FRAME& record = KQStepRecordStorage::AddFrame(next);
    EXPECT_EQ(record.m_aMoveSteps.data(), steps);
    EXPECT_TRUE(record.m_aMoveSteps.empty());
    EXPECT_TRUE(record.m_aVisible.empty());
    // The visibility list is compared by its room, enough for the three flags it held, and not by
    // address.
    EXPECT_GE(record.m_aVisible.capacity(), 3u);
    EXPECT_FALSE(record.m_pObject);
    EXPECT_EQ(KQStepRecordStorage::SpareFrameCount(), 0u);
    ExpectSpareTakenBack(frameList);
    ExpectSpareTakenBack(groups);
    ExpectSpareTakenBack(entries);
    ExpectSpareTakenBack(arms);
    ExpectSpareTakenBack(plusRecords);
}

TEST(KQStepRecordStorageTest, ListsWithStorageKeepItAndTheSpareOnes) {
    std::vector<KQDIRECTION> spare{KQDIRECTION_UP};
    KQStepRecordStorage::Recycle(spare);
    ASSERT_EQ(KQStepRecordStorage::SpareCount<KQDIRECTION>(), 1u);

    std::vector<KQDIRECTION> arms;
    arms.reserve(2);
    const KQDIRECTION* own = arms.data();
    // Take leaves a list that has room alone, even when it is empty: arms keeps its address and
    // the one spare stays counted.
    KQStepRecordStorage::Take(arms);
    EXPECT_EQ(arms.data(), own);
    EXPECT_EQ(KQStepRecordStorage::SpareCount<KQDIRECTION>(), 1u);

    // Lists that never had storage give none back.
    std::vector<KQDIRECTION> none;
    KQStepRecordStorage::Recycle(none);
    EXPECT_EQ(KQStepRecordStorage::SpareCount<KQDIRECTION>(), 1u);
}

TEST(KQStepRecordStorageTest, SpareStorageIsBoundedAndKeptPerThread) {
    // Ten rounds offer 200 frame records and 10 lists, more than both limits. Counted from no
    // spares, 6 x 20 = 120 records fit and the seventh round reaches 128, while the lists stop at
    // 4 after the fourth round.
    for (int32_t round = 0; round < 10; ++round) {
        KQOBJECT_FRAMES frames;
        frames.m_aFrames.resize(20);
        for (KQOBJECT_FRAME& frame : frames.m_aFrames) {
            frame.m_aMoveSteps.resize(1);
            frame.m_aVisible.resize(1);
        }
        KQStepRecordStorage::Recycle(frames);
        EXPECT_TRUE(frames.m_aFrames.empty());
    }
    EXPECT_EQ(KQStepRecordStorage::SpareFrameCount(), 128u);
    EXPECT_EQ(KQStepRecordStorage::SpareCount<KQOBJECT_FRAME>(), 4u);

    // Starts at 1, so the 0 expected below shows that the thread really wrote it. The join lets
    // that write finish before the value is read.
    size_t otherThreadSpare = 1;
    std::thread([&otherThreadSpare] {
        otherThreadSpare = KQStepRecordStorage::SpareFrameCount() +
                           KQStepRecordStorage::SpareCount<KQOBJECT_FRAME>();
    }).join();
    EXPECT_EQ(otherThreadSpare, 0u);
}

TEST(KQStepRecordStorageTest, AStabilizerGivesTheStorageOfItsSetsToTheNextSearch) {
    const TestBoard board = BuildBoard({
        "1 1 1",
        "4 5 6",
        "2 2 2",
    });
    std::shared_ptr<KQCellMapController> controller = KQCellMapController::Create();
    controller->Init(board.level, board.map);
    auto stablizer = std::make_unique<KQCellMapStablizer>(controller, board.level, board.map);
    ASSERT_TRUE(stablizer->HasErasableObjects());
    // The sets are given back when the stabilizer is destroyed, so it has to go before the spares
    // are counted.
    stablizer.reset();
    ASSERT_EQ(KQStepRecordStorage::SpareCount<KQObjectSet>(), 1u);

    // The next search takes the storage and still finds both lines, in board order.
    const ERASABLE_OBJECT_SET sets = board.map->FindAllErasableObjects(false, false);
    EXPECT_EQ(KQStepRecordStorage::SpareCount<KQObjectSet>(), 0u);
    // Two sets and not four: nothing the first search put into the storage may show up in the
    // second.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].count(board.object(0, 0)), 1u);
    EXPECT_EQ(sets[1].count(board.object(0, 2)), 1u);
}

}  // namespace
