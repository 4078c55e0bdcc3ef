// The board's remaining effects played on the views over real levels: the super boom's blast
// and quake, the bouncing debris of erased pieces, climbers flying into their goals, and the
// stash step's climbers leaving, climbing and arriving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQParticleBounce.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "KQAnimationStage.h"
#include "engine/Rc.h"
#include "engine/Scheduler.h"
#include "engine/actions/Delay.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "support/Engine/RecordingGoalGroups.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace testing_support {
namespace {

constexpr int kBlastZOrder = 10000;

// A step holding the records a test gives it.
class EffectsStep : public KQCellMapStablizeStep {
public:
    const KQOBJECTS_ERASED_LIST& GetErasedObjects() const override { return sets; }
    KQOBJECT_CLIMBER_RESULT GetClimberResult() const override { return climbers; }
    KQOBJECTS_ERASED_LIST sets;
    KQOBJECT_CLIMBER_RESULT climbers;
};

// The presentation on the views, counting the stash steps that moved climbers.
class ClimberCounter : public KQAnimationViews {
public:
    void PlayClimberAnimation() override {
        if (m_pCurStep) {
            const KQOBJECT_CLIMBER_RESULT result = m_pCurStep->GetClimberResult();
            climbs += result.m_aClimbChains.empty() ? 0 : 1;
            arrivals += result.m_kNewClimbers.empty() ? 0 : 1;
        }
        KQAnimationViews::PlayClimberAnimation();
    }
    int climbs = 0;
    int arrivals = 0;
};

// How many sounds were asked for since the log was cleared (no sound is loaded on this
// stage: each is logged).
int SoundsPlayed(const LogCapture& log) {
    int count = 0;
    for (const auto& line : log.lines()) {
        count += line.text.find("Sound not preloaded") != std::string::npos;
    }
    return count;
}

// The puzzle's next draw after seeding with 7, as a fresh generator gives it.
long FirstDrawOfSeven() {
    KQRandomSeed(7);
    return KQRandomNext();
}

std::vector<engine::ParticleSystem*> ParticlesAt(engine::Node* layer, int z) {
    std::vector<engine::ParticleSystem*> found;
    for (engine::Node* child : layer->children()) {
        auto* system = dynamic_cast<engine::ParticleSystem*>(child);
        if (system && (z < 0 || child->zOrder() == z)) {
            found.push_back(system);
        }
    }
    return found;
}

std::vector<KQParticleBounce*> Debris(engine::Node* layer) {
    std::vector<KQParticleBounce*> found;
    for (engine::Node* child : layer->children()) {
        if (auto* debris = dynamic_cast<KQParticleBounce*>(child)) {
            found.push_back(debris);
        }
    }
    return found;
}

// A level on a board view on the stage, with a goal display whose recording goal group keeps
// what arrives, its back layer at (0, 400) of the stage.
class KQAnimationEffectsTest : public KQAnimationStage {
protected:
    void SetUp() override {
        KQAnimationStage::SetUp();
        showBoard(animation);
        display = engine::Rc<KQTargetLayer>(KQTargetLayer::create());
        goals = RecordingTargetGroup::make(display.get());
        back = engine::Node::create();
        back->setPosition({0, 400});
        stage->addChild(back);
        goals->backLayer = back;
        goals->targetPos = {50, 20};
        goals->scaleOnObject = {0.5f, 0.5f};
        display->m_pTargetGroup = goals.get();
        KQAnimationViews::ResetCollectFlightsForTests();
    }
    void TearDown() override {
        animation->m_pTargetLayer = nullptr;
        back->removeFromParent();
        KQAnimationStage::TearDown();
    }

