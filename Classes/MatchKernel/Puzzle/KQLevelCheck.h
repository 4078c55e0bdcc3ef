#pragma once
// What the set-up and the start of a level rely on in its data, checked where a level comes
// in (a level file is loaded, a level runtime is set up), so that a level that passed can be
// played: the board, the targets of its game type, the generation weights and steps, the drop
// columns and the climber weights.
//
//   const std::string problem = KQLevelCheck::FindProblem(levelData);
//   if (!problem.empty()) { QorLog(2, "...: %s", problem.c_str()); return false; }

#include <string>

class KQLevelData;

class KQLevelCheck {
public:
    // Empty when the level can be set up and started; else the first problem found, in words.
    static std::string FindProblem(const KQLevelData& level);
};
