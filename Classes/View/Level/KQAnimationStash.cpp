// The special boards' playback: electrode lightning and clamps in the stash step (state 6),
// clamps flying up from an erased clamp bag, squirt guns at the end step, soil collected into the
// goal display, ice melting and grass growing, objects hit, turned angry or healed, and the
// climbers of the stash step.
#include "Classes/View/Level/KQAnimationViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQActionComposer.h"
#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Eased.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Goes to the two electrode views at a bolt's ends, not to the bolt itself; the bolt's holder runs
// the lightning_zorder action instead.
constexpr int kBoltZOrder = 1001;
constexpr int kGunZOrder = 100000;
// A state change of the object's state number, and of its angry flag.
constexpr int32_t kStateChange = 0;
constexpr int32_t kAngryChange = 1;
// The cell changes: the ice is gone, grass grew.
constexpr int32_t kIceGone = 0;
constexpr int32_t kGrassGrew = 1;

// Row-major number on a board eight cells wide: x 3, y 2 gives 3 + 8 * 2 = 19. It does no range
// check, so the index must already lie on the board.
int32_t CellOf(const KQCELLINDEX& index) {
    return index.x + 8 * index.y;
}

// The sound of an object's new state; null for none.
const char* StateSound(KQOBJECT_TYPE type, int32_t state) {
    // States without an entry are silent: a barrel in state 3, or a wolf in any state but 1, gives
    // null, and ModifyState then plays nothing.
    switch (type) {
        case KQOBJECT_TYPE_BARREL:
            return state == 0 ? "mogu2" : (state == 1 || state == 2) ? "mogu1" : nullptr;
        case KQOBJECT_TYPE_WOLF:
            return state == 1 ? "wolf_hit" : nullptr;
        case KQOBJECT_TYPE_FLOWER:
            return state == 1 ? "seastar1" : state == 2 ? "seastar2" : nullptr;
        default:
            return nullptr;
    }
}

// Where a gun of the angle shoots from on its cell's border, in cell units.
engine::Point GunMuzzle(const KQCELLINDEX& gun, int32_t angle) {
    // Here y grows downwards, from the cell's top edge at r to its bottom edge at r + 1; the
    // caller flips it for the board. A gun at x 3, y 2 with angle 180 shoots from the middle of
    // its right edge, (4, 2.5). An angle that is not one of the four gives the cell's own corner.
    const auto c = static_cast<float>(gun.x);
    const auto r = static_cast<float>(gun.y);
    switch (angle) {
        case 0:
            return {c, r + 0.5f};
        case 90:
            return {c + 0.5f, r};
        case 180:
            return {c + 1, r + 0.5f};
        case 270:
            return {c + 0.5f, r + 1};
        default:
            return {c, r};
    }
}

}  // namespace

// Row bolts and column bolts come as two separate end lists from the step's electrode result. Both
// go through PlayLightningAction, where the flag alone decides whether the bolt is turned and
// which axis measures its length.
void KQAnimationViews::PlayLightningAnimation() {
    const std::shared_ptr<KQCellMapStablizeStep> step = m_pCurStep;
    if (!step || !m_pMapLayer) {
        return;
    }
    const KQOBJECT_ELECTRODE_RESULT result = step->GetElectrodeResult();
    if (result.m_aRowEnds.empty() && result.m_aColEnds.empty()) {
        return;
    }
    PlayLightningAction(result.m_aRowEnds, false);
    PlayLightningAction(result.m_aColEnds, true);
}

