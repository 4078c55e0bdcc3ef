#include "Classes/View/Level/KQAnimationViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectNormal.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "KQAnimationStage.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/actions/Delay.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/textures/FrameCache.h"
#include "support/Engine/RecordingGoalGroups.h"
#include "support/Fatal.h"

namespace testing_support {
namespace {

// A level shown on a board view on the stage, played by the presentation on the views.
class KQAnimationViewsTest : public KQAnimationStage {
protected:
    void SetUp() override {
        KQAnimationStage::SetUp();
        showBoard(animation);
    }

    void startLevel(const KQLevelData& data) {
        initialise(data);
        ASSERT_TRUE(level->StartGame(nullptr));
        ASSERT_TRUE(animation->StartLevel(level));
        animation->EnterState(KQ_ANIM_STATE_LEVEL_START);
        untilWaiting();
    }
    void untilWaiting() {
        for (int frame = 0; frame < 3000; ++frame) {
            frames(1);
            if (animation->getState() == KQ_ANIM_STATE_WAIT_INPUT) {
                return;
            }
        }
        FAIL() << "the move does not end; state " << animation->getState();
    }
    void expectViewsMatchTheModel(int move) {
        KQAnimationStage::expectViewsMatchTheModel(*map, "move " + std::to_string(move));
    }

    // Puts the stage on screen, so that the actions run on its nodes start stepping.
    void showStage() { engine::Director::shared().mainLoop(0); }
    // The piece on the cell, given plusCount extra counts on its target.
    std::shared_ptr<KQObject> piece(int32_t cell, int32_t plusCount) {
        const std::shared_ptr<KQObject> object =
            level->GetCellMap()->GetCell(cell % 8, cell / 8)->GetCellObject();
        object->GetAsNormal()->SetPlusCount(plusCount);
        return object;
    }
    KQOBJECT_SCORE_MODIFIED scored(int32_t cell, int32_t plusCount, int32_t kind) {
        return KQOBJECT_SCORE_MODIFIED(
            KQOBJECT_WITH_POS(piece(cell, plusCount), KQCELLINDEX(cell % 8, cell / 8)), kind);
    }
    bool bonusShown(int32_t cell) const {
        return map->GetObjectView(cell)->GetBonusNode()->isVisible();
    }
    std::string bonusText(int32_t cell) const {
        return map->GetObjectView(cell)->GetBonusLabel()->string();
    }

    std::shared_ptr<KQAnimationViews> animation = std::make_shared<KQAnimationViews>();
};

TEST_F(KQAnimationViewsTest, SwapAnswersPlayOnTheViews) {
    startLevel(PlainLevel(4, {1, 2, 1, 2, 3, 4, 3, 4, 1, 2, 1, 2, 3, 4, 3, 4}));
    const std::shared_ptr<KQObjectView> first = map->GetObjectView(0);
    const std::shared_ptr<KQObjectView> second = map->GetObjectView(1);
    // Not a pair, and a cell without a view: nothing happens.
    EXPECT_EQ(animation->SwitchObject(0, 2), 1);
    EXPECT_EQ(animation->SwitchObject(0, 63), 1);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);
    // Rejected: "switch_fail" (0.4 s) there and back, the views stay, then waiting again.
    EXPECT_EQ(animation->SwitchObject(0, 1), 2);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.4f);
    EXPECT_EQ(map->GetObjectView(0), first);
    EXPECT_EQ(map->GetObjectView(1), second);
    frames(23);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_SWITCH);
    frames(2);
    EXPECT_EQ(animation->getState(), KQ_ANIM_STATE_WAIT_INPUT);

    // Accepted: "switch_succ" (0.2 s) and the two cell views exchange their views.
    const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
    ASSERT_NE(move.m_pObject, nullptr);
    const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
    const int32_t a = from.x + 8 * from.y;
    const int32_t b = move.m_kDestIndex.x + 8 * move.m_kDestIndex.y;
    const std::shared_ptr<KQObjectView> viewA = map->GetObjectView(a);
    const std::shared_ptr<KQObjectView> viewB = map->GetObjectView(b);
    EXPECT_EQ(animation->SwitchObject(a, b), 0);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.2f);
    EXPECT_EQ(map->GetObjectView(a), viewB);
    EXPECT_EQ(map->GetObjectView(b), viewA);
    untilWaiting();
    expectViewsMatchTheModel(1);
}

