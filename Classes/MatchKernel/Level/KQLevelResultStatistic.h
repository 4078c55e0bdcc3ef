#pragma once
// Runs the level result calculator a number of times on one level with the target-first
// strategy and counts the results by stars.
//
//   KQLevelResultStatistic statistic;
//   statistic.Init(levelData, 100);
//   if (statistic.Do()) counts = statistic.GetStatistic();  // [0] failed, [1..3] stars

#include <functional>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"

class KQLevelResultStatistic {
public:
    using OneResultCalcedCallBack = std::function<void(int playIndex)>;

    // Keeps a copy of the level and the number of plays; results of earlier runs are dropped.
    void Init(const KQLevelData& levelData, int plays);
    // Called after each play with its index; may be empty.
    void SetOneResultCalcedCallBack(OneResultCalcedCallBack callback);
    // Plays every play in order; false at once when a calculator cannot be set up.
    bool Do();
    // Four counters: failed plays, then succeeded plays by their stars 1 to 3.
    std::vector<int> GetStatistic() const;

    const std::vector<KQLEVEL_RESULT>& GetResults() const { return m_aResults; }
    // The four counters of any list of results (fatal "Star must be valid!" outside 0 to 3).
    static std::vector<int> CountByStars(const std::vector<KQLEVEL_RESULT>& results);

private:
    OneResultCalcedCallBack m_callback;
    KQLevelData m_levelData;
    int m_iPlays = 0;
    std::vector<KQLEVEL_RESULT> m_aResults;
};