void KQAnimationViews::PlayLightningAction(const std::vector<KQCELLINDEX>& cells, bool vertical) {
    // The list is flat, two entries to a bolt: five cells give the pairs 0-1 and 2-3, and the last
    // one is left over. Writing the test as k + 1 < size also keeps an empty list out, where size
    // - 1 would wrap round.
    for (size_t k = 0; k + 1 < cells.size(); k += 2) {
        const KQCELLINDEX& a = cells[k];
        const KQCELLINDEX& b = cells[k + 1];
        engine::Node* bolt = KQCCBCache::LoadCCB("anim/tower_electric.ccbi");
        if (!bolt) {
            QorLog(2, "%s:%d, %s", "PlayLightningAction", __LINE__, "no bolt");
            return;
        }
        // The node is stopped and hidden first, so nothing of the bolt shows until the composed
        // action at the end of the loop runs Show.
        bolt->stopAllActions();
        bolt->setVisible(false);
        bolt->setScale(1.65f);
        // The anchor is the middle of the left edge, so the bolt extends from the centre of the
        // first electrode, where the holder stands, instead of spreading to both sides of it.
        bolt->setAnchor({0, 0.5f});
        engine::Node* holder = engine::Node::create();
        holder->setPosition(Center(CellOf(a)));
        // Both electrodes are lifted in the drawing order. An end without an object view is passed
        // over and the bolt still plays.
        for (const KQCELLINDEX& end : {a, b}) {
            if (const std::shared_ptr<KQObjectView> view =
                    m_pMapLayer->GetObjectView(CellOf(end))) {
                view->GetRoot()->setZOrder(kBoltZOrder);
            }
        }
        m_pMapLayer->GetBoardNode()->addChild(holder);
        KQAnimActionHelper order;
        order.AddAction("lightning_zorder");
        order.Apply(holder);
        holder->addChild(bolt);
        // The same horizontal animation serves the columns. The turn is made on the holder, whose
        // origin is the first electrode's centre, so the bolt pivots about that electrode.
        if (vertical) {
            holder->setRotation(90);
        }
        // The animation file has one timeline for each distance, chosen by name: ends at x 1 and x
        // 5 of a row give 4 and play Appear_4. The difference is signed, so a pair must be listed
        // with its smaller coordinate first; the other way round the name would become Appear_-4.
        const int32_t length = vertical ? b.y - a.y : b.x - a.x;
        if (length == 0) {
            return;
        }
        const std::string timeline = "Appear_" + std::to_string(length);
        KQActionComposer composer;
        composer.AddPlayCCBAnimation(bolt, timeline);
        composer.AddEngineAction(engine::Show::create());
        composer.Apply(bolt, false);
        Raise(GetCCBAnimationLength(bolt, timeline));
    }
}

namespace {

// A visible clamp from the node cache in a holder at the point of the goal group's back layer;
// the holder, null (logged) when the file cannot be read.
engine::Node* ClampHolder(KQTargetLayer::TargetGroupBase& goals, engine::Point at) {
    engine::Node* clamp = KQCCBCache::LoadCCB("anim/clamp.ccbi");
    if (!clamp) {
        QorLog(2, "%s:%d, %s", "ClampHolder", __LINE__, "no clamp");
        return nullptr;
    }
    clamp->setVisible(true);
    clamp->setScale(2);
    // The holder is what the flight actions move, which leaves the clamp's own scale of 2
    // untouched. The position must already be in the goal group's space, so callers convert board
    // points before they pass them in.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(at);
    holder->addChild(clamp);
    goals.GetBackLayer()->addChild(holder, 1000);
    return holder;
}

}  // namespace

