// The level's phases played on the views over real levels: the intro's waits, the goal
// preview and the objects' flash after it, hero mode with its points and line specials, the
// outro of a won and a lost level; and the special boards' effects of a recorded step.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Level/TargetGroupNormal.h"
#include "Classes/View/WorldMap/KQLevelTargetLayer.h"
#include "DialogStage.h"
#include "KQAnimationStage.h"
#include "engine/FileUtils.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/RecordingGoalGroups.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

constexpr int kLineZOrder = 100000;
// The game's goal preview lasts 1.5 s; the scripts' own lengths stand in their table.
constexpr float kPreview = 1.5f;

// The shipped goal display with its "Appear" and "BossAppear" lasting a second each.
std::string GoalDisplayFile() {
    std::ifstream in(std::string(KQ_DEMO_ASSET_ROOT) + "/TargetLayer.ccbi");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* timeline : {"Appear", "BossAppear"}) {
        const std::size_t name = text.find(std::string("\"name\": \"") + timeline + "\"");
        const std::size_t duration = text.find("\"duration\": ", name);
        const std::size_t end = text.find_first_of(",}\n", duration);
        EXPECT_NE(name, std::string::npos) << timeline;
        text.replace(duration, end - duration, "\"duration\": 1");
    }
    return text;
}

// The presentation on the views, noting each state as its entry work starts (every entry
// first switches the input), so that a state entered from another's entry comes after it.
class EntryRecorder : public KQAnimationViews {
public:
    void SetCanOperate(bool canOperate) override {
        if (entered.empty() || entered.back() != getState()) {
            entered.push_back(getState());
        }
        KQAnimationViews::SetCanOperate(canOperate);
    }
    std::vector<KQLEVEL_ANIM_STATE> entered;
};

// A step holding the records a test gives it.
class RecordedStep : public KQCellMapStablizeStep {
public:
    const KQOBJECTS_SQUIRT_GUN_MODIFIED& GetSquirtGunModifiedPostFill() const override {
        return guns;
    }
    KQOBJECT_ELECTRODE_RESULT GetElectrodeResult() const override { return bolts; }
    KQOBJECT_CLAMPBOX_RESULT GetClampBoxResult() const override { return boxes; }
    KQOBJECTS_SQUIRT_GUN_MODIFIED guns;
    KQOBJECT_CLAMPBOX_RESULT boxes;
    KQOBJECT_ELECTRODE_RESULT bolts;
};

class KQAnimationPhasesTest : public KQAnimationStage {
protected:
    void SetUp() override {
        KQAnimationStage::SetUp();
        scene = engine::Rc<view_testing::StackScene>(view_testing::StackScene::create());
        stage->addChild(scene.get());
        runtime.currentScene = scene.get();
        if (engine::FileUtils::shared().writablePath().empty()) {
            ASSERT_TRUE(engine::FileUtils::shared().setWritablePath(dir.path().string()));
        }
        const std::string file = engine::FileUtils::shared().writablePath() + "/goals.ccbi";
        std::ofstream(file) << GoalDisplayFile();
        goals = dynamic_cast<KQTargetLayer*>(scene->loadFromFile(file));
        ASSERT_NE(goals, nullptr);
        // The display's groups note what the presentation reports.
        targetGroup = RecordingTargetGroup::make(goals);
        targetGroup->backLayer = goals;
        progressGroup = RecordingProgressGroup::make(goals);
        goals->m_pTargetGroup = targetGroup.get();
        goals->m_pProgressGroup = progressGroup.get();
        animation->Initialize(std::make_shared<KQGameConfig>());
        showBoard(animation, scene.get());
        animation->m_pTargetLayer = goals;
        engine::Director::shared().mainLoop(0);
    }
    void TearDown() override {
        runtime.currentScene = nullptr;
        scene->removeFromParent();
        KQAnimationStage::TearDown();
    }

