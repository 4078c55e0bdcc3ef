// The level's phases on the views: the intro with the board's entrance (state 3), the goal
// preview (14), hero mode and its points (15, 16) and the outro that hands the level back to
// the view manager (13).
#include "Classes/View/Level/KQAnimationViews.h"

#include <algorithm>
#include <map>
#include <string>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQLevelTargetLayer.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Eased.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/app/Director.h"
#include "engine/nodes/ColorNode.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/TimelineManager.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kBossGame = 2;
constexpr int32_t kClimberGame = 5;
// Compared with the level entry's type, whereas kBossGame is compared with the runtime's game
// type; the equal values are separate settings.
constexpr int32_t kBossLevelType = 2;
// One below the banners, which can share the cursor's parent, so a banner covers the cursor.
constexpr int kCursorZOrder = 9999;
constexpr int kBannerZOrder = 10000;
constexpr int kLineZOrder = 100000;
constexpr float kBoardEntrance = 0.5f;
// Hero points leave the move counter this far apart; their lines show this far apart.
constexpr float kHeroPointGap = 0.25f;
constexpr float kHeroLineGap = 0.07f;

engine::Action* Eased(engine::Action* action, engine::Ease ease, float rate = 2) {
    return engine::Eased::create(action, ease, rate);
}

// A timeline's length on the dialog; 0 when it has none.
float TimelineLength(const KQCCBDialog* dialog, const std::string& name) {
    // Accepting null lets callers pass a goal display that may be absent and still get a usable
    // time.
    const engine::TimelineManager* timelines = dialog ? dialog->GetAnimManager() : nullptr;
    return timelines ? timelines->duration(name) : 0;
}

// The node cache's graph of the file, its actions stopped and hidden; null (logged) when the
// file cannot be read.
engine::Node* CachedHidden(const char* file) {
    engine::Node* node = KQCCBCache::LoadCCB(file);
    if (!node) {
        QorLog(2, "%s:%d, %s %s", "KQAnimationViews", __LINE__, "cannot load", file);
        return nullptr;
    }
    node->stopAllActions();
    node->setVisible(false);
    return node;
}

GameBaseScene* Scene() {
    return KQCCBDialog::CurrentScene();
}

}  // namespace

void KQAnimationViews::LevelStart() {
    // The item cursor shows over the goal display; a presentation without one keeps it on the
    // board view, so that it is never left out of the scene, where its timelines would not run.
    engine::Node* uiParent = m_pTargetLayer ? m_pTargetLayer->parent() : nullptr;
    if (!uiParent) {
        uiParent = m_pMapLayer;
    }
    // The cursor is loaded once and kept; a later start moves it when the parent has changed.
    if (!m_pUseItemCursor) {
        m_pUseItemCursor = KQCCBCache::LoadCCB("gfx/useitems.ccbi");
        if (m_pUseItemCursor && uiParent) {
            uiParent->addChild(m_pUseItemCursor, kCursorZOrder);
        }
    } else if (uiParent && m_pUseItemCursor->parent() != uiParent) {
        // Removal drops the old parent's reference, which may be the last one. The extra one keeps
        // the cursor alive until the new parent holds it.
        m_pUseItemCursor->retain();
        m_pUseItemCursor->removeFromParent(false);
        uiParent->addChild(m_pUseItemCursor, kCursorZOrder);
        m_pUseItemCursor->release();
    }
    if (m_pUseItemCursor) {
        // Done for a new cursor and a kept one alike, so ShowItemSelection, which looks at its
        // visibility, starts from no selection.
        m_pUseItemCursor->setVisible(false);
        m_pUseItemCursor->stopAllActions();
    }
    ShowGameUI();
    if (m_pItemLayer) {
        m_pItemLayer->PlayDefaultAnimation();
    }
    m_bHeroPointsPending = false;
    const std::shared_ptr<KQLevelRuntime> level = GetLevelRuntime();
    const bool boss = level && level->GetGameType() == kBossGame;
    const char* appear = boss ? "BossAppear" : "Appear";
    if (m_pTargetLayer) {
        m_pTargetLayer->PlayAnimation(appear);
    }
    // Without a goal display the length is 0, so just the margin is left: 0.5 for a boss game, 0.1
    // otherwise.
    m_fTimer = TimelineLength(m_pTargetLayer, appear) + (boss ? 0.5f : 0.1f);
    if (!m_pMapLayer) {
        return;
    }
    const engine::Point preferred = m_pMapLayer->GetPreferredPos();
    if (KQVersionConfig::Config().m_bBoardProjection) {
        // The board starts up and to the right, turned by -120. The move, the rotation and the
        // projection below are separate actions that begin together, and the first two end after
        // the same half second.
        m_pMapLayer->setPosition(preferred + engine::Point{400, 600});
        m_pMapLayer->runAction(engine::MoveTo::create(kBoardEntrance, preferred));
        m_pMapLayer->setRotation(-120);
        m_pMapLayer->runAction(
            Eased(engine::RotateTo::create(kBoardEntrance, 0), engine::Ease::Out, 2));
        KQProjectorComp* projector = m_pMapLayer->GetProjector();
        const engine::Director& director = engine::Director::shared();
        const engine::Size visible = director.visibleSize();
        const engine::Point origin = director.visibleOrigin();
        projector->m_fAngle = 0.5f;
        projector->m_bVertical = true;
        // The middle of the visible area, 10 units lower: a 640 by 960 area with its origin at 0
        // gives 320, 470.
        projector->m_kCentre = {origin.x + visible.width / 2, origin.y + visible.height / 2 - 10};
        projector->m_bDirty = true;
        // The projection takes 1.5 seconds in all, half a second in and one second bouncing back
        // to flat. The Raise below covers the first part, so the bounce runs on after the board
        // has arrived.
        m_pMapLayer->runAction(engine::Sequence::create(
            {KQProjectRotate::create(kBoardEntrance, projector, 0.7f),
             Eased(KQProjectRotate::create(1, projector, 0), engine::Ease::BounceOut)}));
        Raise(kBoardEntrance);
        return;
    }
    // Without the projection the board drops straight down from 600 units above its place, after
    // waiting half a second: 0.9 seconds in total.
    m_pMapLayer->setPosition(preferred + engine::Point{0, 600});
    KQAnimActionHelper sequence;
    sequence.GetData()->SetVar("orgScaleX", 1);
    sequence.GetData()->SetVar("orgScaleY", 1);
    sequence.AddEngineAction(engine::Delay::create(0.5f));
    sequence.AddEngineAction(engine::MoveTo::create(0.4f, preferred));
    sequence.Apply(m_pMapLayer);
    Raise(sequence.GetDuration());
}

