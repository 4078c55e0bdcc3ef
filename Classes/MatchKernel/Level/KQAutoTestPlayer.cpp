/*
 * Plays a list of levels without a view, under the decisions of an automatic test. Run lends the
 * test to the other methods through m_pTest for the length of its loop. StepWorldMap plays one
 * whole level per call, records it and moves m_iLevel on after a win or a pass.
 */
#include "KQAutoTestPlayer.h"

#include <utility>

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"

KQAutoTestPlayer::KQAutoTestPlayer(std::vector<Level> levels, KQERASE_STRATEGY strategy)
    : m_kLevels(std::move(levels)), m_eStrategy(strategy) {}

void KQAutoTestPlayer::Run(KQAutoTest& test, int32_t maxSteps) {
    m_pTest = &test;
    for (int32_t step = 0; step < maxSteps && !IsDone(); ++step) {
        test.Update(KQAutoTest::kStepSeconds);
    }
    m_pTest = nullptr;
}

void KQAutoTestPlayer::StepWorldMap() {
    if (m_pTest == nullptr || IsDone() || !m_pTest->CanStartLevel()) {
        return;
    }
    // The counters still hold the last play's purchases.
    if (m_bPlayed && m_pTest->CanPassCurrentLevel()) {
        ++m_iLevel;
        if (IsDone()) {
            return;
        }
    }
    m_pTest->StartLevel();
    m_bPlayed = true;
    Play play{m_kLevels[m_iLevel].id, false, 0};
    KQLevelResultCalculator calculator;
    // A level that cannot be set up is still recorded, as lost with no purchases.
    if (calculator.Init(m_kLevels[m_iLevel].data)) {
        calculator.SetPlayOn([this, &play](KQLevelRuntime& level) {
            const bool bought = BuyMoves(level);
            play.boughtMoves += bought ? 1 : 0;
            return bought;
        });
        play.won = calculator.Calc(m_eStrategy).bIsSucceed;
    }
    m_kPlays.push_back(play);
    if (play.won) {
        ++m_iLevel;
        m_bPlayed = false;
    }
}

std::string KQAutoTestPlayer::GetLevelShowId() const {
    return IsDone() ? std::string() : m_kLevels[m_iLevel].showId;
}

bool KQAutoTestPlayer::BuyMoves(KQLevelRuntime& level) {
    if (!m_pTest->TryPurchase5Move()) {
        return false;
    }
    level.SetLeftMoves(kBoughtMoves);
    level.AddPlayOnTimes(false);
    return true;
}
