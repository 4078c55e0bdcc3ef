#pragma once
// The goal display on a dialog stage: the shipped scene file of the display and its parts
// copied into the test's asset tree (or edited first), the game's node classes registered,
// the goal sounds on the recording sound engine, and levels built in code made the runtime's
// current level.
//
//   KQTargetLayer* display = loadDisplay();
//   auto level = currentLevel(NormalLevel({{1, 10}, {2, 5}}));
//   display->CreateByLevel(level);

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/View/Framework/DialogStage.h"
#include "Classes/View/Level/KQTargetLayer.h"

namespace Json {
class Value;
}

namespace view_testing {

// A 4 x 4 level with the collect goals (object type, count), 20 moves and the star values.
KQLevelData NormalLevel(const std::vector<std::pair<int, int>>& goals,
                        std::vector<int> stars = {30, 60, 84});
// A 4 x 4 boss level of the hit points and weapon types.
KQLevelData BossLevel(int hitPoints, const std::vector<int>& weapons);

class GoalDisplayStage : public DialogStage {
public:
    using Edit = std::function<void(Json::Value& entry)>;

protected:
    void SetUp() override;
    void TearDown() override;

    // "TargetLayer.ccbi" as shipped, each entry bound to a member named in the edits changed
    // by its edit first; then loaded on the stage.
    KQTargetLayer* loadDisplay(const std::vector<std::pair<std::string, Edit>>& edits = {});
    // A runtime on the level data (null when it cannot be played), made the current level.
    std::shared_ptr<KQLevelRuntime> currentLevel(const KQLevelData& data);
    // Collect goal i of the level has collected that many.
    static void setCollected(const KQLevelRuntime& level, int goal, int collected);
    // The boss of the level has taken that much damage.
    static void addDamage(const KQLevelRuntime& level, int damage);
    // The sounds played by name, in order, of those named.
    std::vector<std::string> playedSounds() const;
    // The running timeline of the node's scene file; "" when none.
    static std::string running(engine::Node* node);

    LEVEL_WORLD_TABLE_ENTRY m_kRow;
};

}  // namespace view_testing