// One call sends up four clamps, all from the cell of the first erased object in the set; the
// other entries are not looked at. The flights are staggered, and the goal display counts one more
// clamp as each arrives.
void KQAnimationViews::PlayClampsFlyUpAnimation(const KQOBJECTS_ERASED& set) {
    if (!m_pTargetLayer || !m_pMapLayer || set.empty()) {
        return;
    }
    KQTargetLayer::TargetGroupBase* goals = m_pTargetLayer->m_pTargetGroup;
    goals->ShowClampTop(true);
    // The clamps fly on the goal group's back layer, so the board point has to be converted into
    // that layer's space, while the end point comes from the goal group itself.
    const engine::Point from = goals->ConvertFromMapSpace(Center(CellOf(set.front().m_kPos)));
    const engine::Point to = goals->GetClampTopPoint();
    // Read before the count is raised below. Each arrival then sets an absolute number: with 4
    // already there, the four callbacks show 5, 6, 7 and 8.
    const int32_t shown = m_iClampCount;
    float last = 0;
    for (int32_t i = 1; i <= 4; ++i) {
        engine::Node* holder = ClampHolder(*goals, from);
        if (!holder) {
            return;
        }
        KQActionComposer composer;
        // The starts are 0.1 seconds apart, from 0.1 for the first clamp to 0.4 for the fourth.
        composer.AddDelayAction(0.1f * static_cast<float>(i));
        composer.AddClampFlyUpAction(from, to);
        composer.Apply(holder, false);
        last = composer.GetDuration();
        // The flight ends by removing the holder, which would take a callback of its own
        // with it: the arrival is counted on the back layer.
        goals->GetBackLayer()->runAction(engine::Sequence::create(
            {engine::Delay::create(last), engine::Call::create([goals, count = shown + i] {
                 KQAudioManager::PlaySoundFile("clamp_up_end", 0);
                 goals->SetClampCount(count);
             })}));
    }
    // The count goes up at once, while the display follows through the callbacks. A second bag
    // erased before these clamps land therefore numbers its own from the new total.
    m_iClampCount += 4;
    Raise(last);
}

// Every clamp box of the step gets one clamp, flying down from the display's clamp top. Where it
// lands, a pop effect appears, timed by the flight. The clamp lives on the goal group's back layer
// and the pop on the board node, so the same cell centre is used converted for one and as it is
// for the other.
void KQAnimationViews::PlayClampsFlyDownAnimation() {
    const std::shared_ptr<KQCellMapStablizeStep> step = m_pCurStep;
    if (!step || !m_pMapLayer || !m_pTargetLayer) {
        return;
    }
    const KQOBJECT_CLAMPBOX_RESULT boxes = step->GetClampBoxResult();
    if (boxes.empty()) {
        return;
    }
    KQTargetLayer::TargetGroupBase* goals = m_pTargetLayer->m_pTargetGroup;
    const engine::Point from = goals->GetClampTopPoint();
    for (const KQCELLINDEX& cell : boxes) {
        const engine::Point centre = Center(CellOf(cell));
        engine::Node* holder = ClampHolder(*goals, from);
        if (!holder) {
            return;
        }
        KQActionComposer flight;
        // The returned time serves as the moment of landing: it delays the pop and its sound below
        // and is part of the time given to Raise.
        const float landed = flight.AddClampFlyDownAction(from, goals->ConvertFromMapSpace(centre));
        flight.Apply(holder, false);
        engine::Node* pop = KQCCBCache::LoadCCB("gfx/item_pop.ccbi");
        // The flight has already been started at this point, so a missing pop file costs this box
        // its landing effect but not its clamp.
        if (!pop) {
            continue;
        }
        pop->stopAllActions();
        pop->setVisible(false);
        pop->setScale(2);
        pop->setPosition(centre);
        m_pMapLayer->GetBoardNode()->addChild(pop, 10000);
        KQActionComposer appear;
        appear.AddDelayAction(landed);
        appear.AddPlayCCBAnimation(pop, "Appear");
        appear.AddPlaySoundAction("item_one", 0);
        appear.AddEngineAction(engine::Show::create());
        appear.Apply(pop, false);
        // The box is finished when the pop has played out, not when the clamp lands: a landing at
        // 0.5 with a pop of 0.4 seconds gives 0.9.
        Raise(landed + GetCCBAnimationLength(pop, "Appear"));
    }
    // This runs as the flights start, not when they land. The display's count and m_iClampCount
    // have to be cleared together, because the next fly-up numbers its arrivals from
    // m_iClampCount.
    goals->ShowClampTop(false);
    goals->ResetClampCount();
    m_iClampCount = 0;
}