// Seeded moves on a full board: after each settled move every cell view holds exactly the
// model's object.
TEST_F(KQAnimationViewsTest, AfterEveryMoveTheCellViewsHoldTheModelsObjects) {
    KQLevelData data = PlainLevel(8);
    data.m_iInitMoveCount = 400;
    data.SyncTargetToLevelData(1, 100000, false);  // no hero mode before the last move
    startLevel(data);
    expectViewsMatchTheModel(0);
    int moves = 0;
    while (moves < 80 && !level->IsGameEnded()) {
        const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
        if (!move.m_pObject) {
            break;
        }
        const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
        ASSERT_EQ(animation->SwitchObject(from.x + 8 * from.y,
                                          move.m_kDestIndex.x + 8 * move.m_kDestIndex.y),
                  0);
        untilWaiting();
        ++moves;
        expectViewsMatchTheModel(moves);
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GE(moves, 60);
}

// The scored pieces of a step: every piece counting 2 or more shows its count, each scored
// piece flashes after 0.1 s for 0.2 s, and the countdown waits for the flash.
TEST_F(KQAnimationViewsTest, ModifyScoreShowsTheCountsAndFlashesTheScoredPieces) {
    startLevel(PlainLevel(8));
    showStage();
    piece(20, 4);  // counts 5 without being scored
    const KQOBJECTS_SCORE_MODIFIED records = {scored(9, 2, 0), scored(10, 1, 1)};
    animation->m_fTimer = 0;
    animation->ModifyScore(records, 0);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.3f);
    EXPECT_TRUE(bonusShown(9));
    EXPECT_EQ(bonusText(9), "*3");
    EXPECT_TRUE(bonusShown(10));
    EXPECT_EQ(bonusText(10), "*2");
    EXPECT_TRUE(bonusShown(20));
    EXPECT_EQ(bonusText(20), "*5");
    EXPECT_FALSE(bonusShown(11));

    // The flash: untouched for 0.1 s, tinted at 0.2 s, back to neutral at 0.3 s.
    const engine::ColorNode* root = map->GetObjectView(9)->GetRoot();
    actionFrames(5);
    EXPECT_EQ(root->color(), (engine::Color3B{127, 127, 127}));
    actionFrames(7);
    EXPECT_FALSE(root->color() == (engine::Color3B{127, 127, 127}));
    actionFrames(8);
    EXPECT_EQ(root->color(), (engine::Color3B{127, 127, 127}));
    EXPECT_EQ(map->GetObjectView(11)->GetRoot()->color(), (engine::Color3B{127, 127, 127}));

    // Empty, row-erase and off-board lists: nothing changes.
    animation->m_fTimer = 0;
    piece(9, 0);
    animation->ModifyScore({}, 0);
    animation->ModifyScore({scored(30, 3, 2), scored(31, 3, 0)}, 0);
    EXPECT_FALSE(bonusShown(30));
    EXPECT_FALSE(bonusShown(31));
    KQOBJECT_SCORE_MODIFIED outside = scored(12, 3, 0);
    outside.m_kChanged.m_kPos = KQCELLINDEX(-1, 1);
    animation->ModifyScore({outside}, 0);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);
    // The off-board list still refreshed the labels: cell 9 counts 1 now.
    EXPECT_FALSE(bonusShown(9));
    EXPECT_TRUE(bonusShown(30));

    EXPECT_FATAL(animation->ModifyScore({scored(13, 0, 0)}, 0), "target count == 1!");
    map->GetCellView(14)->SetObjectView(nullptr);
    EXPECT_FATAL(animation->ModifyScore({scored(14, 2, 0)}, 0),
                 "invalid object view to modify score");
}

// The pieces a row erase scores wait for the roller (0.5 s, then 0.15 s per column) before
// their count shows and they flash; the countdown grows by 0.5 s at once and rises to each
// flash when it starts.
TEST_F(KQAnimationViewsTest, ModifyScoreByErasingRowFollowsTheRoller) {
    startLevel(PlainLevel(8));
    showStage();
    map->GetObjectView(12)->SetBonusNodeVisible(true);
    map->GetCellView(15)->SetObjectView(nullptr);
    // Cell 9 (column 1) counts 2 at 0.65 s; cell 12 (column 4) counts 1 at 1.1 s.
    const KQOBJECTS_SCORE_MODIFIED records = {scored(9, 1, 2), scored(12, 0, 0), scored(15, 3, 0)};
    animation->m_fTimer = 1;
    animation->ModifyScoreByErasingRow(records);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 1.5f);

    animation->m_fTimer = 0;
    actionFrames(38);
    EXPECT_FALSE(bonusShown(9));
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);
    actionFrames(2);
    EXPECT_TRUE(bonusShown(9));
    EXPECT_EQ(bonusText(9), "*2");
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.3f);
    actionFrames(25);
    EXPECT_TRUE(bonusShown(12));
    actionFrames(2);
    EXPECT_FALSE(bonusShown(12));
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.3f);

    // A list whose first record is not a row erase's changes nothing.
    animation->m_fTimer = 0;
    animation->ModifyScoreByErasingRow({scored(20, 3, 0), scored(21, 3, 2)});
    animation->ModifyScoreByErasingRow({});
    actionFrames(120);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0);
    EXPECT_FALSE(bonusShown(20));
    EXPECT_FALSE(bonusShown(21));
}

