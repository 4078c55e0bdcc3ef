/*
 * Feeds scene and level pairs into the ranges and checks the span of each scene, the scene of a
 * level and the steps between scenes. The tests share one sample with a gap between its scenes and
 * with event levels mixed in. An unknown scene or level gives 0, and a step that is not possible
 * gives false.
 */
#include "Classes/MatchKernel/Runtime/Levels/KQSceneLevelRanges.h"

#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Scene 1 holds levels 1-12, scene 3 levels 20-25 (rows in any order); an event level is
// on no scene.
KQSceneLevelRanges TwoScenes() {
    KQSceneLevelRanges ranges;
    // Level 5 comes before 1 and 12, and 25 before 20, so a range has to widen at both ends. Event
    // level 10001 must not stretch scene 3 beyond 25, and scene 9, with nothing but an event
    // level, must not become a scene.
    for (const auto& [scene, level] :
         {std::pair{1, 5}, {3, 25}, {1, 1}, {1, 12}, {3, 20}, {3, 10001}, {9, 10002}}) {
        ranges.Populate(scene, level);
    }
    return ranges;
}

TEST(KQSceneLevelRangesTest, EachSceneSpansItsSmallestAndLargestWorldLevel) {
    const KQSceneLevelRanges ranges = TwoScenes();

    EXPECT_EQ(ranges.GetSceneIds(), (std::set<int32_t>{1, 3}));
    EXPECT_EQ(ranges.GetNumberOfScenes(), 2);
    EXPECT_EQ(ranges.GetStartLevel(1), 1);
    EXPECT_EQ(ranges.GetEndLevel(1), 12);
    EXPECT_EQ(ranges.GetStartLevel(3), 20);
    EXPECT_EQ(ranges.GetEndLevel(3), 25);
    // Scene 2 got no level and scene 9 only an event level; both read 0.
    EXPECT_EQ(ranges.GetStartLevel(2), 0);
    EXPECT_EQ(ranges.GetEndLevel(9), 0);
}

TEST(KQSceneLevelRangesTest, ALevelBelongsToTheSceneThatHoldsItOrToTheLastBeyondIt) {
    const KQSceneLevelRanges ranges = TwoScenes();
    struct Case {
        int32_t level;
        int32_t scene;
    };
    // Level 15 lies in the gap between 12 and 20 and is on no scene, while 26 and the event level
    // 10001 lie beyond the last range and fall to scene 3. Level 0 comes before the first range
    // and gives 0.
    for (const Case& test : {Case{1, 1}, Case{12, 1}, Case{15, 0}, Case{20, 3}, Case{26, 3},
                             Case{10001, 3}, Case{0, 0}}) {
        SCOPED_TRACE(test.level);
        EXPECT_EQ(ranges.GetSceneId(test.level), test.scene);
    }
    // Without ranges there is no last scene to fall back to.
    EXPECT_EQ(KQSceneLevelRanges().GetSceneId(1), 0);
}

TEST(KQSceneLevelRangesTest, ScenesStepInIdOrderAndStopAtEitherEnd) {
    const KQSceneLevelRanges ranges = TwoScenes();
    // No scene has this id, so the checks below show that the step wrote its result.
    int32_t scene = -1;

    EXPECT_TRUE(ranges.GetNextSceneId(1, scene));
    // The step goes to the next id present, from 1 to 3, not to 1 + 1.
    EXPECT_EQ(scene, 3);
    EXPECT_FALSE(ranges.GetNextSceneId(3, scene));
    EXPECT_TRUE(ranges.GetPreviousSceneId(3, scene));
    EXPECT_EQ(scene, 1);
    EXPECT_FALSE(ranges.GetPreviousSceneId(1, scene));
    // A step that fails leaves the output as it was.
    EXPECT_EQ(scene, 1);

    LogCapture log;
    // Scene 2 is unknown, so there is no step from it, although 3 lies above and 1 below. Unlike a
    // stop at either end, this is expected to be logged.
    EXPECT_FALSE(ranges.GetNextSceneId(2, scene));
    EXPECT_FALSE(ranges.GetPreviousSceneId(2, scene));
    EXPECT_TRUE(log.contains("KQGameRuntime::GetNextSceneId: incorrect current level id.", 2));
    EXPECT_TRUE(log.contains("KQGameRuntime::GetPreviousSceneId: incorrect current level id.", 2));
}

}  // namespace