// All guns of the step are started in one pass and play side by side, so the result is the longest
// single shot and not the sum. It is 0 when there is no step, no map layer or no gun.
float KQAnimationViews::PlaySquirtGunAnimation() {
    const std::shared_ptr<KQCellMapStablizeStep> step = m_pCurStep;
    float longest = 0;
    if (!step || !m_pMapLayer) {
        return longest;
    }
    for (const KQOBJECT_FROM_TO& gun : step->GetSquirtGunModifiedPostFill()) {
        const engine::Point muzzle = GunMuzzle(gun.m_kFrom, gun.m_iAngle);
        engine::Node* holder = engine::Node::create();
        // Turns the muzzle from cell units with y downwards into board units with y upwards: a
        // muzzle at (4, 2.5) lies four cells from the left and two and a half below the top.
        holder->setPosition({muzzle.x * KQMapLayer::kCellUnits,
                             KQMapLayer::kBoardUnits - muzzle.y * KQMapLayer::kCellUnits});
        m_pMapLayer->GetBoardNode()->addChild(holder, kGunZOrder);
        engine::Node* water = KQCCBCache::LoadCCB("gfx/penshui2.ccbi");
        if (water) {
            water->setRotation(static_cast<float>(gun.m_iAngle));
            water->setVisible(true);
            water->setScale(2);
            holder->addChild(water);
            auto* members = dynamic_cast<KQCCBAnimNode*>(water);
            // The emitter is looked up by its name among the file's members. A node of another
            // class, or a file without that member, ends up as null here and keeps its own
            // setting.
            if (auto* star = dynamic_cast<engine::ParticleSystem*>(
                    members ? members->GetNodeHelper().TryGetVar("star") : nullptr)) {
                star->setPositionType(engine::ParticlePositionType::Relative);
            }
            PlayCCBAnimation(water, "fly", 0);
        }
        // The gun's index is already a cell number, unlike m_kFrom and m_kTo, which need CellOf. A
        // gun without a view is treated as a broken rule, not skipped.
        const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(gun.m_iGunIndex);
        QOR_REQUIRE(view != nullptr, "Object view is null!");
        // Shots are taken to be straight: if the columns differ, only they are counted, otherwise
        // the rows are.
        const int32_t cells = gun.m_kFrom.x != gun.m_kTo.x ? std::abs(gun.m_kTo.x - gun.m_kFrom.x)
                                                           : std::abs(gun.m_kTo.y - gun.m_kFrom.y);
        KQAnimActionHelper shot;
        shot.GetData()->SetVarPoint("newround_end", Center(CellOf(gun.m_kTo)));
        // Each cell takes 0.15 seconds, and one more is added to the distance: from column 2 to
        // column 6 is 4 cells and (4 + 1) * 0.15 = 0.75 seconds. A shot within its own cell still
        // takes 0.15.
        shot.GetData()->SetVar("newround_move_time", static_cast<float>(cells + 1) * 0.15f);
        shot.GetData()->SetNode("newround_fashe_node", view->GetAnimNode());
        shot.GetData()->SetNode("newround_hit_node", water);
        shot.AddAction("new_round_watergun");
        shot.Apply(holder);
        Raise(shot.GetDuration());
        longest = std::max(longest, shot.GetDuration());
    }
    return longest;
}