void KQAnimationViews::ShowTarget() {
    const std::shared_ptr<KQLevelRuntime> level = GetLevelRuntime();
    // Returns before touching the timer, which therefore keeps its value for these levels.
    if (!level || level->GetGameType() == kClimberGame) {
        return;
    }
    float shown = 0;
    GameBaseScene* scene = Scene();
    engine::Node* parent = m_pTargetLayer ? m_pTargetLayer->parent() : nullptr;
    // Null when there is no scene or the file's root is another class. As with a refused level,
    // the shown time then stays 0 and the flashes below start at once.
    auto* preview = scene ? dynamic_cast<KQLevelTargetLayer*>(
                                scene->loadFromFile(KQLevelTargetLayer::kFileName, parent))
                          : nullptr;
    if (!preview) {
        QorLog(2, "%s:%d, %s", "ShowTarget", __LINE__, "no goal preview");
    } else if (!preview->InitByLevel(level->GetLevelData())) {
        // A refused level file shows no banner.
        preview->setVisible(false);
    } else {
        preview->setZOrder(kBannerZOrder);
        preview->PlayDefaultAnimation();
        preview->setVisible(true);
        shown = TimelineLength(preview, "Default Timeline");
    }
    m_fTimer = shown;
    if (!m_pMapLayer) {
        return;
    }
    const bool bright = KQVersionConfig::Config().m_iObjectAnimStyle == 3;
    const float step = bright ? 0.03f : 0.02f;
    const uint8_t value = bright ? 200 : 27;
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell)) {
            // Column plus row makes the flash run over the board in diagonals once the preview has
            // been shown. Cell 19 is column 3, row 2, so it waits 5 steps, 0.15 seconds at 0.03;
            // the last cell waits 14.
            const float delay = shown + step * static_cast<float>(cell % 8 + cell / 8);
            Raise(FlashObject(*view, delay, {value, value, value}));
        }
    }
}

// Each part is played if its view is there, while the phase takes a fixed 2 seconds in any case.
void KQAnimationViews::EnterHeroMode() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (const std::shared_ptr<KQIntroManager> intro =
            runtime ? runtime->GetIntroManager() : nullptr) {
        intro->OnSuperStarTime();
    }
    m_bHeroPointsPending = true;
    KQAudioManager::PlaySoundFile("hero_mode", 0);
    if (m_pMapLayer && m_pMapLayer->m_pBorderStarBatch) {
        m_pMapLayer->m_pBorderStarBatch->setVisible(true);
    }
    GameBaseScene* scene = Scene();
    engine::Node* parent = m_pTargetLayer ? m_pTargetLayer->parent() : nullptr;
    if (KQCCBDialog* star = scene ? scene->loadFromFile("SuperStar.ccbi", parent) : nullptr) {
        star->setZOrder(1000);
    }
    m_fTimer = 2;
    if (m_pMapLayer) {
        m_pMapLayer->EnterHeroMode();
    }
}