    // The level started and shown, its presentation not yet entered.
    void startLevel(const KQLevelData& data) {
        initialise(data);
        ASSERT_TRUE(level->StartGame(nullptr));
        ASSERT_TRUE(animation->StartLevel(level));
        // The display built its groups for the level: the recording ones take their place.
        goals->m_pTargetGroup = targetGroup.get();
        goals->m_pProgressGroup = progressGroup.get();
    }
    // Every collect goal of the level is met by pieces of the board.
    void meetTheGoals() {
        const std::shared_ptr<KQCellMap> cells = level->GetCellMap();
        for (int32_t n = 0; n < 64 && !level->IsTargetFinished(); ++n) {
            const std::shared_ptr<KQCell> cell = cells->GetCell(n % 8, n / 8);
            if (cell && cell->GetCellObject()) {
                level->FeedObjectToTarget(cell->GetCellObject());
            }
        }
        ASSERT_TRUE(level->IsTargetFinished());
    }
    // How many preview banners show beside the goal display.
    int shownPreviews() const {
        int shown = 0;
        for (engine::Node* child : goals->parent()->children()) {
            if (dynamic_cast<KQLevelTargetLayer*>(child) && child->isVisible()) {
                ++shown;
            }
        }
        return shown;
    }
    // The line specials over the board, and how many of them show.
    int shownLines(int* all = nullptr) const {
        int shown = 0;
        int count = 0;
        for (engine::Node* child : map->GetBoardNode()->children()) {
            if (child->zOrder() == kLineZOrder) {
                ++count;
                shown += child->isVisible() ? 1 : 0;
            }
        }
        if (all) {
            *all = count;
        }
        return shown;
    }

    TempDir dir;
    engine::Rc<view_testing::StackScene> scene;
    KQTargetLayer* goals = nullptr;
    engine::Rc<RecordingTargetGroup> targetGroup;
    engine::Rc<RecordingProgressGroup> progressGroup;
    std::shared_ptr<EntryRecorder> animation = std::make_shared<EntryRecorder>();
};

// The intro waits for the goal display's timeline (0.1 s more, 0.5 s more for a boss) and at
// least for the board's entrance (0.5 s), which lands at the board's place.
TEST_F(KQAnimationPhasesTest, TheIntroWaitsForTheGoalDisplayAndTheBoardsEntrance) {
    startLevel(PlainLevel(8));
    animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 1.1f);
    EXPECT_NE(map->position(), map->GetPreferredPos());
    EXPECT_FLOAT_EQ(map->rotation(), -120);
    frames(31);
    EXPECT_EQ(map->position(), map->GetPreferredPos());
    EXPECT_NEAR(map->rotation(), 0, 1e-3f);
    EXPECT_TRUE(goals->isVisible());
    frames(36);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_SHOW_TARGET);

    startLevel(BossLevel(8, 30, {1, 2}));
    animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 1.5f);
    // The item cursor of the first start is kept.
    EXPECT_NE(animation->m_pUseItemCursor, nullptr);
}

// The one item cursor is made at the level start over the goal display; the item bar's
// selection shows it and its "Disappear" hides it again.
TEST_F(KQAnimationPhasesTest, TheLevelStartsItemCursorIsTheOneTheItemBarShows) {
    startLevel(PlainLevel(8));
    EXPECT_EQ(animation->m_pUseItemCursor, nullptr);
    animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    engine::Node* cursor = animation->m_pUseItemCursor;
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->parent(), goals->parent());
    EXPECT_EQ(cursor->zOrder(), 9999);
    EXPECT_FALSE(cursor->isVisible());

    animation->ShowItemSelection(true);
    EXPECT_TRUE(cursor->isVisible());
    frames(20);
    animation->ShowItemSelection(false);
    frames(20);
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_EQ(animation->m_pUseItemCursor, cursor);
}

TEST_F(KQAnimationPhasesTest, TheGoalPreviewShowsAndEveryObjectFlashesAfterIt) {
    startLevel(PlainLevel(8));
    animation->EnterState(KQ_ANIM_STATE_SHOW_TARGET);
    EXPECT_EQ(shownPreviews(), 1);
    // The last object, at column 7 and row 7, flashes 14 × 0.02 s after the preview, 0.2 s.
    EXPECT_NEAR(animation->m_fTimer, kPreview + 0.28f + 0.2f, 1e-5f);
}