void KQAnimationViews::EraseSoilCell(const std::shared_ptr<KQCellView>& cellView, float delay,
                                     engine::Point point) {
    // The soil leaves the cell whether or not the level collects it. Without a goal display or a
    // soil goal the index below is negative, and nothing flies.
    cellView->EraseSoilNode(delay);
    KQTargetLayer::TargetGroupBase* goals =
        m_pTargetLayer ? m_pTargetLayer->m_pTargetGroup : nullptr;
    const int index = goals ? goals->GetTargetIndex(KQOBJECT_TYPE_SOIL_TARGET, false) : -1;
    if (index < 0) {
        return;
    }
    const engine::Point start = goals->ConvertFromMapSpace(point);
    const engine::Point end = goals->GetTargetPos(index);
    const engine::Size scale = goals->GetScaleOnObject();
    // The size of a board object as seen in the goal display's space. It sets the scale variables
    // of the sequence and also the speed of the flight.
    const engine::Size size{scale.width * CELL_OBJECT_SCALE, scale.height * CELL_OBJECT_SCALE};
    engine::Node* carrier = engine::Node::create();
    carrier->setVisible(false);
    goals->GetBackLayer()->addChild(carrier, 1000);
    // The trail comes before the sequence because its flight time is needed there: trail and
    // sequence share the same delay and move time, so the goal is hit as the trail arrives.
    const float flight = EraseSoilCellParticle(start, end, carrier, size, delay);
    KQAnimActionHelper sequence;
    sequence.GetData()->SetVar("collect_soil_wait", delay);
    sequence.GetData()->SetVar("collect_soil_move_time", flight);
    sequence.GetData()->SetVar("orgScaleX", size.width);
    sequence.GetData()->SetVar("orgScaleY", size.height);
    sequence.GetData()->SetVar("target", static_cast<float>(index));
    // CallbackHitTarget looks for the target value stored above; no count is stored here, so its
    // default of one applies. The lambda holds a plain this, so this object has to outlive the
    // flight.
    sequence.GetData()->SetCallback(
        "hit_target",
        [this](const std::map<std::string, float>& values) { CallbackHitTarget(values); });
    sequence.AddAction("collect_soil_particle_move");
    sequence.Apply(carrier);
}

float KQAnimationViews::EraseSoilCellParticle(engine::Point start, engine::Point end,
                                              engine::Node* parent, engine::Size size,
                                              float delay) {
    const float distance = std::hypot(end.x - start.x, end.y - start.y);
    // The time grows with the distance and shrinks with the display scale, but never falls below
    // 0.2 seconds. A distance of 500 at width 0.5 gives 500 * 0.0009 / 0.5 = 0.9; a distance of
    // 100 at width 1 would give 0.09 and is raised to 0.2. The width must not be zero.
    const float flight = std::max(0.2f, distance * 0.0009f / size.width);
    engine::ParticleSystem* trail =
        KQParticleMan::LoadParticle("gfx/soilcollect.ccbi", parent, start, true);
    // The flight time is still returned without a trail, so the caller's sequence keeps its timing
    // when the particle file is missing.
    if (!trail) {
        return flight;
    }
    // The emitter is running during the delay too, so its duration covers the wait and the flight,
    // with a hundredth of a second over to keep it from stopping before it arrives.
    trail->setDuration(delay + flight + 0.01f);
    trail->setPositionType(engine::ParticlePositionType::Relative);
    // The trail first swings 200 units towards negative x and then comes up to the goal from 100
    // units below it. The points are absolute, as BezierTo needs.
    const engine::BezierCurve curve{start + engine::Point{-200, 0}, end + engine::Point{0, -100},
                                    end};
    trail->runAction(engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Eased::create(engine::BezierTo::create(flight, curve), engine::Ease::In, 1.5f)}));
    return flight;
}

void KQAnimationViews::CallbackHitTarget(const std::map<std::string, float>& values) {
    const auto target = values.find("target");
    const auto count = values.find("count");
    if (!m_pTargetLayer || target == values.end()) {
        QorLog(2, "CallbackHitTarget: %s", m_pTargetLayer ? "no target" : "no goal display");
        return;
    }
    // The values travel as floats and are cut back to whole numbers. A missing count means one
    // unit, while a missing target is logged and dropped above, since there is no goal to credit.
    const int amount = count == values.end() ? 1 : static_cast<int>(count->second);
    m_pTargetLayer->m_pTargetGroup->TargetCallback(
        TARGET_HIT_INFO::create(static_cast<int>(target->second), amount));
}