// The content layer's nodes at the score effects' z-order.
std::vector<engine::Node*> ScoreEffects(const KQObjectView& view) {
    std::vector<engine::Node*> effects;
    for (engine::Node* child : view.GetRoot()->parent()->children()) {
        if (child->zOrder() == 1000) {
            effects.push_back(child);
        }
    }
    return effects;
}

// A score effect waits its delay hidden at the start, flies to the end in 0.7 s, stays 1 s
// and goes; the piece flashes as it lands. Successive effects bend to opposite sides.
TEST_F(KQAnimationViewsTest, ScoreEffectsFlyToTheirPieceAndBendAlternately) {
    startLevel(PlainLevel(8));
    showStage();
    const std::shared_ptr<KQObjectView> view = map->GetObjectView(11);
    const engine::Point start = map->GetCellCenter(8);
    const engine::Point end = map->GetCellCenter(11);
    EXPECT_FLOAT_EQ(animation->AddScoreEffect(0.2f, start, end, view), 1.1f);
    EXPECT_FLOAT_EQ(animation->AddScoreEffect(0, start, end, view), 0.9f);
    const std::vector<engine::Node*> effects = ScoreEffects(*view);
    ASSERT_EQ(effects.size(), 2u);
    engine::Node* late = effects[0];
    engine::Node* early = effects[1];
    EXPECT_FALSE(late->isVisible());
    EXPECT_EQ(late->position(), start);
    EXPECT_FLOAT_EQ(late->scaleX(), 2);

    // Mid-flight the two stand on opposite sides of the row, neither yet at the end.
    actionFrames(33);
    EXPECT_TRUE(early->isVisible());
    EXPECT_TRUE(late->isVisible());
    const float bendEarly = early->position().y - start.y;
    actionFrames(12);
    const float bendLate = late->position().y - start.y;
    EXPECT_LT(bendEarly * bendLate, 0);
    EXPECT_NE(late->position(), end);
    // The early one landed at 0.7 s; its flash (the piece's latest) tints it 0.1 s later.
    actionFrames(3);
    EXPECT_EQ(early->position(), end);
    EXPECT_FALSE(view->GetRoot()->color() == (engine::Color3B{127, 127, 127}));
    actionFrames(9);
    EXPECT_EQ(late->position(), end);
    EXPECT_EQ(view->GetRoot()->color(), (engine::Color3B{127, 127, 127}));
    // Each goes 1 s after landing: the early one at 1.7 s, the late one at 1.9 s.
    actionFrames(50);
    EXPECT_EQ(ScoreEffects(*view).size(), 1u);
    actionFrames(10);
    EXPECT_TRUE(ScoreEffects(*view).empty());

    EXPECT_FATAL(animation->AddScoreEffect(0, start, end, nullptr), "object view is null!");
}

// A cascade step of hand-built erased sets.
class ErasedSetsStep : public KQCellMapStablizeStep {
public:
    explicit ErasedSetsStep(KQOBJECTS_ERASED_LIST sets) : m_sets(std::move(sets)) {}
    const KQOBJECTS_ERASED_LIST& GetErasedObjects() const override { return m_sets; }

private:
    KQOBJECTS_ERASED_LIST m_sets;
};

std::vector<engine::Node*> ChildrenAt(engine::Node* layer, int z) {
    std::vector<engine::Node*> found;
    for (engine::Node* child : layer->children()) {
        if (child->zOrder() == z) {
            found.push_back(child);
        }
    }
    return found;
}