    void startLevel(const KQLevelData& data) {
        initialise(data);
        ASSERT_TRUE(level->StartGame(nullptr));
        ASSERT_TRUE(animation->StartLevel(level));
        // The level's own display is not on the stage: the recording one stands in.
        animation->m_pTargetLayer = display.get();
        engine::Director::shared().mainLoop(0);
    }
    std::shared_ptr<KQCell> cell(int32_t x, int32_t y) const {
        return level->GetCellMap()->GetCell(x, y);
    }
    engine::Rc<KQTargetLayer> display;
    engine::Rc<RecordingTargetGroup> goals;
    engine::Node* back = nullptr;
    std::shared_ptr<ClimberCounter> animation = std::make_shared<ClimberCounter>();
};

// A super boom's set blasts at its shape's centre after the sets before it (half their
// countdown), with its sound, and quakes the board for 0.5 s about its place; the board does
// not wait for the quake.
TEST_F(KQAnimationEffectsTest, ASuperBoomBlastsAtItsShapeCentreAndQuakesTheBoard) {
    startLevel(PlainLevel(8));
    KQOBJECTS_ERASED blast;
    blast.m_iCombineType = 5;
    blast.m_shape.m_kCenter = KQCELLINDEX(3, 4);
    auto step = std::make_shared<EffectsStep>();
    step->sets = {blast};
    animation->m_pCurStep = step;
    LogCapture log;
    const engine::Point place = map->position();
    const long firstDraw = FirstDrawOfSeven();
    KQRandomSeed(7);
    animation->ShowImpact();
    // The quake's jitter leaves the puzzle's draws alone.
    EXPECT_EQ(KQRandomNext(), firstDraw);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);
    log.clear();
    actionFrames(1);
    EXPECT_EQ(SoundsPlayed(log), 1);  // "boom"
    const std::vector<engine::ParticleSystem*> booms =
        ParticlesAt(map->GetBoardNode(), kBlastZOrder);
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->position(), map->GetCellCenter(3 + 8 * 4));
    // The quake stays within its amplitude and ends where the board stands.
    float across = 0;
    float up = 0;
    for (int frame = 0; frame < 28; ++frame) {
        actionFrames(1);
        across = std::max(across, std::abs(map->position().x - place.x));
        up = std::max(up, std::abs(map->position().y - place.y));
    }
    EXPECT_GT(up, 1);
    EXPECT_LE(up, 10 + 1e-3f);
    EXPECT_LE(across, 1 + 1e-3f);
    actionFrames(3);
    EXPECT_EQ(map->position(), place);
    // The blast's particle has burnt out.
    actionFrames(60);
    EXPECT_TRUE(ParticlesAt(map->GetBoardNode(), kBlastZOrder).empty());

    // After a row impact whose score effects end at 1.15 s, the blast waits 0.575 s.
    KQOBJECTS_ERASED column;
    column.push_back(KQOBJECT_ERASED(map->GetObjectView(5 + 8 * 5)->GetObject(), KQCELLINDEX(5, 5),
                                     false, false));
    column.m_kImpact.InitAsByCol(KQCELLINDEX(5, 5), {{5, 0}, {5, 7}});
    step->sets = {column, blast};
    animation->ShowImpact();
    EXPECT_FLOAT_EQ(animation->m_fTimer, 1.15f);
    log.clear();
    actionFrames(34);
    const int before = SoundsPlayed(log);
    EXPECT_TRUE(ParticlesAt(map->GetBoardNode(), kBlastZOrder).empty());
    actionFrames(2);
    EXPECT_EQ(ParticlesAt(map->GetBoardNode(), kBlastZOrder).size(), 1u);
    EXPECT_EQ(SoundsPlayed(log), before + 1);  // "boom"
}

