/*
 * Checks the timing and planning functions behind erase and drop animations as plain values,
 * without playing anything: delays are compared as floats, sounds as names and a drop plan as one
 * line of text. SetAt and FrameOf turn short cell lists into inputs, and Text flattens a plan so
 * that its whole order is checked by one string comparison. The row delay depends on a factor in
 * the global KQVersionConfig, so the tests that use it reset that state first.
 */
#include "Classes/MatchKernel/Level/KQAnimationTiming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"

namespace {

TEST(KQAnimationTimingTest, ComputedWaitsNeverGoBelowZero) {
    EXPECT_EQ(ClampDelay(0 - 0.1f), 0);  // a jump after a phase of length 0
    EXPECT_FLOAT_EQ(ClampDelay(0.7f - 0.1f), 0.6f);
    EXPECT_EQ(ClampDelay(0), 0);
}

// The column is the remainder of the cell by 8, and it keeps the sign of the cell. Cell 13 is
// column 5 and waits 0.5 + 5 * 0.15 = 1.25, while -1 and -9 both leave -1 and wait 0.35.
TEST(KQAnimationTimingTest, TheRowRollerReachesEachColumnInTurnWithTheSignOfTheCell) {
    KQVersionConfig::ResetForTests();
    const struct {
        int32_t cell;
        float delay;
    } cases[] = {{0, 0.5f},          {7, 0.5f + 7 * 0.15f}, {8, 0.5f}, {13, 0.5f + 5 * 0.15f},
                 {-1, 0.5f - 0.15f}, {-9, 0.5f - 0.15f},    {-8, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GetEraseRowDelay(c.cell), c.delay) << c.cell;
    }
    KQVersionConfig::Config().m_fRowDelayFactor = 0;
    EXPECT_FLOAT_EQ(GetEraseRowDelay(13), 0.5f);
    // The config is global, so a factor left at zero would carry over into later tests in the same
    // process.
    KQVersionConfig::ResetForTests();
}

// The object pointer is null, so the delays can come only from the cells and the cause.
KQOBJECTS_ERASED SetAt(const std::vector<KQCELLINDEX>& cells, int32_t cause = -1) {
    KQOBJECTS_ERASED set;
    for (const KQCELLINDEX& cell : cells) {
        set.emplace_back(nullptr, cell, false, false, true, cause);
    }
    return set;
}

// Delays count from the lowest column or row in the set and come back in input order. A 2 by 2
// square is a tie and goes by row; the L spans 3 columns and 2 rows, so its cell at 0,1 starts
// with column 0. A cause of 1 switches to the row roller delays.
TEST(KQAnimationTimingTest, ErasedPiecesGoByColumnInAWideSetAndByRowOtherwise) {
    KQVersionConfig::ResetForTests();
    const float step = 0.07f;
    const struct {
        const char* name;
        KQOBJECTS_ERASED set;
        std::vector<float> delays;
    } cases[] = {
        {"one row", SetAt({{4, 2}, {2, 2}, {3, 2}}), {2 * step, 0, step}},
        {"one column", SetAt({{1, 5}, {1, 3}, {1, 4}}), {2 * step, 0, step}},
        {"square", SetAt({{2, 2}, {3, 2}, {2, 3}, {3, 3}}), {0, 0, step, step}},
        {"L wider than tall", SetAt({{0, 0}, {1, 0}, {2, 0}, {0, 1}}), {0, step, 2 * step, 0}},
        {"row erase", SetAt({{0, 6}, {3, 6}}, 1), {0.5f, 0.5f + 3 * 0.15f}},
    };
    for (const auto& c : cases) {
        const std::vector<float> delays = GetEraseDelays(c.set);
        ASSERT_EQ(delays.size(), c.delays.size()) << c.name;
        for (size_t i = 0; i < delays.size(); ++i) {
            EXPECT_FLOAT_EQ(delays[i], c.delays[i]) << c.name << " item " << i;
        }
    }
}

TEST(KQAnimationTimingTest, TheCascadeSoundRisesFromTheSecondCascadeAndStaysAtEight) {
    EXPECT_EQ(GetCascadeSoundName(0), "");
    EXPECT_EQ(GetCascadeSoundName(1), "cont_erase1");
    EXPECT_EQ(GetCascadeSoundName(7), "cont_erase7");
    EXPECT_EQ(GetCascadeSoundName(8), "cont_erase8");
    EXPECT_EQ(GetCascadeSoundName(30), "cont_erase8");
}

TEST(KQAnimationTimingTest, TheEraseSoundIsNeverTheLastOneAgain) {
    std::vector<long> draws = {12, 7, 7, 3};  // 2, 2, 2, 3 modulo 5
    size_t next = 0;
    const auto draw = [&] { return draws[next++]; };
    // No draw can equal -1, so the first one is taken. The next call rejects both 7s, which give 2
    // again, and takes 3, using up all four draws.
    EXPECT_EQ(PickEraseSound(-1, draw), 2);
    EXPECT_EQ(PickEraseSound(2, draw), 3);
    EXPECT_EQ(next, 4u);
}

KQOBJECT_FRAME FrameOf(KQCELLINDEX start, std::vector<KQCELLINDEX> path) {
    KQOBJECT_FRAME frame;
    frame.m_kStart = start;
    // The size must be read before path is moved from on the next line.
    frame.m_aVisible.assign(path.size(), true);
    frame.m_aMoveSteps = std::move(path);
    return frame;
}

// The plan as text: S show, H hide, D(x,y>x,y linear|eased), W wait, L(x,y final|stop).
std::string Text(const KQDropPlan& plan) {
    std::string text;
    for (const KQDropAction& action : plan.m_aActions) {
        const auto cell = [](const KQCELLINDEX& c) {
            return std::to_string(c.x) + "," + std::to_string(c.y);
        };
        switch (action.m_eKind) {
            case KQDropAction::Show:
                text += "S ";
                break;
            case KQDropAction::Hide:
                text += "H ";
                break;
            case KQDropAction::Drop:
                text += "D(" + cell(action.m_kStart) + ">" + cell(action.m_kEnd) +
                        (action.m_bFlag ? " eased) " : " linear) ");
                break;
            case KQDropAction::Wait:
                // Cuts the six decimals to four characters, so 0.120000 reads 0.12; digits are
                // dropped, not rounded.
                text += "W" + std::to_string(action.m_fSeconds).substr(0, 4) + " ";
                break;
            case KQDropAction::Landing:
                text += "L(" + cell(action.m_kStart) + (action.m_bFlag ? " final) " : " stop) ");
                break;
        }
    }
    return text + "@" + std::to_string(plan.m_kLast.x) + "," + std::to_string(plan.m_kLast.y);
}

// Each path entry is one step, and a repeated cell is a pause. Steps in one direction merge into a
// single drop, emitted when the run ends; a change of direction starts a new drop without a
// landing between.
TEST(KQAnimationTimingTest, AFallPlansOneDropPerRunWithPausesSlidesAndLandings) {
    const struct {
        const char* name;
        KQOBJECT_FRAME frame;
        std::string plan;
    } cases[] = {
        {"straight fall", FrameOf({2, 1}, {{2, 2}, {2, 3}}),
         "S S D(2,1>2,3 eased) L(2,3 final) @2,3"},
        {"trailing repeats ignored", FrameOf({2, 1}, {{2, 2}, {2, 3}, {2, 3}, {2, 3}}),
         "S S D(2,1>2,3 eased) L(2,3 final) @2,3"},
        {"one diagonal slide", FrameOf({2, 1}, {{3, 2}}), "S D(2,1>3,2 eased) L(3,2 final) @3,2"},
        {"a pause after a fall lands, a second pause waits",
         FrameOf({0, 0}, {{0, 1}, {0, 1}, {0, 1}, {0, 2}}),
         "S S D(0,0>0,1 eased) L(0,1 stop) S W0.12 S D(0,1>0,2 eased) L(0,2 final) @0,2"},
        {"waiting first", FrameOf({1, 1}, {{1, 1}, {1, 2}}),
         "S W0.12 S D(1,1>1,2 eased) L(1,2 final) @1,2"},
        {"fall then slide", FrameOf({0, 0}, {{0, 1}, {1, 2}}),
         "S S D(0,0>0,1 eased) D(0,1>1,2 eased) L(1,2 final) @1,2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(PlanDrop(c.frame, 0)), c.plan) << c.name;
    }
    // Hidden entries, and a fall starting above the row before the generation row is linear.
    KQOBJECT_FRAME entering = FrameOf({0, -1}, {{0, 0}, {0, 1}});
    entering.m_aVisible = {false, true};
    // Here the row before the generation row is 0 and the fall starts at -1, above it. The cases
    // above pass 0 and start at row 0 or below, so they stay eased.
    EXPECT_EQ(Text(PlanDrop(entering, 1)), "H S D(0,-1>0,1 linear) L(0,1 final) @0,1");
}

}  // namespace
