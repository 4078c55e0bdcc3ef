#pragma once
// What the set-up and the start of a level rely on in its data, checked where a level comes
// in (a level file is loaded, a level runtime is set up), so that a level that passed can be
// played: the board, the targets of its game type, the initial move count, the generation
// weights and steps, the drop columns, the star thresholds and the climber weights.
//
//   const std::string problem = KQLevelCheck::FindProblem(levelData);
//   if (!problem.empty()) { QorLog(2, "...: %s", problem.c_str()); return false; }

#include <string>

#include "Classes/Base/KQBaseDef.h"

class KQLevelData;

class KQLevelCheck {
public:
    // Empty when the level can be set up and started; else the first problem found, in words.
    static std::string FindProblem(const KQLevelData& level);

    // The types a level may place on its board or queue in a drop column (those the object
    // factory takes: 0 and the other types without a class stand for a generated piece, -1
    // for none), and those it may generate (the factory makes an object of them). A wrapper
    // is neither: play makes one around an object on a grove, and one a level places or
    // generates wraps nothing to hand back when it is unwrapped.
    static bool CanPlace(KQOBJECT_TYPE type);
    static bool CanGenerate(KQOBJECT_TYPE type);
};