// Each level start builds the goal display for that level: two more goals, two more sprites.
TEST_F(KQAnimationPhasesTest, StartingALevelBuildsTheGoalDisplayForIt) {
    const auto goalSprites = [this](const KQLevelData& data) {
        initialise(data);
        EXPECT_TRUE(level->StartGame(nullptr));
        EXPECT_TRUE(animation->StartLevel(level));
        const auto* normal = dynamic_cast<const TargetGroupNormal*>(goals->m_pTargetGroup);
        return normal ? normal->GetTargetNum() : -1;
    };
    const int plain = goalSprites(PlainLevel(8));
    ASSERT_GE(plain, 0);
    KQLevelData more = PlainLevel(8);
    more.SyncTargetToLevelData(4, 3, false);
    more.SyncTargetToLevelData(5, 5, false);
    EXPECT_EQ(goalSprites(more), plain + 2);
}

TEST_F(KQAnimationPhasesTest, AClimberLevelAndARefusedLevelFileShowNoPreview) {
    KQLevelData climber = PlainLevel(8);
    climber.m_iGameType = 5;
    startLevel(climber);
    animation->m_fTimer = 0;
    animation->EnterState(KQ_ANIM_STATE_SHOW_TARGET);
    EXPECT_EQ(shownPreviews(), 0);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);
    frames(1);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_NEW_ROUND);

    KQLevelData five = PlainLevel(8);
    for (KQOBJECT_TYPE type = 2; type <= 5; ++type) {
        five.SyncTargetToLevelData(type, 3, false);
    }
    // The goal display refuses such a level on its own (fatally); the preview is checked here.
    animation->m_pTargetLayer = nullptr;
    startLevel(five);
    animation->m_pTargetLayer = goals;
    animation->EnterState(KQ_ANIM_STATE_SHOW_TARGET);
    EXPECT_EQ(shownPreviews(), 0);
    EXPECT_NEAR(animation->m_fTimer, 0.28f + 0.2f, 1e-5f);
}

// Four moves left when the goals are met: four points leave the move counter 0.25 s apart and
// count it down as they arrive, then four line specials show 0.07 s apart; the hero step then
// plays from its impacts.
TEST_F(KQAnimationPhasesTest, HeroModeTurnsFourMovesIntoLineSpecials) {
    startLevel(PlainLevel(8));
    meetTheGoals();
    level->SetLeftMoves(4);
    ASSERT_TRUE(level->IsInHeroMode());
    animation->EnterState(KQ_ANIM_STATE_ENTER_HERO_MODE);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 2);
    frames(121);
    ASSERT_EQ(animation->getState(), KQ_ANIM_STATE_HERO_POINT);
    EXPECT_EQ(animation->entered, (std::vector<KQLEVEL_ANIM_STATE>{KQ_ANIM_STATE_ENTER_HERO_MODE,
                                                                   KQ_ANIM_STATE_PREPARE_INPUT,
                                                                   KQ_ANIM_STATE_HERO_POINT}));
    ASSERT_NE(animation->m_pCurStep, nullptr);
    ASSERT_EQ(animation->m_pCurStep->GetSuperPoints().size(), 4u);
    EXPECT_EQ(animation->m_iCascadeCount, 1);
    // The last point lands at 1.25 s, its object's play ends 0.5 s after 1.15 s; the lines
    // then show at 2.65, 2.72, 2.79 and 2.86 s.
    EXPECT_NEAR(animation->m_fTimer, 1.65f + 1.1f + 3 * 0.07f, 1e-4f);

    const auto& moves = progressGroup->moveChanges;
    // Frames after the points set off, in the frame that already stepped them once.
    const int arrivals[] = {30, 45, 60, 75};
    int frame = 1;
    for (int k = 0; k < 4; ++k) {
        frames(arrivals[k] - 1 - frame);
        EXPECT_EQ(moves.size(), static_cast<size_t>(k)) << k;
        frames(2);
        frame = arrivals[k] + 1;
        ASSERT_EQ(moves.size(), static_cast<size_t>(k + 1)) << k;
        EXPECT_EQ(moves[k].second, 3 - k);
        EXPECT_FLOAT_EQ(moves[k].first, 0);
    }
    int lines = 0;
    EXPECT_EQ(shownLines(&lines), 0);
    EXPECT_EQ(lines, 4);
    const int shows[] = {159, 163, 168, 172};  // 2.65 + k × 0.07 s, in frames
    for (int k = 0; k < 4; ++k) {
        frames(shows[k] - 1 - frame);
        EXPECT_EQ(shownLines(), k) << k;
        frames(2);
        frame = shows[k] + 1;
        EXPECT_EQ(shownLines(), k + 1) << k;
    }
    // 2.96 s: the hero step's impacts.
    frames(178 - frame);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_HERO_POINT);
    frames(1);
    ASSERT_GE(animation->entered.size(), 4u);
    EXPECT_EQ(animation->entered[3], KQ_ANIM_STATE_IMPACT);
}