// An erased piece's burst knows its colour, place and the debris template's alpha; its script
// drops debris on the running scene where the piece stood, heard at its first bounce only.
TEST_F(KQAnimationEffectsTest, AnErasedPieceDropsBouncingDebrisHeardOnce) {
    startLevel(PlainLevel(8));
    const auto* bouncing =
        dynamic_cast<KQParticleBounce*>(KQParticleMan::FindParticle("gfx/xingxingxiaochu.ccbi"));
    ASSERT_NE(bouncing, nullptr);
    const int32_t at = 2 + 8 * 5;
    const std::shared_ptr<KQObjectView> view = map->GetObjectView(at);
    const KQColor3B colour = kq_GetViewConfig().GetObjectColor(view->GetObject()->GetType());
    KQAnimActionHelper sequence;
    LogCapture log;
    EXPECT_FALSE(animation->EraseObject(view, view->GetObject(), at, sequence, 0, false, true));
    const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
    EXPECT_FLOAT_EQ(data->GetVar("dp_is_bounce"), 1);
    EXPECT_FLOAT_EQ(data->GetVar("dpa0"), colour.r / 255.0f);
    EXPECT_FLOAT_EQ(data->GetVar("dpa1"), colour.g / 255.0f);
    EXPECT_FLOAT_EQ(data->GetVar("dpa2"), colour.b / 255.0f);
    EXPECT_FLOAT_EQ(data->GetVar("dpa3"), bouncing->startColor().a);
    EXPECT_FLOAT_EQ(data->GetVar("dp_posx"), map->GetCellCenter(at).x);
    EXPECT_EQ(data->GetNode("disappear_particle_parent"), map->GetBoardNode());

    actionFrames(1);
    const std::vector<KQParticleBounce*> debris = Debris(stage);
    ASSERT_EQ(debris.size(), 1u);
    const engine::Point world = map->GetBoardNode()->toWorld(map->GetCellCenter(at));
    EXPECT_NEAR(debris[0]->position().x, world.x, 1e-3);
    EXPECT_NEAR(debris[0]->position().y, world.y, 1e-3);
    EXPECT_FLOAT_EQ(debris[0]->scaleX(), 0.5f);
    EXPECT_EQ(debris[0]->m_kBounceSignal.num_slots(), 1u);
    log.clear();
    const long firstDraw = FirstDrawOfSeven();
    KQRandomSeed(7);
    for (int i = 0; i < 180 && debris[0]->m_kBounceSignal.num_slots() > 0; ++i) {
        actionFrames(1);
    }
    // Nor do the bounces.
    EXPECT_EQ(KQRandomNext(), firstDraw);
    EXPECT_EQ(debris[0]->m_kBounceSignal.num_slots(), 0u);
    actionFrames(30);
    EXPECT_EQ(SoundsPlayed(log), 1);  // "debris_falling"

    // The callback alone: debris at the board point it is given.
    animation->CallbackBounceParticle({{"bounce_startx", 64}, {"bounce_starty", 960}});
    const std::vector<KQParticleBounce*> more = Debris(stage);
    ASSERT_EQ(more.size(), debris.size() + 1);
    const engine::Point given = map->GetBoardNode()->toWorld({64, 960});
    EXPECT_NEAR(more.back()->position().x, given.x, 1e-3);
    EXPECT_NEAR(more.back()->position().y, given.y, 1e-3);
}