// Line impacts: the set's pieces flash 0.05 s after the impact starts, a cross (a beam for a
// row or column) shows at the centre, and a score effect flies 0.25 s in to every cell hit.
// Each set starts half the countdown the sets before it left.
TEST_F(KQAnimationViewsTest, LineImpactsShowTheirCrossAndScoreEffects) {
    startLevel(PlainLevel(8));
    showStage();
    const auto item = [&](int32_t x, int32_t y) {
        return KQOBJECT_ERASED(map->GetObjectView(x + 8 * y)->GetObject(), KQCELLINDEX(x, y), false,
                               false);
    };
    KQOBJECTS_ERASED cross;
    cross.push_back(item(3, 3));
    cross.push_back(item(4, 3));
    cross.m_kImpact.InitAsByLine(KQCELLINDEX(3, 3), {{3, 0}, {0, 3}, {7, 3}});
    KQOBJECTS_ERASED none;
    none.push_back(item(0, 0));
    KQOBJECTS_ERASED column;
    column.push_back(item(5, 5));
    column.m_kImpact.InitAsByCol(KQCELLINDEX(5, 5), {{5, 0}, {5, 7}});
    animation->m_pCurStep =
        std::make_shared<ErasedSetsStep>(KQOBJECTS_ERASED_LIST{cross, none, column});
    animation->m_iCascadeCount = 0;
    animation->ShowImpact();
    // The first set: score effects end at 0.25 + 0.9 s; the column then starts at 0.575 s and
    // its effects end at 0.575 + 1.15 s.
    EXPECT_FLOAT_EQ(animation->m_fTimer, 1.725f);
    EXPECT_EQ(animation->m_iCascadeCount, 1);

    engine::Node* board = map->GetBoardNode();
    const std::vector<engine::Node*> crosses = ChildrenAt(board, 100000);
    ASSERT_EQ(crosses.size(), 2u);
    EXPECT_EQ(crosses[0]->position(), map->GetCellCenter(3 + 8 * 3));
    EXPECT_FLOAT_EQ(crosses[0]->scaleX(), 2);
    EXPECT_FLOAT_EQ(crosses[0]->rotation(), 0);
    EXPECT_FLOAT_EQ(crosses[1]->rotation(), 90);
    EXPECT_EQ(ChildrenAt(board, 1000).size(), 5u);
    actionFrames(2);
    EXPECT_TRUE(crosses[0]->isVisible());
    EXPECT_FALSE(crosses[1]->isVisible());
    actionFrames(34);
    EXPECT_TRUE(crosses[1]->isVisible());

    // A cell hit without an object view is a fault of the step.
    map->GetCellView(5 + 8 * 7)->SetObjectView(nullptr);
    animation->m_pCurStep = std::make_shared<ErasedSetsStep>(KQOBJECTS_ERASED_LIST{column});
    EXPECT_FATAL(animation->ShowImpact(), "object view is null!");
}

// Point impacts send a wand from the centre to every cell hit, and each piece hit waits for
// its wand.
TEST_F(KQAnimationViewsTest, PointImpactsSendAWandToEveryCellHit) {
    startLevel(PlainLevel(8));
    showStage();
    KQOBJECTS_ERASED wands;
    wands.push_back(KQOBJECT_ERASED(map->GetObjectView(2 + 8 * 2)->GetObject(), KQCELLINDEX(2, 2),
                                    false, false));
    wands.m_kImpact.InitAsByPoint(KQCELLINDEX(2, 2), {{2, 2}, {5, 2}, {2, 6}});
    animation->m_pCurStep = std::make_shared<ErasedSetsStep>(KQOBJECTS_ERASED_LIST{wands});
    const size_t before = ChildrenAt(map->GetBoardNode(), 10000).size();
    animation->ShowImpact();
    // The piece flash (0.05 + 0.2 s) and each hit ("impact_item", 0.3 s).
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.3f);
    std::vector<engine::Node*> holders = ChildrenAt(map->GetBoardNode(), 10000);
    ASSERT_EQ(holders.size(), before + 3);
    holders.erase(holders.begin(), holders.begin() + static_cast<std::ptrdiff_t>(before));
    for (engine::Node* holder : holders) {
        EXPECT_EQ(holder->position(), map->GetCellCenter(2 + 8 * 2));
        EXPECT_FLOAT_EQ(holder->scaleX(), 2);
        ASSERT_EQ(holder->children().size(), 1u);
        EXPECT_FALSE(holder->children()[0]->isVisible());
    }

    map->GetCellView(2 + 8 * 6)->SetObjectView(nullptr);
    EXPECT_FATAL(animation->ShowImpact(), "object view is null!");
}