void KQAnimationViews::ModifyCell() {
    QorLog("ModifyCell");
    const std::shared_ptr<KQCellMapStablizeStep> step = m_pCurStep;
    if (!step || !m_pMapLayer) {
        return;
    }
    for (const KQCELL_MODIFIED& change : step->GetCellsModified()) {
        const int32_t cell = CellOf(change.m_kPos);
        const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(cell);
        if (!cellView) {
            continue;
        }
        // Soil is handled apart from the change type, so one record can both drop its soil and
        // melt ice or grow grass.
        if (change.m_bHasSoil) {
            EraseSoilCell(cellView, 0, Center(cell));
        }
        if (change.m_iModifyType == kIceGone && cellView->GetTrap()) {
            engine::Sprite* ice = cellView->GetTrap();
            // The cell view gives up the ice in the next call, but the melting action still has to
            // run on that sprite. The extra reference keeps it valid until the action has been
            // applied, and the release below balances it.
            ice->retain();
            cellView->RemoveSpriteIce();
            KQAnimActionHelper melt;
            melt.GetData()->SetVarPoint("ufp_pos", Center(cell));
            melt.GetData()->SetNode("unfrozen_particle_parent", m_pMapLayer->GetBoardNode());
            melt.AddAction("unfrozen");
            melt.Apply(ice);
            ice->release();
            Raise(melt.GetDuration());
        } else if (change.m_iModifyType == kGrassGrew) {
            // The cell view makes the grass node, which is then fetched back and moved to the
            // board node. The retain around the move is needed because leaving the parent could
            // drop the last reference.
            cellView->SetGrassNode(KQCELL_TYPE_GRASS);
            if (engine::Node* grass = cellView->GetGrassNode()) {
                grass->retain();
                grass->removeFromParent(false);
                m_pMapLayer->GetBoardNode()->addChild(grass, 11);
                grass->release();
                PlayCCBAnimation(grass, "Grow", 0);
                Raise(GetCCBAnimationLength(grass, "Grow"));
                KQParticleMan::LoadParticle("gfx/grassgfx.ccbi", m_pMapLayer->GetBoardNode(),
                                            grass->position(), true);
                KQAudioManager::PlaySoundFile("grass_maker", 0);
            }
        }
    }
}

void KQAnimationViews::ModifyState(float delay, const KQOBJECTS_STATE_MODIFIED& records) {
    QorLog("ModifyState");
    if (!m_pMapLayer) {
        return;
    }
    for (const KQOBJECT_MODIFIED& record : records) {
        // Records of the other kind get no view and fall out at the test below, just like a cell
        // without an object. One mixed list can therefore be given to both ModifyState and
        // ModifyAngry.
        const std::shared_ptr<KQObjectView> view =
            record.m_iChangeType == kStateChange
                ? m_pMapLayer->GetObjectView(CellOf(record.m_kChanged.m_kPos))
                : nullptr;
        if (!view) {
            continue;
        }
        Raise(view->UpdateObjectState(delay));
        const std::shared_ptr<KQObject>& object = view->GetObject();
        // The sound follows the state the object holds now, not a value from the record, so the
        // object must already have been changed when this runs.
        if (const char* sound =
                object ? StateSound(object->GetType(), object->GetState()) : nullptr) {
            KQAudioManager::PlaySoundFile(sound, 0);
        }
    }
}

void KQAnimationViews::ModifyAngry(float delay, const KQOBJECTS_STATE_MODIFIED& records) {
    if (!m_pMapLayer) {
        return;
    }
    for (const KQOBJECT_MODIFIED& record : records) {
        const KQCELLINDEX& at = record.m_kChanged.m_kPos;
        const std::shared_ptr<KQObjectView> view =
            record.m_iChangeType == kAngryChange ? m_pMapLayer->GetObjectView(CellOf(at)) : nullptr;
        if (!view) {
            continue;
        }
        const std::shared_ptr<KQObject>& object = view->GetObject();
        // The same turn animation plays in both directions. Which way it went is read from the
        // object afterwards: angry hides the bonus node and plays sick, anything else, a missing
        // object included, plays heal.
        view->PlayAnimation(KQANIM_TYPE_TURN, delay);
        if (object && object->IsAngry()) {
            QorLog(1, "Make angry (%d,%d)", at.x, at.y);
            view->SetBonusNodeVisible(false);
            KQAudioManager::PlaySoundFile("sick", 0);
        } else {
            KQAudioManager::PlaySoundFile("heal", 0);
        }
        // A fixed half second is allowed for the turn after the delay: a delay of 0.2 gives 0.7.
        Raise(delay + 0.5f);
    }
}