TEST_F(KQAnimationPhasesTest, NoHeroStepIsFatal) {
    startLevel(PlainLevel(8));
    EXPECT_FATAL(animation->EnterState(KQ_ANIM_STATE_HERO_POINT), "null step");
}

// The outro: a lost level's board leaves after 0.6 s; a won one's after every object's play
// and the completion banner (0.6 s, then its 1 s "Appear"); then the map exit time (0.5 s)
// and 0.3 s.
TEST_F(KQAnimationPhasesTest, TheOutroOfALostAndAWonLevel) {
    startLevel(PlainLevel(8));
    animation->EnterState(KQ_ANIM_STATE_LEVEL_END);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.6f + 0.5f + 0.3f);

    startLevel(PlainLevel(8));
    meetTheGoals();
    level->SetLeftMoves(0);
    ASSERT_TRUE(level->IsGameEnded());
    animation->EnterState(KQ_ANIM_STATE_LEVEL_END);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.6f + 1 + 0.5f + 0.3f);
}

// A gun two cells from its target shoots for (2 + 1) × 0.15 s before its 0.5 s splash.
TEST_F(KQAnimationPhasesTest, ASquirtGunsShotLastsByItsDistance) {
    startLevel(PlainLevel(8));
    auto step = std::make_shared<RecordedStep>();
    step->guns.emplace_back(1, 3, 3, 3, 180, 1 + 8 * 3);
    step->guns.emplace_back(5, 0, 5, 0, 270, 5);
    animation->m_pCurStep = step;
    animation->m_fTimer = 0;
    EXPECT_NEAR(animation->PlaySquirtGunAnimation(), 0.45f + 0.5f, 1e-5f);
    EXPECT_NEAR(animation->m_fTimer, 0.45f + 0.5f, 1e-5f);

    // A gun whose object view is gone is a broken board.
    step->guns.emplace_back(2, 2, 2, 5, 90, 63);
    map->GetCellView(63)->SetObjectView(nullptr);
    EXPECT_FATAL(animation->PlaySquirtGunAnimation(), "Object view is null!");
}

// Each list is read as pairs; a pair of zero length shows no bolt and ends its list.
TEST_F(KQAnimationPhasesTest, LightningBoltsLastTheirLengthsTimelineAndAZeroPairEndsTheList) {
    startLevel(PlainLevel(8));
    auto step = std::make_shared<RecordedStep>();
    step->bolts.m_aRowEnds = {{2, 1}, {2, 1}, {0, 3}, {7, 3}};
    step->bolts.m_aColEnds = {{4, 0}, {4, 3}};
    animation->m_pCurStep = step;
    animation->m_fTimer = 0;
    const size_t before = map->GetBoardNode()->children().size();
    animation->PlayLightningAnimation();
    // The zero pair's holder and the column bolt's; the row of 7 is never reached.
    EXPECT_EQ(map->GetBoardNode()->children().size(), before + 2);
    EXPECT_NEAR(animation->m_fTimer, 0.4f, 1e-5f);  // "Appear_3"

    step->bolts.m_aRowEnds = {{0, 3}, {7, 3}};
    step->bolts.m_aColEnds.clear();
    animation->m_fTimer = 0;
    animation->PlayLightningAnimation();
    EXPECT_NEAR(animation->m_fTimer, 0.6f, 1e-5f);  // "Appear_7"
}

