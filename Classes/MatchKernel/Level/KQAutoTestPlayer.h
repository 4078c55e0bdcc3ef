#pragma once
// The automatic play test without a view: the host of a KQAutoTest whose world map plays a
// list of levels with an erase strategy, each play on a level runtime of its own
// (KQLevelResultCalculator). The test decides as it does in the game: the map starts a level
// while CanStartLevel holds and moves past one it passes (CanPassCurrentLevel) or won; out of
// moves, a purchase the test allows (TryPurchase5Move) gives the level five moves, as the
// "five_moves" merchandise does (no crystals change hands here). No dialog is ever shown and
// the climbers of a headless play never run out, so only five-move purchases happen.
//
//   KQAutoTestPlayer player(levels, KQERASE_STRATEGY_TARGET_FIRST);
//   KQAutoTest test(KQAutoTest::kModeWorldMap, &player);
//   player.Run(test, 100);

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"

class KQLevelRuntime;

class KQAutoTestPlayer : public KQAutoTest::Host {
public:
    // The moves a bought five-move purchase leaves the level with.
    static constexpr int32_t kBoughtMoves = 5;

    struct Level {
        int32_t id;
        std::string showId;  // the text refusals are logged with
        KQLevelData data;
    };
    // One play of a level.
    struct Play {
        int32_t levelId;
        bool won;
        int32_t boughtMoves;  // five-move purchases the test allowed
        bool operator==(const Play&) const = default;
    };

    KQAutoTestPlayer(std::vector<Level> levels, KQERASE_STRATEGY strategy);

    // Drives the test's Update half a second at a time, at most the steps, until every level
    // is behind the map.
    void Run(KQAutoTest& test, int32_t maxSteps);
    bool IsDone() const { return m_iLevel >= m_kLevels.size(); }
    const std::vector<Play>& GetPlays() const { return m_kPlays; }
    // The view state the host reports (0: the world map; 2: the weekend-event map).
    void SetViewState(int32_t state) { m_iViewState = state; }

    int32_t GetViewState() const override { return m_iViewState; }
    bool IsWorldMapShown() const override { return m_iViewState != KQAutoTest::kViewStateEventMap; }
    bool StepTopDialog() override { return false; }
    bool IsLevelPlaying() const override { return false; }
    // No event levels are played headless.
    void StepEventMap() override {}
    // Starts the current level, or the next one when the test passes it, and plays it out.
    void StepWorldMap() override;
    std::string GetLevelShowId() const override;

private:
    // Out of moves: whether the test buys five more.
    bool BuyMoves(KQLevelRuntime& level);

    std::vector<Level> m_kLevels;
    KQERASE_STRATEGY m_eStrategy;
    KQAutoTest* m_pTest = nullptr;
    std::size_t m_iLevel = 0;
    int32_t m_iViewState = 0;
    bool m_bPlayed = false;
    std::vector<Play> m_kPlays;
};