void KQAnimationViews::PlayClimberAnimation() {
    const std::shared_ptr<KQCellMapStablizeStep> step = m_pCurStep;
    if (!step || !m_pMapLayer) {
        return;
    }
    // The climbers start when what the step played before them ends.
    const float wait = m_fTimer;
    const KQOBJECT_CLIMBER_RESULT result = step->GetClimberResult();
    // The leaving climbers must go first. They are found through the cell view they stand on, and
    // a climb into that cell would already have put another climber's view there. All three calls
    // get the one wait read above, so they start together whatever is raised in between.
    PlayClimbersOut(result.m_kClimbersOut, wait);
    PlayClimbs(result.m_aClimbChains, wait);
    PlayNewClimbers(result.m_kNewClimbers, wait);
}

void KQAnimationViews::PlayClimbersOut(const std::map<KQCELLINDEX, std::shared_ptr<KQObject>>& out,
                                       float wait) {
    KQTargetLayer::TargetGroupBase* goals =
        m_pTargetLayer ? m_pTargetLayer->m_pTargetGroup : nullptr;
    engine::Node* back = goals ? goals->GetBackLayer() : nullptr;
    for (const auto& [exit, object] : out) {
        // The map's key is the cell the climber leaves towards; the cell it stands on, where its
        // view is found, comes from the object itself.
        const std::shared_ptr<KQCell> cell = object ? object->GetParentCell() : nullptr;
        if (!cell) {
            continue;
        }
        const int32_t from = CellOf(cell->GetIndex());
        const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(from);
        const std::shared_ptr<KQObjectView> view = cellView ? cellView->GetObjectView() : nullptr;
        if (!view) {
            QorLog(2, "%s:%d, %s", "PlayClimberAnimation", __LINE__, "no climber view");
            continue;
        }
        // Unlinked before the flight, so the cell no longer counts the climber as its own. The
        // local shared pointer keeps the view alive for the rest of the pass.
        cellView->SetObjectView(nullptr);
        engine::Node* root = view->GetRoot();
        if (!back) {
            // The climber still leaves the board, unseen.
            QorLog(2, "%s:%d, %s", "PlayClimberAnimation", __LINE__, "no goal display");
            root->removeFromParent();
            continue;
        }
        view->SetBonusNodeVisible(false);
        // Holds the node while it has no parent, between leaving the board and joining the back
        // layer.
        const engine::Rc<engine::Node> keep(root);
        root->removeFromParent(false);
        back->addChild(root, 1000);
        // The parent has changed, so position and scale are both set anew in the goal display's
        // space; without this the climber would jump and change size as it leaves.
        root->setPosition(goals->ConvertFromMapSpace(Center(from)));
        const engine::Size onObject = goals->GetScaleOnObject();
        root->setScale(onObject.width * CELL_OBJECT_SCALE, onObject.height * CELL_OBJECT_SCALE);
        KQAnimActionHelper sequence;
        const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
        data->SetNode("ccbnode", view->GetAnimNode());
        data->SetVarPoint("dm_end", goals->ConvertFromMapSpace(m_pMapLayer->GetCellCenter(exit)));
        data->SetVar("wait", wait);
        data->SetStringVar("enter0", "climber_over0");
        sequence.AddAction("climb_out");
        sequence.Apply(root);
        Raise(sequence.GetDuration());
    }
}