// The soft shake squashes (vertical) or skews the holder after its delay, on the timing of
// the object type's element entry; a type without one does not shake.
TEST_F(KQAnimationViewsTest, SoftShakesFollowTheElementEntry) {
    startLevel(PlainLevel(8));
    showStage();
    Json::Value config;
    config["elementDef"]["1"]["shake_time"] = 0.3;
    config["elementDef"]["1"]["shake_wave"] = 2;
    config["elementDef"]["2"]["shake_time"] = 0.3;
    config["elementDef"]["2"]["shake_wave"] = 0;
    const auto viewConfig = std::make_shared<KQGameConfig>();
    viewConfig->Parse(config);
    ASSERT_TRUE(kq_InitializeViewDefs(viewConfig));
    struct ResetViewDefs {
        ~ResetViewDefs() { kq_ResetViewDefs(); }
    } reset;
    std::vector<std::shared_ptr<KQObjectView>> byType(3);
    for (int32_t cell = 0; cell < 64; ++cell) {
        const std::shared_ptr<KQObjectView> view = map->GetObjectView(cell);
        const int32_t type = view->GetObject()->GetType();
        if (type <= 2 && !byType[type]) {
            byType[type] = view;
        }
    }
    ASSERT_TRUE(byType[1] && byType[2]);
    engine::Node* squashed = byType[1]->GetHolder();
    engine::Node* still = byType[2]->GetHolder();
    const float restY = squashed->scaleY();
    animation->SoftShakeObject(0.1f, 0.2f, 0.2f, byType[1], {}, true, true);
    animation->SoftShakeObject(0, 0.2f, 0.2f, byType[2], {}, true, false);
    actionFrames(5);
    EXPECT_FLOAT_EQ(squashed->scaleY(), restY);
    actionFrames(5);
    EXPECT_NE(squashed->scaleY(), restY);
    EXPECT_FLOAT_EQ(still->scaleY(), restY);
    actionFrames(60);
    EXPECT_FLOAT_EQ(squashed->scaleY(), restY);

    // The horizontal shake skews the holder and leaves it straight.
    animation->SoftShakeObject(0, 0.2f, 5, byType[1], {}, false, false);
    actionFrames(6);
    EXPECT_NE(squashed->skewX(), 0);
    actionFrames(60);
    EXPECT_FLOAT_EQ(squashed->skewX(), 0);
}

TEST_F(KQAnimationViewsTest, PhasesWithoutTheirStepOrViewsAreFatal) {
    startLevel(PlainLevel(4));
    animation->m_pCurStep.reset();
    EXPECT_FATAL(animation->ShowImpact(), "Empty step");
    animation->m_pCurStep = KQCellMapStablizeStep::Create(KQSTABLIZE_STEP_TYPE_STABLIZE);
    EXPECT_FATAL(animation->Shuffle(), "Step should be shuffle step...");
}

