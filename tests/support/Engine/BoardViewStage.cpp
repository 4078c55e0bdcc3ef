/*
 * Puts a real board view on the engine's stage and stands recording fakes in for the animation and
 * intro manager behind it. SetUp stages the assets and places both fakes in the runtime, showBoard
 * builds a view on a cell map, and drag sends touches through the shared dispatcher, after which a
 * test reads the recorded calls. BoardRows and FullRows prepare the rows from which such a map is
 * built. TearDown takes the view down before the shared pools.
 */
#include "BoardViewStage.h"

#include <sstream>

#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "engine/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/textures/FrameCache.h"

namespace testing_support {

bool RecordingAnimation::PressObject(int32_t cell) {
    calls.push_back("PressObject " + std::to_string(cell));
    return true;
}

bool RecordingAnimation::ReleaseObject(int32_t cell) {
    calls.push_back("ReleaseObject " + std::to_string(cell));
    return true;
}

int32_t RecordingAnimation::SwitchObject(int32_t a, int32_t b) {
    calls.push_back("SwitchObject " + std::to_string(a) + " " + std::to_string(b));
    // An empty queue answers 1, so a test queues answers only for swaps that should turn out
    // otherwise.
    if (switchAnswers.empty()) {
        return 1;
    }
    const int32_t answer = switchAnswers.front();
    switchAnswers.pop_front();
    return answer;
}

void RecordingAnimation::UseItem(int32_t cell, std::shared_ptr<KQItem> item) {
    calls.push_back("UseItem " + std::to_string(cell) + (item ? " item" : " none"));
}

bool GateIntroManager::SwitchCell(const KQCELLINDEX& first, const KQCELLINDEX& second) {
    // Cells are numbered row by row, eight to a row: x 2, y 3 is 2 + 3 * 8 = 26.
    switched.push_back("SwitchCell " + std::to_string(first.x + first.y * 8) + " " +
                       std::to_string(second.x + second.y * 8));
    return false;
}

std::vector<std::string> BoardRows(const std::vector<std::string>& rows) {
    std::vector<std::string> board;
    for (const std::string& row : rows) {
        std::istringstream tokens(row);
        std::string padded;
        std::string token;
        int count = 0;
        while (tokens >> token) {
            padded += (count++ ? " " : "") + token;
        }
        // Count holds the tokens read, so "1 2 3" gets five dots: "1 2 3 . . . . .". A row with
        // too many tokens is not cut.
        for (; count < KQMapLayer::kBoardSize; ++count) {
            padded += count ? " ." : ".";
        }
        board.push_back(padded);
    }
    // Missing rows are added at the end as empty squares; rows beyond the board's size are
    // dropped.
    board.resize(KQMapLayer::kBoardSize, ". . . . . . . .");
    return board;
}

std::vector<std::string> FullRows(const std::string& row) {
    return std::vector<std::string>(KQMapLayer::kBoardSize, row);
}

void BoardViewStage::SetUp() {
    StageFixture::SetUp();
    ASSERT_TRUE(engine::FileUtils::shared().setAssetRoot(KQ_DEMO_ASSET_ROOT));
    RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
    ASSERT_TRUE(engine::FrameCache::shared().addFrames("cellmap.plist", "cellmap.png"));
    runtime.animation = animation;
    runtime.introManager = intro;
}

void BoardViewStage::TearDown() {
    // A test that showed no board, or whose SetUp stopped at an assertion, has no map.
    if (map) {
        map->ClearMap();
        map->removeFromParent();
    }
    frames(1);
    // The pooled scene graphs, particle templates and shader programs are engine objects:
    // gone before the engine's check.
    KQCCBCache::Finalize();
    KQParticleMan::Clear();
    KQCustomShaderManager::Finalize();
    StageFixture::TearDown();
}

// May be called again within a test: the former view leaves the scene first, so one board at a
// time takes touches.
void BoardViewStage::showBoard(std::shared_ptr<const KQCellMap> cellMap) {
    if (map) {
        map->removeFromParent();
    }
    map = KQMapLayer::create();
    scene()->addChild(map);
    map->CreateMap(std::move(cellMap));
    map->setPosition(map->GetPreferredPos());
    // The animation must follow each new view, or it would keep pointing at the removed one.
    animation->m_pMapLayer = map;
}

engine::Point BoardViewStage::cellOnScreen(int32_t cell) const {
    return map->GetCellCenterInWorld(cell);
}

void BoardViewStage::drag(int32_t cell, engine::Point offset, bool moved) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    // Both points are fixed before the first touch, so a board that reacts to the press cannot
    // shift where the drag ends.
    const engine::Point start = cellOnScreen(cell);
    const engine::Point end = {start.x + offset.x, start.y + offset.y};
    touches.began(1, start);
    if (moved) {
        touches.moved(1, end);
    }
    // The end point carries the offset even when no move was sent.
    touches.ended(1, end);
}

}  // namespace testing_support