// A climber of a plain goal and of a climber goal flies to the plain one and sends a copy of
// itself to the climber one after the delay, each counting the given count and its own; with
// one goal only that one takes it; with none it stays on the board.
TEST_F(KQAnimationEffectsTest, AClimberFliesIntoEachGoalItCountsFor) {
    startLevel(PlainLevel(8));
    const int32_t at = 4 + 8 * 2;
    const std::shared_ptr<KQObjectView> view = map->GetObjectView(at);
    const std::shared_ptr<KQObject> object = view->GetObject();
    const int own = object->GetCountOnTarget();
    goals->targetIndex = 0;
    goals->climberTargetIndex = 1;
    const size_t onBoard = map->GetBoardNode()->children().size();
    KQAnimActionHelper sequence;
    EXPECT_TRUE(animation->EraseClimber(view, object, at, sequence, 2, 0.3f));
    EXPECT_EQ(view->GetRoot()->parent(), back);
    EXPECT_FLOAT_EQ(sequence.GetData()->GetVar("target"), 0);
    EXPECT_FLOAT_EQ(sequence.GetData()->GetVar("dp_is_bounce"), 1);
    // The copy was made on the board and left it for the goal display.
    EXPECT_EQ(map->GetBoardNode()->children().size(), onBoard - 1);
    ASSERT_EQ(back->children().size(), 2u);
    actionFrames(26);
    EXPECT_EQ(goals->hits, (std::vector<std::pair<int, int>>{{0, 2 + own}}));
    actionFrames(18);
    EXPECT_EQ(goals->hits, (std::vector<std::pair<int, int>>{{0, 2 + own}, {1, 2 + own}}));

    goals->hits.clear();
    goals->targetIndex = -1;
    const std::shared_ptr<KQObjectView> second = map->GetObjectView(at + 1);
    KQAnimActionHelper alone;
    EXPECT_TRUE(animation->EraseClimber(second, second->GetObject(), at + 1, alone, 0, 0.3f));
    EXPECT_FLOAT_EQ(alone.GetData()->GetVar("target"), 1);
    actionFrames(60);
    EXPECT_EQ(goals->hits,
              (std::vector<std::pair<int, int>>{{1, second->GetObject()->GetCountOnTarget()}}));

    goals->climberTargetIndex = -1;
    const std::shared_ptr<KQObjectView> third = map->GetObjectView(at + 2);
    KQAnimActionHelper none;
    EXPECT_FALSE(animation->EraseClimber(third, third->GetObject(), at + 2, none, 0, 0.3f));
    EXPECT_EQ(third->GetRoot()->parent(), map->GetBoardNode());

    goals->targetIndex = 0;
    KQAnimActionHelper broken;
    EXPECT_FATAL(animation->DoEraseClimber(nullptr, at, 0, broken, 1), "null object");
}