// Sends a trail from the move counter to each point of the step, lets the object there react as
// the trail comes in, and shows the lines once the flights are over. The move counter ticks down
// as part of each flight.
void KQAnimationViews::HeroModePoint() {
    m_fTimer = 0;
    const std::shared_ptr<KQLevelRuntime> level = GetLevelRuntime();
    // Read before the step is generated, so the countdown on screen starts from the earlier count
    // whatever the step does to it.
    int32_t moves = level ? level->GetLeftMoves() : 0;
    m_pCurStep = level ? level->GenerateStepInHeroMode() : nullptr;
    m_iCascadeCount = 1;
    QOR_REQUIRE(m_pCurStep != nullptr, "null step");
    if (!m_pMapLayer || !m_pTargetLayer) {
        return;
    }
    KQTargetLayer::TargetGroupBase* goals = m_pTargetLayer->m_pTargetGroup;
    const engine::Point from = m_pTargetLayer->m_pProgressGroup->GetMoveLabelPos();
    const KQOBJECT_SUPER_POINTS& points = m_pCurStep->GetSuperPoints();
    for (size_t k = 0; k < points.size(); ++k) {
        const int32_t cell = points[k].m_kPoint.x + 8 * points[k].m_kPoint.y;
        // The trails fly in the goal display's back layer, so the cell's centre has to be
        // converted from the board's space.
        const engine::Point to = goals->ConvertFromMapSpace(Center(cell));
        const float offset = static_cast<float>(k) * kHeroPointGap;
        engine::Node* carrier = engine::Node::create();
        carrier->setVisible(false);
        goals->GetBackLayer()->addChild(carrier, 1000);
        if (engine::ParticleSystem* trail =
                KQParticleMan::LoadParticle("gfx/soilcollect.ccbi", carrier, from, true)) {
            // The trail waits out its offset and flies for 0.5 seconds, and the emitter lasts just
            // beyond that. For the third point the offset is 0.5, the flight ends at 1.0 and the
            // emitter at 1.01.
            trail->setDuration(offset + 0.51f);
            trail->setPositionType(engine::ParticlePositionType::Relative);
            // The two control points make the trail leave the counter downwards and reach the cell
            // from the left.
            const engine::BezierCurve curve{from + engine::Point{0, -100},
                                            to + engine::Point{-100, 0}, to};
            trail->runAction(engine::Sequence::create(
                {engine::Delay::create(offset),
                 Eased(engine::BezierTo::create(0.5f, curve), engine::Ease::In, 1.5f)}));
        }
        KQAnimActionHelper flight;
        flight.GetData()->SetVar("hero_point_delay", offset);
        // Lowered once per point: with 7 moves left the flights carry 6, 5, 4. The data holds
        // floats, so CallbackMoveChange casts the number back.
        flight.GetData()->SetVar("move", static_cast<float>(--moves));
        flight.GetData()->SetCallback(
            "move_change",
            [this](const std::map<std::string, float>& values) { CallbackMoveChange(values); });
        flight.AddAction("hero_point_particle");
        flight.Apply(carrier);
        Raise(flight.GetDuration());
        // A point whose cell has no view still gets its trail and its tick of the counter, but no
        // reaction and no sound.
        if (const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell)) {
            KQAnimActionHelper object;
            // Starts the object's script 0.1 seconds before its trail's flight ends.
            object.GetData()->SetVar("hero_point_delay", flight.GetDuration() - 0.1f);
            object.GetData()->SetNode("hero_point_particle_parent", m_pMapLayer->m_pBoardNode);
            object.GetData()->SetVarPoint("particle", Center(cell));
            object.AddAction("hero_point_object");
            object.Apply(view->GetRoot());
            Raise(object.GetDuration());
            KQAudioManager::PlaySoundFile("hero_point", 0);
        }
    }
    // Kept before the second loop, whose own Raise calls work on the same timer; reading it inside
    // could make each line wait for the one before.
    const float flown = m_fTimer;
    for (size_t k = 0; k < points.size(); ++k) {
        const int32_t cell = points[k].m_kPoint.x + 8 * points[k].m_kPoint.y;
        engine::Node* line = CachedHidden("gfx/line.ccbi");
        if (!line) {
            continue;
        }
        line->setPosition(Center(cell));
        line->setScale(2);
        // The graphic is turned a quarter for direction 1 and left as loaded for any other value.
        line->setRotation(points[k].m_iDirection == 1 ? 90 : 0);
        m_pMapLayer->m_pBoardNode->addChild(line, kLineZOrder);
        // One second after the flights, then line by line: with 1.5 seconds flown the third line
        // waits 1.5 + 1 + 0.14 = 2.64.
        const float wait = flown + 1 + static_cast<float>(k) * kHeroLineGap;
        line->runAction(engine::Sequence::create(
            {engine::Delay::create(wait), engine::Show::create(), engine::Call::create([line] {
                 KQAudioManager::PlaySoundFile("hero_erase", 0);
                 PlayCCBAnimation(line, "Appear", 0);
             })}));
        Raise(wait + 0.1f);
    }
}