// A collected piece leaves the board for the goal display: its view flies from its cell to
// the goal, bending to alternate sides, the board waits only for it to set off, and the goal
// hears of its arrival with the extra count added to the piece's own.
TEST_F(KQAnimationViewsTest, ACollectedPieceFliesIntoTheGoalDisplayAndCountsOnArrival) {
    startLevel(PlainLevel(4, {1, 2, 1, 2, 3, 4, 3, 4, 1, 2, 1, 2, 3, 4, 3, 4}));
    showStage();
    KQAnimationViews::ResetCollectFlightsForTests();
    const engine::Rc<KQTargetLayer> display(KQTargetLayer::create());
    const auto goals = RecordingTargetGroup::make(display.get());
    engine::Node* back = engine::Node::create();
    back->setPosition({0, 400});
    stage->addChild(back);
    goals->targetIndex = 0;
    goals->backLayer = back;
    goals->targetPos = {50, 20};
    goals->scaleOnObject = {0.5f, 0.25f};
    display->m_pTargetGroup = goals.get();
    animation->m_pTargetLayer = display.get();

    const std::shared_ptr<KQObjectView> view = map->GetObjectView(0);
    const std::shared_ptr<KQObject> object = piece(0, 0);
    engine::Node* root = view->GetRoot();
    const engine::Point start = goals->ConvertFromMapSpace(map->GetCellCenter(0));
    animation->m_fTimer = 0;
    KQAnimActionHelper first;
    first.AddEngineAction(engine::Delay::create(0.1f));
    ASSERT_TRUE(animation->EraseObject(view, object, 0, first, 2, false, true));
    EXPECT_EQ(root->parent(), back);
    EXPECT_EQ(root->zOrder(), 1000);
    EXPECT_NEAR(root->position().x, start.x, 1e-3);
    EXPECT_NEAR(root->position().y, start.y, 1e-3);
    EXPECT_FLOAT_EQ(root->scaleX(), 0.5f * CELL_OBJECT_SCALE);
    EXPECT_FLOAT_EQ(root->scaleY(), 0.25f * CELL_OBJECT_SCALE);
    EXPECT_FLOAT_EQ(animation->m_fTimer, 0.1f);  // the delay, not the flight
    EXPECT_FLOAT_EQ(first.GetData()->GetVar("ct_dir"), 200);
    EXPECT_FLOAT_EQ(first.GetData()->GetVar("ct_endx"), 50);

    int arrival = 0;
    for (; goals->hits.empty() && arrival < 120; ++arrival) {
        actionFrames(1);
    }
    EXPECT_EQ(goals->hits, (std::vector<std::pair<int, int>>{{0, 2 + object->GetCountOnTarget()}}));
    EXPECT_NEAR(arrival, 30, 2);  // 0.1 s, then the 0.4 s flight
    actionFrames(2);
    EXPECT_EQ(root->parent(), nullptr);

    // The next flight bends the other way.
    KQAnimActionHelper second;
    const std::shared_ptr<KQObjectView> secondView = map->GetObjectView(2);
    ASSERT_TRUE(
        animation->EraseObject(map->GetObjectView(2), piece(2, 0), 2, second, 0, false, true));
    EXPECT_FLOAT_EQ(second.GetData()->GetVar("ct_dir"), -200);
    actionFrames(30);
    EXPECT_EQ(goals->hits.size(), 2u);
    EXPECT_EQ(secondView->GetRoot()->parent(), nullptr);

    // An angry piece, one of no goal and one without a goal display vanish on the board.
    const std::shared_ptr<KQObjectView> angry = map->GetObjectView(8);
    piece(8, 0)->SetIsAngry(true);
    KQAnimActionHelper third;
    EXPECT_FALSE(animation->EraseObject(angry, angry->GetObject(), 8, third, 0, false, true));
    EXPECT_EQ(angry->GetRoot()->parent(), map->GetBoardNode());
    goals->targetIndex = -1;
    KQAnimActionHelper fourth;
    EXPECT_FALSE(
        animation->EraseObject(map->GetObjectView(9), piece(9, 0), 9, fourth, 0, false, true));
    goals->targetIndex = 0;
    animation->m_pTargetLayer = nullptr;
    KQAnimActionHelper fifth;
    EXPECT_FALSE(
        animation->EraseObject(map->GetObjectView(10), piece(10, 0), 10, fifth, 0, false, true));
    actionFrames(60);
    EXPECT_EQ(goals->hits.size(), 2u);
    back->removeFromParent();
}

TEST_F(KQAnimationViewsTest, AScoreLabelOfThreeOrMoreRisesOverTheGoalsAndLeaves) {
    startLevel(PlainLevel(4));
    showStage();
    const engine::Rc<KQTargetLayer> display(KQTargetLayer::create());
    const auto goals = RecordingTargetGroup::make(display.get());
    engine::Node* back = engine::Node::create();
    back->setPosition({0, 400});
    stage->addChild(back);
    goals->backLayer = back;
    display->m_pTargetGroup = goals.get();
    animation->m_pTargetLayer = display.get();

    const engine::Point centre = map->GetCellCenter(5);
    animation->AddScoreLabel(2, centre);
    EXPECT_TRUE(back->children().empty());
    animation->AddScoreLabel(5, centre);
    ASSERT_EQ(back->children().size(), 1u);
    auto* label = dynamic_cast<KQCCBAnimNode*>(back->children().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->zOrder(), 1400);
    const engine::Point at = goals->ConvertFromMapSpace(centre);
    EXPECT_NEAR(label->position().x, at.x, 1e-3);
    EXPECT_NEAR(label->position().y, at.y, 1e-3);
    auto* text = dynamic_cast<engine::BitmapFontLabel*>(label->children().front());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), "*5");
    actionFrames(60);
    EXPECT_TRUE(back->children().empty());
    animation->m_pTargetLayer = nullptr;
    back->removeFromParent();
}

}  // namespace
}  // namespace testing_support