// The stash step's climbers after what played before them (0.25 s here): one leaves the board
// for the goal display and is gone once it climbed out; a chain climbs one cell, its climber
// up and the piece above it down; a new climber comes up from below the board in place of
// the piece there. Afterwards every cell view holds the model's object, and the countdown
// waits at least 0.4 s for a climb and 0.6 s for a new climber.
TEST_F(KQAnimationEffectsTest, TheStashStepsClimbersLeaveClimbAndArrive) {
    startLevel(PlainLevel(8));
    auto step = std::make_shared<EffectsStep>();
    // Leaving through the top of column 2.
    const std::shared_ptr<KQObject> leaving = cell(2, 0)->GetCellObject();
    leaving->SetIsClimber(true);
    step->climbers.m_kClimbersOut[KQCELLINDEX(2, -1)] = leaving;
    cell(2, 0)->SetCellObject(nullptr);
    // The climber at (5, 3) takes the square above it, whose piece drops to (5, 3).
    const std::shared_ptr<KQObject> climber = cell(5, 3)->GetCellObject();
    const std::shared_ptr<KQObject> piece = cell(5, 2)->GetCellObject();
    climber->SetIsClimber(true);
    step->climbers.m_aClimbChains = {
        {KQOBJECT_CYCLE_MOVE(climber, false), KQOBJECT_CYCLE_MOVE(piece, false)}};
    cell(5, 2)->SetCellObject(climber);
    cell(5, 3)->SetCellObject(piece);
    // A new climber at (6, 7), from the generator's square below it.
    const std::shared_ptr<KQObject> arriving = level->CreateObject(1);
    arriving->SetIsClimber(true);
    step->climbers.m_kNewClimbers[KQCELLINDEX(6, 8)] = arriving;
    const std::shared_ptr<KQObjectView> replaced = map->GetObjectView(6 + 8 * 7);
    cell(6, 7)->SetCellObject(arriving);

    const std::shared_ptr<KQObjectView> leavingView = map->GetObjectView(2);
    const std::shared_ptr<KQObjectView> climberView = map->GetObjectView(5 + 8 * 3);
    animation->m_pCurStep = step;
    animation->m_fTimer = 0.25f;
    animation->PlayClimberAnimation();
    EXPECT_NEAR(animation->m_fTimer, 0.65f, 1e-5f);  // the climb out: 0.25 + 0.4 s
    expectViewsMatchTheModel(*map, "after the climbers");
    EXPECT_EQ(leavingView->GetRoot()->parent(), back);
    EXPECT_FALSE(leavingView->GetBonusNode()->isVisible());
    EXPECT_FLOAT_EQ(leavingView->GetRoot()->scaleX(), 0.5f * CELL_OBJECT_SCALE);
    const std::shared_ptr<KQObjectView> arrivingView = map->GetObjectView(6 + 8 * 7);
    EXPECT_EQ(arrivingView->GetRoot()->position(), map->GetCellCenter(6 + 8 * 8));

    // Nothing moves before the wait; all stand at their places 0.4 s later.
    actionFrames(14);
    EXPECT_EQ(climberView->GetRoot()->position(), map->GetCellCenter(5 + 8 * 3));
    actionFrames(26);
    EXPECT_EQ(climberView->GetRoot()->position(), map->GetCellCenter(5 + 8 * 2));
    EXPECT_EQ(climberView->GetRoot()->zOrder(), KQMapLayer::GetZOrderAtRow(2));
    EXPECT_EQ(map->GetObjectView(5 + 8 * 3)->GetRoot()->position(), map->GetCellCenter(5 + 8 * 3));
    EXPECT_EQ(arrivingView->GetRoot()->position(), map->GetCellCenter(6 + 8 * 7));
    EXPECT_EQ(leavingView->GetRoot()->parent(), nullptr);
    EXPECT_EQ(replaced->GetRoot()->parent(), nullptr);

    // Without a wait before them, a climb alone waits 0.4 s and a new climber alone 0.6 s.
    const auto only = [this](KQOBJECT_CLIMBER_RESULT result) {
        auto alone = std::make_shared<EffectsStep>();
        alone->climbers = std::move(result);
        animation->m_pCurStep = alone;
        animation->m_fTimer = 0;
        animation->PlayClimberAnimation();
        return animation->m_fTimer;
    };
    KQOBJECT_CLIMBER_RESULT climb;
    climb.m_aClimbChains = {{KQOBJECT_CYCLE_MOVE(piece, false)}};
    EXPECT_FLOAT_EQ(only(climb), 0.4f);
    KQOBJECT_CLIMBER_RESULT fresh;
    fresh.m_kNewClimbers[KQCELLINDEX(6, 8)] = arriving;
    EXPECT_FLOAT_EQ(only(fresh), 0.6f);

    // A chain whose source has no object view is a broken board.
    map->GetCellView(1 + 8 * 1)->SetObjectView(nullptr);
    KQOBJECT_CLIMBER_RESULT broken;
    broken.m_aClimbChains = {{KQOBJECT_CYCLE_MOVE(cell(1, 2)->GetCellObject(), KQCELLINDEX(1, 1),
                                                  KQCELLINDEX(1, 2), false)}};
    EXPECT_FATAL(only(broken), "Object view is null!");
}

// Seeded moves on the demo climber level: climbers climb and new ones come up, and after
// each settled move every cell view holds exactly the model's object.
TEST_F(KQAnimationEffectsTest, OnTheDemoClimberLevelTheViewsFollowEveryClimb) {
    QorNativeFile file;
    ASSERT_TRUE(file.Open(KQ_DEMO_LEVEL_FILES "/level_024.bin", "rb"));
    KQLevelData data;
    ASSERT_TRUE(data.Load(&file));
    data.m_iInitMoveCount = 200;
    startLevel(data);
    // The level's phases play without a goal display; a climber leaving goes unseen.
    animation->m_pTargetLayer = nullptr;
    animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
    const auto settled = [this] {
        for (int frame = 0; frame < 3000; ++frame) {
            frames(1);
            const KQLEVEL_ANIM_STATE state = animation->getState();
            if (state == KQ_ANIM_STATE_WAIT_INPUT || state == KQ_ANIM_STATE_CLIMBER_OUT ||
                state == KQ_ANIM_STATE_LEVEL_END) {
                return state == KQ_ANIM_STATE_WAIT_INPUT;
            }
        }
        ADD_FAILURE() << "the move does not end; state " << animation->getState();
        return false;
    };
    int moves = 0;
    while (moves < 40 && settled()) {
        expectViewsMatchTheModel(*map, "move " + std::to_string(moves));
        if (HasFailure()) {
            return;
        }
        const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
        ASSERT_NE(move.m_pObject, nullptr);
        const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
        ASSERT_EQ(animation->SwitchObject(from.x + 8 * from.y,
                                          move.m_kDestIndex.x + 8 * move.m_kDestIndex.y),
                  0);
        ++moves;
    }
    EXPECT_GE(moves, 5);
    EXPECT_GT(animation->climbs, 0);
    EXPECT_GT(animation->arrivals, 0);
}

