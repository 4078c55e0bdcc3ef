#pragma once
// A stage for the level result dialogs on their demo files: the game scene of demo scene 1,
// level 1 started with the result the test gives, the world map a recording one, and the
// presentation's random numbers seeded.
//
//   KQLEVEL_RESULT result = wonResult(200, 2, 36);   // percent 25, two stars, 36 fruit
//   startLevel(result);
//   KQLevelSuccessLayer* dialog = showSuccess();      // up to the start of the count-up

#include <memory>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/View/WorldMap/KQLevelFailLayer.h"
#include "Classes/View/WorldMap/KQLevelSuccessLayer.h"
#include "MetaDialogStage.h"
#include "support/Runtime/FakeWorldMapLayer.h"

namespace view_testing {

class LevelResultStage : public MetaDialogStage {
protected:
    // Frames of the success dialog's "Appear", whose end calls "onStat", with a margin.
    static constexpr int kStatFrames = 40;

    void SetUp() override;
    void TearDown() override;

    // A won result of level 1's kind: value points 100, 200, 300 and 400, the total value,
    // stars, score 12345 and the fruit split over the stars 1 to 3 (the rest on star 3).
    static KQLEVEL_RESULT wonResult(int32_t totalValue, int32_t stars, int32_t fruit);
    // The level started with the result; level 1 is the player's newest level, level 9 a boss
    // level.
    std::shared_ptr<KQLevelRuntime> startLevel(const KQLEVEL_RESULT& result, int32_t levelId = 1);
    // The success dialog pushed from its file and run up to the frame that called "onStat".
    KQLevelSuccessLayer* showSuccess();
    // The fail dialog pushed from its file, past its "Appear".
    KQLevelFailLayer* showFail();
    // The text of a label member of the dialog.
    static std::string text(KQCCBDialog* dialog, const std::string& member);
    static bool shown(KQCCBDialog* dialog, const std::string& member);

    testing_support::FakeWorldMapLayer map;
};

}  // namespace view_testing
