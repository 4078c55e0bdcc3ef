#pragma once
// The board view on the engine's stage over the staged demo assets (its sprite sheet, object
// scene files and sparkles), with the fake runtime in place holding a presentation that
// records the board view's requests and answers swaps as told.
//
//   TestBoard board = BuildBoard(FullRows("1 2 3 4 1 2 3 4"));
//   showBoard(board.map);
//   drag(8 * 3 + 2, {5.7f, 0});
//   EXPECT_EQ(animation->calls, (Calls{"PressObject 26", "SwitchObject 26 27"}));

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "engine/math/Geometry.h"
#include "support/Engine/StageFixture.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace testing_support {

class RecordingAnimation : public KQAnimation {
public:
    bool PressObject(int32_t cell) override;
    bool ReleaseObject(int32_t cell) override;
    // Answers the next of switchAnswers (1 once they run out).
    int32_t SwitchObject(int32_t a, int32_t b) override;
    void UseItem(int32_t cell, std::shared_ptr<KQItem> item) override;

    std::vector<std::string> calls;
    std::deque<int32_t> switchAnswers;
};

// The tutorial's gates on the board: swaps and item taps allowed as set; the swaps made.
class GateIntroManager : public KQIntroManager {
public:
    bool Init(std::shared_ptr<KQIntroductionTable>, std::shared_ptr<KQUserData>) override {
        return true;
    }
    bool IsIntroShowed() const override { return false; }
    void CancelIntroduction() override {}
    bool HasEnterWorldMap() const override { return false; }
    bool PressButton(const std::string&) override { return false; }
    bool OnDialogShow(const std::string&) override { return false; }
    bool CanPopupDialog() const override { return true; }
    bool CanSwitchCell(const KQCELLINDEX&, const KQCELLINDEX&) const override {
        return switchAllowed;
    }
    bool CanTapItem(const KQCELLINDEX&) const override { return tapAllowed; }
    // "SwitchCell <a> <b>" (cell numbers) in switched.
    bool SwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) override;
    bool OnStepChanged(int) override { return false; }
    bool TapItem(const KQCELLINDEX&) override { return false; }
    bool Tap() override { return false; }

    bool switchAllowed = true;
    bool tapAllowed = true;
    std::vector<std::string> switched;
};

// Eight rows of eight of the board builder's tokens: the rows given, filled up with squares
// of type 0.
std::vector<std::string> BoardRows(const std::vector<std::string>& rows);
// Eight rows alike.
std::vector<std::string> FullRows(const std::string& row);

class BoardViewStage : public StageFixture {
protected:
    using Calls = std::vector<std::string>;

    void SetUp() override;
    void TearDown() override;

    // A new board view on the scene at its preferred place, built on the map.
    void showBoard(std::shared_ptr<const KQCellMap> map);
    // The screen point of the centre of a cell.
    engine::Point cellOnScreen(int32_t cell) const;
    // A touch (id 1) that begins on the cell, moves by the offset in screen points and ends
    // there; moved false ends it without the move.
    void drag(int32_t cell, engine::Point offset, bool moved = true);

    FakeGameRuntimeScope runtimeScope;
    FakeGameRuntime& runtime = *runtimeScope.runtime;
    std::shared_ptr<RecordingAnimation> animation = std::make_shared<RecordingAnimation>();
    std::shared_ptr<GateIntroManager> intro = std::make_shared<GateIntroManager>();
    KQMapLayer* map = nullptr;
};

}  // namespace testing_support