void KQAnimationViews::CallbackMoveChange(const std::map<std::string, float>& values) {
    const auto move = values.find("move");
    // Without a goal display or a "move" value the counter keeps what it shows.
    if (m_pTargetLayer && move != values.end()) {
        m_pTargetLayer->m_pProgressGroup->UpdateMove(0, static_cast<int>(move->second));
    }
}

void KQAnimationViews::EndLevel() {
    const std::shared_ptr<KQLevelRuntime> level = GetLevelRuntime();
    const bool won = level && level->IsGameEnded() && level->IsTargetFinished();
    // The board's wait before leaving when the level is not won; a won level replaces it with a
    // time taken from its animations.
    float exit = 0.6f;
    engine::Node* uiParent = m_pTargetLayer ? m_pTargetLayer->parent() : nullptr;
    if (won && m_pMapLayer) {
        engine::Node* banner = CachedHidden("gfx/level_completed.ccbi");
        if (banner && uiParent) {
            uiParent->addChild(banner, kBannerZOrder);
        }
        float held = 0.6f;
        for (int32_t cell = 0; cell < 64; ++cell) {
            const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell);
            if (!view) {
                continue;
            }
            KQAnimActionHelper sequence;
            // Column and row as plain numbers; the place in board units goes separately as the
            // centre.
            sequence.GetData()->SetVarPoint(
                "end_level_pos", {static_cast<float>(cell % 8), static_cast<float>(cell / 8)});
            sequence.GetData()->SetVarPoint("end_level_center", Center(cell));
            sequence.GetData()->SetVar("end_level_delay", 0);
            sequence.AddAction("end_level_item_action");
            sequence.Apply(view->GetRoot());
            // The banner comes in half a second before the longest object script ends, but not
            // before 0.6 seconds. A script of 2 seconds gives 1.5, one of 0.9 still gives 0.6.
            held = std::max(held, sequence.GetDuration() - 0.5f);
        }
        exit = held;
        if (banner) {
            banner->runAction(engine::Sequence::create(
                {engine::Delay::create(held), engine::Show::create(),
                 engine::Call::create([banner] { PlayCCBAnimation(banner, "Appear", 0); })}));
            // The board stays until the banner's animation has played through.
            exit = held + GetCCBAnimationLength(banner, "Appear");
        }
    }
    const LEVEL_TABLE_ENTRY* entry = level ? level->GetLevelEntry() : nullptr;
    if (entry && entry->m_iLevelType == kBossLevelType) {
        // This can only lengthen the wait, so a long win sequence is not cut short.
        exit = std::max(exit, KQVersionConfig::Config().m_fBossOutroMinimum);
    }
    // The goal display and the item bar are told at once, while the board waits out the exit time.
    if (m_pTargetLayer) {
        m_pTargetLayer->ExitLevel();
    }
    if (m_pItemLayer) {
        m_pItemLayer->PlayAnimation("Exit");
    }
    if (!m_pMapLayer) {
        m_fTimer = exit + 0.3f;
        return;
    }
    const float mapExit = m_pGameConfig ? m_pGameConfig->GetMapExitTime() : 0;
    KQAnimActionHelper board;
    board.GetData()->SetVar("end_level_delay", exit);
    // Measured from where the board stands now, 200 units to the left.
    board.GetData()->SetVarPoint("end_level_end", m_pMapLayer->position() + engine::Point{-200, 0});
    board.GetData()->SetVar("end_level_map_exit_time", mapExit);
    board.AddAction("end_level_map_exit");
    board.Apply(m_pMapLayer);
    if (KQVersionConfig::Config().m_bBoardProjection) {
        KQProjectorComp* projector = m_pMapLayer->GetProjector();
        const engine::Director& director = engine::Director::shared();
        // Set up anew, because LevelStart leaves the projection vertical and centred on the
        // screen; here it is not vertical and its centre lies at x -100.
        projector->m_fAngle = 0;
        projector->m_bVertical = false;
        projector->m_kCentre = {-100,
                                director.visibleOrigin().y + director.visibleSize().height / 2};
        projector->m_bDirty = true;
        // Uses the same wait and the same length as the board's exit script above, so that the
        // turn goes with the slide.
        m_pMapLayer->runAction(engine::Sequence::create(
            {engine::Delay::create(exit),
             Eased(KQProjectRotate::create(mapExit, projector, 1.5f), engine::Ease::BackIn)}));
    }
    m_fTimer = board.GetDuration() + 0.3f;
}