// State changes of kind 1 are left to the angry play and those of kind 0 to the state play.
TEST_F(KQAnimationPhasesTest, StateAndAngryChangesEachPlayOnlyTheirKind) {
    startLevel(PlainLevel(8));
    const auto change = [this](int32_t cell, int32_t kind) {
        const KQCELLINDEX at(cell % 8, cell / 8);
        return KQOBJECT_MODIFIED(
            KQOBJECT_WITH_POS(level->GetCellMap()->GetCell(at.x, at.y)->GetCellObject(), at), kind);
    };
    const KQOBJECTS_STATE_MODIFIED angry = {change(9, 1)};
    const KQOBJECTS_STATE_MODIFIED state = {change(10, 0)};

    animation->m_fTimer = 0;
    animation->ModifyState(0.2f, angry);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);
    animation->ModifyAngry(0.2f, state);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);

    level->GetCellMap()->GetCell(1, 1)->GetCellObject()->SetIsAngry(true);
    LogCapture log;
    animation->ModifyAngry(0.2f, angry);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.7f);
    EXPECT_TRUE(log.contains("Make angry (1,1)"));
    EXPECT_FALSE(map->GetObjectView(9)->GetBonusNode()->isVisible());

    animation->m_fTimer = 0;
    animation->ModifyState(0.2f, state);
    EXPECT_GE(animation->m_fTimer, 0.2f);
}

// An erased clamp bag sends four clamps to the counter 0.1 s apart, the counter showing the
// running total as each lands; the next stash step's clamps fly down from it and reset it.
TEST_F(KQAnimationPhasesTest, ClampsFlyUpToTheCounterAndDownToTheClampBoxes) {
    startLevel(PlainLevel(8));
    const std::shared_ptr<KQObject> bag = level->GetCellMap()->GetCell(3, 4)->GetCellObject();
    KQOBJECTS_ERASED set;
    set.push_back(KQOBJECT_ERASED(bag, KQCELLINDEX(3, 4), false, false));
    animation->m_iClampCount = 2;
    animation->m_fTimer = 0;
    animation->PlayClampsFlyUpAnimation(set);
    EXPECT_EQ(animation->m_iClampCount, 6);
    const float flight = animation->m_fTimer - 0.4f;  // the last clamp waits 0.4 s
    EXPECT_GE(flight, 0.5f - 1e-4f);
    EXPECT_LE(flight, 0.6f + 1e-4f);

    const auto& counts = targetGroup->clampCounts;
    int frame = 0;
    for (int i = 1; i <= 4; ++i) {
        const int landing = static_cast<int>(std::ceil((0.1f * i + flight) * 60));
        frames(landing - 1 - frame);
        EXPECT_EQ(counts.size(), static_cast<size_t>(i - 1)) << i;
        frames(2);
        frame = landing + 1;
        ASSERT_EQ(counts.size(), static_cast<size_t>(i)) << i;
        EXPECT_EQ(counts.back(), 2 + i);
    }

    auto step = std::make_shared<RecordedStep>();
    step->boxes = {{1, 1}, {6, 2}};
    animation->m_pCurStep = step;
    animation->m_fTimer = 0;
    animation->PlayClampsFlyDownAnimation();
    EXPECT_EQ(animation->m_iClampCount, 0);
    EXPECT_EQ(counts.back(), 0);
    // A flight of 0.5 to 0.6 s and the pop's 0.3 s "Appear".
    EXPECT_GE(animation->m_fTimer, 0.8f - 1e-4f);
    EXPECT_LE(animation->m_fTimer, 0.9f + 1e-4f);
}

}  // namespace
}  // namespace testing_support