// An erased ice piece is heard when its sequence reaches it and shatters 0.5 s later over the
// board, whether it flies into a goal or not; a wolf is heard and leaves no shards; a plain
// piece neither.
TEST_F(KQAnimationEffectsTest, AnErasedIceIsHeardAtItsDelayAndShattersHalfASecondLater) {
    startLevel(PlainLevel(8));
    struct Case {
        KQOBJECT_TYPE type;
        int goal;
        bool heard;
        bool shards;
    };
    for (const Case c :
         {Case{KQOBJECT_TYPE_ICE, -1, true, true}, Case{KQOBJECT_TYPE_ICE, 0, true, true},
          Case{KQOBJECT_TYPE_WOLF, -1, true, false}, Case{KQOBJECT_TYPE_SUN, -1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " goal " << c.goal);
        goals->targetIndex = c.goal;
        const int32_t at = 3 + 8 * 3;
        const std::shared_ptr<KQObject> object = KQObject::CreateObject(c.type);
        const std::shared_ptr<KQObjectView> view = map->AddObjectView(at, object);
        ASSERT_NE(view, nullptr);
        const size_t before = ParticlesAt(map->GetBoardNode(), kBlastZOrder).size();
        KQAnimActionHelper sequence;
        sequence.AddEngineAction(engine::Delay::create(0.2f));
        LogCapture log;
        EXPECT_EQ(animation->EraseObject(view, object, at, sequence, 0, false, true), c.goal >= 0);
        actionFrames(11);
        EXPECT_EQ(SoundsPlayed(log), 0);
        actionFrames(2);
        EXPECT_EQ(SoundsPlayed(log), c.heard ? 1 : 0);
        actionFrames(28);  // 0.68 s
        EXPECT_EQ(ParticlesAt(map->GetBoardNode(), kBlastZOrder).size(), before);
        actionFrames(2);
        const std::vector<engine::ParticleSystem*> after =
            ParticlesAt(map->GetBoardNode(), kBlastZOrder);
        ASSERT_EQ(after.size(), before + (c.shards ? 1 : 0));
        if (c.shards) {
            EXPECT_EQ(after.back()->position(), map->GetCellCenter(at));
        }
        actionFrames(90);
    }
}

// An erased piece on soil erases the soil after the piece's delay and, with a soil goal,
// sends the soil's trail from the cell to that goal for the delay and its flight; without a
// goal the soil goes all the same.
TEST_F(KQAnimationEffectsTest, APieceErasedOnSoilTakesTheSoilAfterItsDelay) {
    startLevel(PlainLevel(8));
    for (const int goal : {0, -1}) {
        SCOPED_TRACE(goal);
        goals->targetIndex = goal;
        const int32_t at = (goal < 0 ? 5 : 2) + 8 * 4;
        const std::shared_ptr<KQCellView> cellView = map->GetCellView(at);
        cellView->SetGrassNode(KQCELL_TYPE_SOIL);
        const engine::Rc<engine::Node> overlay(cellView->GetGrassNode());
        ASSERT_NE(overlay.get(), nullptr);
        map->GetBoardNode()->addChild(overlay.get());
        const std::shared_ptr<KQObjectView> view = map->GetObjectView(at);
        const size_t onGoals = back->children().size();
        KQAnimActionHelper sequence;
        sequence.AddEngineAction(engine::Delay::create(0.3f));
        EXPECT_EQ(animation->EraseObject(view, view->GetObject(), at, sequence, 0, true, true),
                  goal >= 0);
        EXPECT_EQ(cellView->GetGrassNode(), nullptr);
        if (goal >= 0) {
            // The piece and the soil's hidden carrier joined the goal display.
            ASSERT_EQ(back->children().size(), onGoals + 2);
            engine::Node* carrier = back->children().back();
            EXPECT_FALSE(carrier->isVisible());
            EXPECT_EQ(carrier->zOrder(), 1000);
            ASSERT_EQ(carrier->children().size(), 1u);
            auto* trail = dynamic_cast<engine::ParticleSystem*>(carrier->children()[0]);
            ASSERT_NE(trail, nullptr);
            const engine::Point start = goals->ConvertFromMapSpace(map->GetCellCenter(at));
            const engine::Point path = goals->targetPos - start;
            const float flight =
                std::max(0.2f, std::hypot(path.x, path.y) * 0.0009f / (0.5f * CELL_OBJECT_SCALE));
            EXPECT_NEAR(trail->duration(), 0.3f + flight + 0.01f, 1e-4);
        } else {
            EXPECT_EQ(back->children().size(), onGoals);
        }
        actionFrames(17);
        const char* appearing = GetRunningCCBAnimation(overlay.get());
        EXPECT_STRNE(appearing ? appearing : "", "disappear");
        actionFrames(2);
        EXPECT_STREQ(GetRunningCCBAnimation(overlay.get()), "disappear");
        actionFrames(90);
    }
}

// A cascade is heard from the second of a move on ("cont_erase1"), a set of kind 7 not
// counting as one; each erased set plays an erase sound at once except a lone wolf or flower.
TEST_F(KQAnimationEffectsTest, CascadesAndErasedSetsAreHeardButALoneWolfOrFlowerIsSilent) {
    startLevel(PlainLevel(8));
    const int32_t at = 1 + 8 * 6;
    const auto eraseOne = [&](KQOBJECT_TYPE type, int combine) {
        const std::shared_ptr<KQObject> object = KQObject::CreateObject(type);
        map->GetCellView(at)->SetObjectView(map->AddObjectView(at, object));
        KQOBJECTS_ERASED set;
        set.m_iCombineType = combine;
        set.push_back(KQOBJECT_ERASED(object, KQCELLINDEX(1, 6), false, false));
        auto step = std::make_shared<EffectsStep>();
        step->sets = {set};
        animation->m_pCurStep = step;
    };
    animation->m_iCascadeCount = 0;
    LogCapture log;
    eraseOne(KQOBJECT_TYPE_SUN, 7);
    animation->ShowImpact();
    EXPECT_EQ(SoundsPlayed(log), 0);
    EXPECT_EQ(animation->m_iCascadeCount, 0);
    eraseOne(KQOBJECT_TYPE_SUN, 0);
    animation->ShowImpact();
    EXPECT_EQ(SoundsPlayed(log), 0);
    animation->ShowImpact();
    EXPECT_EQ(SoundsPlayed(log), 1);  // "cont_erase1"
    EXPECT_EQ(animation->m_iCascadeCount, 2);

    for (const auto& [type, heard] :
         {std::pair{KQOBJECT_TYPE_SUN, 1}, std::pair{KQOBJECT_TYPE_WOLF, 0},
          std::pair{KQOBJECT_TYPE_FLOWER, 0}}) {
        SCOPED_TRACE(type);
        eraseOne(type, 0);
        log.clear();
        animation->DisapperObjects();
        EXPECT_EQ(SoundsPlayed(log), heard);
        actionFrames(60);
    }
}

// A merge gathers its pieces into the merge cell, whose cell view takes the new object's view;
// a gathered piece on soil takes the soil at once. A merge without a new object or with a
// piece without object is fatal.
TEST_F(KQAnimationEffectsTest, AMergeGathersItsPiecesTakesTheirSoilAndShowsTheNewObject) {
    startLevel(PlainLevel(8));
    const int32_t from = 2 + 8 * 2;
    const int32_t into = 3 + 8 * 2;
    const std::shared_ptr<KQCellView> soil = map->GetCellView(from);
    soil->SetGrassNode(KQCELL_TYPE_SOIL);
    const engine::Rc<engine::Node> overlay(soil->GetGrassNode());
    map->GetBoardNode()->addChild(overlay.get());
    KQOBJECTS_ERASED set;
    set.m_iCombineType = 2;
    for (const int32_t cell : {from, into}) {
        set.push_back(KQOBJECT_ERASED(map->GetObjectView(cell)->GetObject(),
                                      KQCELLINDEX(cell % 8, cell / 8), false, false));
    }
    set[0].m_bIsSoilErased = true;
    const std::shared_ptr<KQObjectView> gathered = map->GetObjectView(from);
    const std::shared_ptr<KQObject> made = KQObject::CreateObject(KQOBJECT_TYPE_SUN);
    set.m_kGenerated = KQOBJECT_GENERATED(made, KQCELLINDEX(3, 2));
    animation->DisappearMerge(set);
    EXPECT_EQ(map->GetObjectView(from), nullptr);
    ASSERT_NE(map->GetObjectView(into), nullptr);
    EXPECT_EQ(map->GetObjectView(into)->GetObject(), made);
    EXPECT_EQ(gathered->GetRoot()->zOrder(), 200);
    EXPECT_EQ(soil->GetGrassNode(), nullptr);
    actionFrames(1);
    EXPECT_STREQ(GetRunningCCBAnimation(overlay.get()), "disappear");
    actionFrames(90);

    KQOBJECTS_ERASED unmade = set;
    unmade.m_kGenerated = KQOBJECT_GENERATED();
    EXPECT_FATAL(animation->DisappearMerge(unmade), "new object is null!");
    KQOBJECTS_ERASED empty = set;
    empty[0].m_pObject = nullptr;
    EXPECT_FATAL(animation->DisappearMerge(empty), "object is null!");
}

// A new object's view takes its cell at once and shows when its kind says: a delayed
// appearance after the delay and the configured wait, a jump onto ice 0.1 s before the phase
// before it ends (at once after an empty phase, never earlier).
TEST_F(KQAnimationEffectsTest, ANewObjectShowsWhenItsKindOfAppearanceSays) {
    startLevel(PlainLevel(8));
    KQVersionConfig::Config().m_fAppearDelay = 0.3f;
    struct Case {
        int kind;
        float entry;  // the countdown before the new objects
        float delay;
        int hiddenFrames;
    };
    for (const Case c : {Case{2, 0, 0.2f, 30}, Case{6, 0.5f, 0, 24}, Case{6, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " entry " << c.entry);
        const int32_t at = 4 + 8 * 1;
        KQOBJECT_NEW_GENERATED generated;
        generated.m_iGenerateType = c.kind;
        const std::shared_ptr<KQObject> made = KQObject::CreateObject(KQOBJECT_TYPE_SUN);
        generated.m_aNewObjects = {KQOBJECT_WITH_POS(made, KQCELLINDEX(4, 1))};
        generated.m_kSource = KQOBJECT_WITH_POS(nullptr, KQCELLINDEX(4, 1));
        animation->m_fTimer = c.entry;
        animation->NewGenObjects(c.delay, {generated});
        const std::shared_ptr<KQObjectView> view = map->GetObjectView(at);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetObject(), made);
        if (c.hiddenFrames > 0) {
            EXPECT_FALSE(view->GetRoot()->isVisible());
            actionFrames(c.hiddenFrames - 1);
            EXPECT_FALSE(view->GetRoot()->isVisible());
        }
        actionFrames(2);
        EXPECT_TRUE(view->GetRoot()->isVisible());
        actionFrames(90);
    }
}

}  // namespace
}  // namespace testing_support