void KQAnimationViews::PlayClimbs(const KQOBJECTS_MOVED_CYCLE& chains, float wait) {
    for (const std::vector<KQOBJECT_CYCLE_MOVE>& chain : chains) {
        // Every view is taken before any cell view changes hands.
        std::vector<std::shared_ptr<KQObjectView>> views;
        for (const KQOBJECT_CYCLE_MOVE& move : chain) {
            // With one climber going from row 5 to row 4 and the next from row 4 to row 3, a
            // lookup made during the moves could find the first climber's view in row 4 and send
            // it on again. Each move adds one entry, so views[i] belongs to chain[i] even when a
            // move is skipped below.
            views.push_back(m_pMapLayer->GetObjectView(CellOf(move.m_kFrom)));
            QOR_REQUIRE(views.back() != nullptr, "Object view is null!");
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            const KQOBJECT_CYCLE_MOVE& move = chain[i];
            if (!move.m_pObject) {
                QorLog(2, "no object %d in climb move!", static_cast<int32_t>(i));
                continue;
            }
            // A move record names just its source. The destination is the object's parent cell, so
            // the board model must already have made the climb.
            const std::shared_ptr<KQCell> cell = move.m_pObject->GetParentCell();
            if (!cell) {
                QorLog(2, "no cell %d in climb move!", static_cast<int32_t>(i));
                continue;
            }
            const KQCELLINDEX to = cell->GetIndex();
            QOR_REQUIRE(m_pMapLayer->GetCellView(CellOf(move.m_kFrom)) != nullptr,
                        "Cell view is null!");
            const std::shared_ptr<KQCellView> target = m_pMapLayer->GetCellView(CellOf(to));
            QOR_REQUIRE(target != nullptr, "Cell view is null!");
            // The source keeps its link until the move that fills it replaces it.
            target->SetObjectView(views[i]);
            KQAnimActionHelper sequence;
            const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
            data->SetNode("ccbnode", views[i]->GetAnimNode());
            // The order belongs to the row being entered, not the one being left, so the climber
            // is drawn among its new neighbours.
            data->SetVar("zorder", static_cast<float>(KQMapLayer::GetZOrderAtRow(to.y)));
            data->SetVarPoint("dm_end", Center(CellOf(to)));
            data->SetVar("wait", wait);
            data->SetStringVar("sound_name", "");
            SetObjectEnter0ForAnimActionHelper(data.get(), move.m_pObject, move.m_bDanger,
                                               "climber_climb0");
            sequence.AddAction("climb_up");
            sequence.Apply(views[i]->GetRoot());
        }
    }
    if (!chains.empty()) {
        Raise(0.4f);
    }
}

void KQAnimationViews::PlayNewClimbers(
    const std::map<KQCELLINDEX, std::shared_ptr<KQObject>>& climbers, float wait) {
    for (const auto& [source, object] : climbers) {
        const std::shared_ptr<KQCell> cell = object ? object->GetParentCell() : nullptr;
        if (!cell) {
            continue;
        }
        const int32_t at = CellOf(cell->GetIndex());
        const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(at);
        if (!cellView) {
            QorLog(2, "%s:%d, %s", "PlayClimberAnimation", __LINE__, "no cell view");
            continue;
        }
        if (const std::shared_ptr<KQObjectView> old = cellView->GetObjectView()) {
            KQAnimActionHelper removal;
            removal.AddEngineAction(engine::RemoveFromParent::create());
            removal.Apply(old->GetRoot());
            Raise(removal.GetDuration());
        }
        // The view is created at the map's key, where the climber comes from, but linked to the
        // cell view of the object's parent cell, where it ends. The climb_new action covers the
        // way between the two.
        const std::shared_ptr<KQObjectView> view =
            m_pMapLayer->AddObjectView(CellOf(source), object);
        QOR_REQUIRE(view != nullptr, "new objectview is null!");
        cellView->SetObjectView(view);
        KQAnimActionHelper sequence;
        const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
        data->SetNode("ccbnode", view->GetAnimNode());
        data->SetVar("zorder", static_cast<float>(KQMapLayer::GetZOrderAtRow(cell->GetIndex().y)));
        data->SetVarPoint("dm_end", Center(at));
        data->SetVar("wait", wait);
        data->SetStringVar("enter0", "climber_climb0");
        sequence.AddAction("climb_new");
        sequence.Apply(view->GetRoot());
    }
    if (!climbers.empty()) {
        Raise(0.6f);
    }
}
