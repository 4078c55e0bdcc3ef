/*
 * Plays one level a set number of times and tallies the results by stars; Init comes first, and Do
 * appends to the results already kept.
 */
#include "Classes/MatchKernel/Level/KQLevelResultStatistic.h"

#include <utility>

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "libQorSDK/core/internal/QorAssert.h"

void KQLevelResultStatistic::Init(const KQLevelData& levelData, int plays) {
    m_levelData = levelData;
    m_iPlays = plays;
    m_aResults.clear();
}

void KQLevelResultStatistic::SetOneResultCalcedCallBack(OneResultCalcedCallBack callback) {
    m_callback = std::move(callback);
}

bool KQLevelResultStatistic::Do() {
    for (int play = 0; play < m_iPlays; ++play) {
        // A new calculator per play keeps turns, target sums and board from carrying over.
        KQLevelResultCalculator calculator;
        if (!calculator.Init(m_levelData)) {
            // Results of the plays already finished stay in the list.
            return false;
        }
        m_aResults.push_back(calculator.Calc(KQERASE_STRATEGY_TARGET_FIRST));
        if (m_callback) {
            m_callback(play);
        }
    }
    return true;
}

std::vector<int> KQLevelResultStatistic::GetStatistic() const {
    return CountByStars(m_aResults);
}

std::vector<int> KQLevelResultStatistic::CountByStars(const std::vector<KQLEVEL_RESULT>& results) {
    std::vector<int> counts(4, 0);
    for (const KQLEVEL_RESULT& result : results) {
        if (result.iStar < 0 || result.iStar > 3) {
            QOR_CONTEXT().print_current_val(result.iStar, "iStar");
            AbortWithError("Star must be valid!");
        }
        // A failed play goes to slot 0 whatever its stars: won with 3, lost with 2 and won with 1
        // give 1, 1, 0, 1.
        ++counts[result.bIsSucceed ? result.iStar : 0];
    }
    return counts;
}
