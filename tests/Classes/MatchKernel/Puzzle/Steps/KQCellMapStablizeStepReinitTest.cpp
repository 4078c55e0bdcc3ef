/*
 * Checks what a second Init does to the lists a step already holds. The first fills the frames,
 * the erased list and the moved list; the second points to empty frames and an empty erased list
 * and leaves the moved list unset. Both ways of handing over records are run, each on a new step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/BoardBuilder.h"

using testing_support::BuildBoard;
using testing_support::TestBoard;

// A step initialised again takes every present record, empty ones too; absent ones leave
// its lists as they were.
TEST(KQCellMapStablizeStepReinitTest, AnEmptyPresentRecordEmptiesTheStepsList) {
    TestBoard board = BuildBoard({
        "1 2",
        "3 4",
    });
    const std::shared_ptr<KQCellMapController> controller = KQCellMapController::Create();
    controller->Init(board.level, board.map);
    const std::shared_ptr<KQObject> piece = board.object(0, 0);

    KQOBJECT_FRAMES frames;
    frames.m_iFrameCount = 3;
    frames.m_aFrames.resize(1);
    KQOBJECTS_ERASED_LIST erased(1);
    erased[0].add_erase(KQOBJECT_WITH_POS(piece), board.level);
    KQOBJECTS_MOVED moved = {{{0, 0}, KQOBJECT_WITH_POS(piece, {0, 1})}};
    KQCELLMAP_STABLIZE_STEP_INIT full;
    // This record is never told to give its lists up, so the same lists can serve both passes of
    // the loop.
    full.m_pMoveFrames = &frames;
    full.m_pErasedObjects = &erased;
    full.m_pObjectsMoved = &moved;
    const KQOBJECT_FRAMES noFrames;
    const KQOBJECTS_ERASED_LIST noErased;
    KQCELLMAP_STABLIZE_STEP_INIT again;
    again.m_pMoveFrames = &noFrames;
    again.m_pErasedObjects = &noErased;
    for (bool given : {false, true}) {
        SCOPED_TRACE(given ? "given" : "copied");
        again.m_bGiveRecords = given;
        const std::shared_ptr<KQCellMapStablizeStep> step = KQCellMapStablizeStep::Create(0);
        ASSERT_TRUE(step->Init(controller, full));
        // Shows that the list was filled first; otherwise finding it empty later would prove
        // nothing.
        ASSERT_EQ(step->GetErasedObjects().size(), 1u);
        ASSERT_TRUE(step->Init(controller, again));
        EXPECT_EQ(step->GetMoveFrames().m_iFrameCount, 0);
        EXPECT_TRUE(step->GetMoveFrames().m_aFrames.empty());
        EXPECT_TRUE(step->GetErasedObjects().empty());
        // The second record did not name this list, so the move of the first Init remains.
        ASSERT_EQ(step->GetObjectsMoved().size(), 1u);
        EXPECT_EQ(step->GetObjectsMoved()[0].m_kTo.m_pObject, piece);
    }
}
