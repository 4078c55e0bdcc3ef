// The erasing half of a cascade: impacts (state 7) and erasing, merging, the score changes
// and the cascade and erase sounds (state 8).
#include "Classes/View/Level/KQAnimationViews.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Level/KQAnimationTiming.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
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
#include "Classes/View/Level/KQParticleBounce.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Eased.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/app/Director.h"
#include "engine/math/Color.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/BitmapFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The last erase sound played, so that two in a row differ.
int32_t g_iLastEraseSound = -1;
// Successive score effects bend to alternate sides of their flight.
bool g_bScoreEffectSide = true;

// The cell number is x + 8y, so (3, 4) gives 35. There is no range check: (-1, 1) would give 7,
// which is a real cell, so a position that may lie off the board must pass OnBoard first.
int32_t CellOf(const KQCELLINDEX& index) {
    return index.x + 8 * index.y;
}

bool OnBoard(const KQCELLINDEX& index) {
    return index.x >= 0 && index.x < 8 && index.y >= 0 && index.y < 8;
}

// The count in the configured score format; only its "%d" is replaced, so the configuration
// never acts as a printf format.
std::string ScoreCountText(int32_t count) {
    // The text is a copy, so the configuration stays as it is. With the format "x%d" a count of 12
    // gives "x12"; a format without "%d" is shown unchanged, and of several only the first is
    // replaced.
    std::string text = KQVersionConfig::Config().m_strScoreCountFormat;
    const size_t at = text.find("%d");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(count));
    }
    return text;
}

// Shows the view's bonus label with a count on target of 2 or more, else hides it; whether it
// shows.
bool ShowBonus(KQObjectView& view, int32_t count) {
    view.SetBonusNodeVisible(count >= 2);
    // The label is optional: a view without one still has its bonus node shown, and the result is
    // still true.
    if (count >= 2 && view.GetBonusLabel()) {
        view.GetBonusLabel()->setString(ScoreCountText(count));
    }
    return count >= 2;
}

// Pumps the bonus label; the pump's length.
float Enhance(const KQObjectView& view) {
    KQAnimActionHelper sequence;
    sequence.AddAction("enhance_action");
    sequence.Apply(view.GetBonusNode());
    return sequence.GetDuration();
}

constexpr engine::Color3B kScoreFlash{60, 25, 10};
// The erase burst's debris, bouncing on the bottom of the screen when its template does.
constexpr const char* kDebrisFile = "gfx/xingxingxiaochu.ccbi";
constexpr const char* kIceShardsFile = "gfx/icedis.ccbi";

// The sound, heard when the sequence reaches it.
void AppendSound(KQAnimActionHelper& sequence, const std::string& name) {
    // The name is captured by value because the lambda runs later, when the caller's string may be
    // gone.
    sequence.AddEngineAction(
        engine::Call::create([name] { KQAudioManager::PlaySoundFile(name.c_str(), 0); }));
}

// The particle file at the point of the layer, over the board's pieces, after the delay.
void PlayParticleLater(engine::Node* layer, engine::Point at, const char* file, float delay) {
    KQActionComposer composer;
    composer.SetParent(layer);
    composer.AddDelayAction(delay);
    // When no particle comes back, the composer is still applied with just its delay, and nothing
    // is shown.
    if (engine::ParticleSystem* system = composer.AddPlayParticleAt(at, file)) {
        system->setZOrder(10000);
    }
    composer.Apply(layer, false);
}

}  // namespace

// Flashes the view's root after the delay (a sound, when named, at the flash's start); the
// flash's length.
float KQAnimationViews::FlashObject(const KQObjectView& view, float delay, engine::Color3B colour,
                                    const char* sound) {
    // The returned length includes the delay, so callers can pass it straight to Raise. The colour
    // and time variables are set before "flash_action" is added, because the script reads them
    // while its action is being built.
    KQAnimActionHelper sequence;
    sequence.AddEngineAction(engine::Delay::create(delay));
    if (sound) {
        // Only the pointer is captured, so the sound name must outlive the delay; the callers pass
        // string literals.
        sequence.AddEngineAction(
            engine::Call::create([sound] { KQAudioManager::PlaySoundFile(sound, 0); }));
    }
    sequence.GetData()->SetVar("flash_time", 0.2f);
    sequence.GetData()->SetVar("flash_r", colour.r);
    sequence.GetData()->SetVar("flash_g", colour.g);
    sequence.GetData()->SetVar("flash_b", colour.b);
    sequence.AddAction("flash_action");
    sequence.Apply(view.GetRoot());
    return sequence.GetDuration();
}

// Plays state 7. The angry phase comes first, then every erased set shows its impact, overlapping
// the set before it. m_fTimer collects the time the board has to wait, and m_iCascadeCount carries
// the length of the cascade from step to step.
void KQAnimationViews::ShowImpact() {
    QOR_REQUIRE(m_pCurStep != nullptr, "Empty step");
    m_fTimer = 0;
    QorLog("Pre angry");
    ModifyAngry(0, m_pCurStep->GetObjectsStateModifiedPreErase());
    // The impacts wait for the angry phase.
    const float angry = m_fTimer;
    float offset = 0;
    const KQOBJECTS_ERASED_LIST& sets = m_pCurStep->GetErasedObjects();
    for (const KQOBJECTS_ERASED& set : sets) {
        if (m_pMapLayer) {
            ShowImpactOf(set, angry, offset);
            // A set of this type gets the blast as well as its ordinary impact, both starting at
            // the same moment.
            if (set.m_iCombineType == 5) {
                ShowBlast(set, angry + offset);
            }
        }
        // The next set starts halfway through the time collected so far, so that sets overlap.
        // With an angry phase of 0.4 and a timer of 2 after the first set, the offset is 1 and the
        // second set starts at 1.4 seconds.
        offset = m_fTimer / 2;
    }
    if (sets.empty()) {
        return;
    }
    // The count is still that of the earlier steps here: the first step of a cascade is silent,
    // and the second plays the sound for 1.
    if (m_iCascadeCount != 0) {
        KQAudioManager::PlaySoundFile(GetCascadeSoundName(m_iCascadeCount).c_str(), 0.3f);
    }
    // The first set decides for the whole step. When it is of type 7, the cascade count stays
    // where it is.
    if (sets.front().m_iCombineType != 7) {
        ++m_iCascadeCount;
    }
}

void KQAnimationViews::ShowImpactOf(const KQOBJECTS_ERASED& set, float angry, float offset) {
    const KQOBJECT_IMPACT& impact = set.m_kImpact;
    const int32_t kind = impact.m_iImpactType;
    // These kinds show nothing at all, not even the flash. Kinds that pass this test but have no
    // case in the switch below get the flash alone.
    if (kind == 0 || kind == 7 || kind == 8) {
        return;
    }
    const float delay = angry + offset;
    for (const KQOBJECT_ERASED& item : set) {
        // The board test has to come before CellOf, which would turn a position off the board into
        // the number of some other cell.
        if (!item.m_bIsDirect || !OnBoard(item.m_kPos)) {
            continue;
        }
        const int32_t cell = CellOf(item.m_kPos);
        if (const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell)) {
            // The flash starts 0.05 seconds after the impact, while the line below puts the piece
            // back on the centre of its cell at once, without waiting for the delay.
            Raise(FlashObject(*view, delay + 0.05f, kScoreFlash));
            view->GetRoot()->setPosition(Center(cell));
        }
    }
    switch (kind) {
        case 2:
        case 4:
            ShowWandImpact(impact, angry, offset);
            break;
        case 1:
        case 3:
            ShowCrossImpact(impact, "gfx/shizixiaochu.ccbi", angry, offset);
            break;
        case 5:
        case 6:
            ShowCrossImpact(impact, "gfx/sixiaochu.ccbi", angry, offset);
            break;
        default:
            break;
    }
}

void KQAnimationViews::ShowBlast(const KQOBJECTS_ERASED& set, float delay) {
    // Used twice: as the length of the quake and as the part taken off the waiting time. With a
    // composer lasting 1.5 seconds, the board waits 1 second.
    constexpr float kQuake = 0.5f;
    KQActionComposer composer;
    composer.SetParent(m_pMapLayer->GetBoardNode());
    composer.AddDelayAction(delay);
    engine::ParticleSystem* boom =
        composer.AddPlayParticleAt(Center(CellOf(set.m_shape.m_kCenter)), "gfx/boom.ccbi");
    boom->setZOrder(10000);
    composer.AddPlaySoundAction("boom", 0);
    composer.AddQuakeAction(m_pMapLayer->position(), 10, kQuake);
    composer.Apply(m_pMapLayer, false);
    // The board goes on while it still shakes.
    Raise(composer.GetDuration() - kQuake);
}

// Sends one wand from the centre to each hit cell. Each wand needs three sequences running side by
// side: its own touch animation, the flight of the node holding it, and the reaction of the piece
// it reaches.
void KQAnimationViews::ShowWandImpact(const KQOBJECT_IMPACT& impact, float angry, float offset) {
    KQAudioManager::PlaySoundFile("five_erase", 0);
    const engine::Point centre = Center(CellOf(impact.m_kCenter));
    for (size_t i = 0; i < impact.m_aPoints.size(); ++i) {
        const int32_t cell = CellOf(impact.m_aPoints[i]);
        const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell);
        QOR_REQUIRE(view != nullptr, "object view is null!");
        engine::Node* wand = KQCCBCache::LoadCCB("gfx/item_mobang1.ccbi");
        // Stops what the loaded node may already be playing and hides it, so nothing of the wand
        // shows before "mobang_touch" takes it over.
        wand->stopAllActions();
        wand->setVisible(false);
        // The flight moves this outer node while the touch script works on the wand inside it, so
        // the two scripts do not write to the same node.
        engine::Node* holder = engine::Node::create();
        holder->setPosition(centre);
        holder->setScale(2);
        holder->addChild(wand);
        m_pMapLayer->GetBoardNode()->addChild(holder, 10000);

        KQAnimActionHelper touch;
        touch.GetData()->SetVar("mobang_wait", angry + offset);
        touch.GetData()->SetNode("mobang_ccb_node", wand);
        touch.AddAction("mobang_touch");
        touch.Apply(wand);

        const engine::Point end = Center(cell);
        const engine::Point to = end - centre;
        const float length = std::hypot(to.x, to.y);
        // A cell that is the centre itself has length 0; the fixed direction avoids a division by
        // zero. Otherwise this is the unit vector: from (100, 100) to (400, 500) the length is 500
        // and the direction (0.6, 0.8), or (-0.6, -0.8) for an odd index.
        engine::Point dir = length > 0 ? to * (1 / length) : engine::Point{1, 0};
        // Alternate wands bend to the other side.
        if (i % 2 == 1) {
            dir = -dir;
        }
        KQAnimActionHelper flight;
        flight.GetData()->SetVar("wait", angry + offset);
        flight.GetData()->SetVar("time", 0.6f);
        flight.GetData()->SetVarPoint("start", centre);
        flight.GetData()->SetVarPoint("end", end);
        flight.GetData()->SetVarPoint("dir", dir);
        flight.AddAction("impact_wrapper");
        flight.Apply(holder);

        KQAnimActionHelper hit;
        // The 0.6 is the flight's "time", so the piece reacts as the wand arrives; the two must
        // change together. With angry 0.4 and offset 1 the hit starts at 2 seconds. Only this
        // sequence lengthens the board's wait.
        hit.GetData()->SetVar("wait", angry + 0.6f + offset);
        hit.AddAction("impact_item");
        hit.Apply(view->GetRoot());
        Raise(hit.GetDuration());
    }
}

void KQAnimationViews::ShowCrossImpact(const KQOBJECT_IMPACT& impact, const char* file, float angry,
                                       float offset) {
    const engine::Point centre = Center(CellOf(impact.m_kCenter));
    engine::Node* cross = KQCCBCache::LoadCCB(file);
    // Types 5 and 6 share one file and differ only in rotation, 90 degrees for 6. Their running
    // actions are stopped first; types 1 and 3 stay as loaded.
    if (impact.m_iImpactType >= 5) {
        cross->stopAllActions();
        cross->setRotation(impact.m_iImpactType == 6 ? 90 : 0);
    }
    cross->setPosition(centre);
    cross->setScale(2);
    cross->setVisible(false);
    m_pMapLayer->GetBoardNode()->addChild(cross, 100000);
    // The cross stays hidden through the delay. The sound sits inside the sequence, so it is heard
    // when the cross appears and not when this method is called.
    cross->runAction(engine::Sequence::create(
        {engine::Delay::create(angry + offset), engine::Show::create(),
         engine::Call::create([] { KQAudioManager::PlaySoundFile("cross_erase", 0); }),
         KQPlayCCBAnimation::create(cross, "Appear")}));
    // A fixed time, not the measured length of "Appear", so a longer timeline in the file would
    // not make the board wait longer.
    Raise(angry + 1.05f + offset);
    for (const KQCELLINDEX& point : impact.m_aPoints) {
        const int32_t cell = CellOf(point);
        const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell);
        QOR_REQUIRE(view != nullptr, "object view is null!");
        // Each effect leaves the centre 0.25 seconds after the cross appears. The returned length
        // already contains that delay.
        Raise(AddScoreEffect(angry + 0.25f + offset, centre, Center(cell), view));
    }
}

float KQAnimationViews::AddScoreEffect(float delay, engine::Point start, engine::Point end,
                                       const std::shared_ptr<KQObjectView>& view) {
    QOR_REQUIRE(view != nullptr, "object view is null!");
    engine::Node* effect = KQCCBCache::LoadCCB("gfx/addscore.ccbi");
    effect->stopAllActions();
    // Across the flight: a vertical flight bends sideways, a horizontal one up or down.
    engine::Point side{start.y != end.y ? 1.0f : 0.0f, start.x != end.x ? 1.0f : 0.0f};
    // From (100, 100) to (300, 100) the side is (0, 1), and (0, -1) on the next such flight. A
    // slanting flight has both parts set and bends along the diagonal. The switch is shared by all
    // score effects, so the turns go on across impacts.
    if (g_bScoreEffectSide) {
        side = -side;
    }
    g_bScoreEffectSide = !g_bScoreEffectSide;
    engine::Node* holder = engine::Node::create();
    holder->setPosition(start);
    holder->setScale(2);
    holder->setVisible(false);
    holder->addChild(effect);
    m_pMapLayer->GetBoardNode()->addChild(holder, 1000);
    // Both control points lie 300 to the side, which gives the arc, and the flight itself takes
    // 0.7 seconds. The effect then stays for a second and removes itself; without that last step
    // the holder would remain on the board for good.
    holder->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::Show::create(),
         KQPlayCCBAnimation::create(effect, "Appear"),
         engine::Eased::create(
             engine::BezierTo::create(0.7f, {start + side * 300, end + side * 300, end}),
             engine::Ease::In, 2.5f),
         engine::Delay::create(1), engine::RemoveFromParent::create()}));
    // The delay is the flight's 0.7 seconds, so the piece flashes as the effect reaches it. The
    // time returned ends 0.2 seconds after the arrival and leaves out the effect's last second on
    // the board.
    FlashObject(*view, delay + 0.7f, {80, 80, 80});
    return delay + 0.9f;
}

// Plays state 8 in a fixed order: changed cells, states and scores first, then the erased sets,
// then the falling and new pieces. The later ones need the time the erasing took.
void KQAnimationViews::DisapperObjects() {
    m_fTimer = 0;
    // A copy of the shared pointer, so the step and the lists referred to below stay alive even if
    // m_pCurStep changes meanwhile.
    const std::shared_ptr<KQCellMapStablizeStep> step = m_pCurStep;
    if (!step || !m_pMapLayer) {
        return;
    }
    ModifyCell();
    ModifyState(0, step->GetObjectsStateModifiedPreErase());
    // The same records also go to ModifyScoreByErasingRow below. The type of the first record
    // decides which of the two acts; the other returns at once.
    ModifyScore(step->GetObjectsScored(), 0);
    QorLog("Disappear Objects");
    const KQOBJECTS_ERASED_LIST& sets = step->GetErasedObjects();
    for (size_t i = 0; i < sets.size(); ++i) {
        const KQOBJECTS_ERASED& set = sets[i];
        // An empty set still counts when it generates a piece, since that piece has to be shown.
        if (set.empty() && !set.m_kGenerated.m_pObject) {
            continue;
        }
        // A merge has its own path and skips the erase sound below.
        if (set.m_iCombineType == 2) {
            DisappearMerge(set);
            continue;
        }
        if (set.size() == 1 && set.front().m_pObject &&
            set.front().m_pObject->GetType() == KQOBJECT_TYPE_CLAMP_BAG) {
            PlayClampsFlyUpAnimation(set);
        }
        DisappearErase(set, static_cast<int32_t>(i));
        // A wolf or flower erased alone gets no random erase sound; EraseObject has a sound of its
        // own for each of them.
        const bool lone = set.size() == 1 && set.front().m_pObject &&
                          (set.front().m_pObject->GetType() == KQOBJECT_TYPE_WOLF ||
                           set.front().m_pObject->GetType() == KQOBJECT_TYPE_FLOWER);
        if (!lone) {
            // The last index goes in so that the next one differs. Indexes start at 0 and file
            // names at 1: index 0 plays "erase1".
            g_iLastEraseSound = PickEraseSound(g_iLastEraseSound, [] { return lrand48(); });
            KQAudioManager::PlaySoundFile(("erase" + std::to_string(g_iLastEraseSound + 1)).c_str(),
                                          0);
        }
    }
    // Taken before ModifyScoreByErasingRow, which adds half a second to the timer. With an erase
    // time of 1.2 the timer may go on to 1.7, but the pieces still begin to move at 1.2.
    const float erased = m_fTimer;
    ModifyScoreByErasingRow(step->GetObjectsScored());
    MoveObject(erased);
    NewGenObjects(erased, step->GetObjectsNewGenerated());
}

// Erases the pieces of one set, each in its own sequence with its own delay, then brings in the
// piece the set generated, if there is one. Every piece that counts for a goal also adds to the
// number shown over the set.
void KQAnimationViews::DisappearErase(const KQOBJECTS_ERASED& set, int32_t) {
    const std::vector<float> delays = GetEraseDelays(set);
    // The set's extra count must reach the goal once. It is offered to each piece until
    // EraseObject reports that one flew to the goal display, and is 0 from then on.
    int32_t extra = set.m_iPlusToTarget;
    float end = 0;
    engine::Point centres;
    int counted = 0;
    int collected = 0;
    for (size_t i = 0; i < set.size(); ++i) {
        const KQOBJECT_ERASED& item = set[i];
        const int32_t cell = CellOf(item.m_kPos);
        const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(cell);
        if (!cellView) {
            QorLog(2, "%s:%d, %s", "DisappearErase", __LINE__, "cell view should be valid!");
            continue;
        }
        const std::shared_ptr<KQObjectView> view = cellView->GetObjectView();
        if (!item.m_pObject || !view) {
            QorLog(2, "%s:%d, %s", "DisappearErase", __LINE__,
                   "object && object view should be valid!");
            continue;
        }
        if (item.m_iCountOnTarget > 0 && !item.m_pObject->IsAngry()) {
            m_iComboCount += item.m_iCountOnTarget;
        }
        // Sums positions and counts for the label. An angry piece adds its position but a count of
        // 0.
        if (GetLevelRuntime() && GetLevelRuntime()->IsObjectTarget(view->GetObject())) {
            centres = centres + Center(cell);
            ++counted;
            collected += item.m_pObject->IsAngry() ? 0 : view->GetObject()->GetCountOnTarget();
        }
        KQAnimActionHelper sequence;
        sequence.AddEngineAction(engine::Delay::create(delays[i]));
        if (EraseObject(view, item.m_pObject, cell, sequence, extra, item.m_bIsSoilErased,
                        item.IsRemoveView())) {
            extra = 0;
        }
        // Empties the cell only after EraseObject has used the view, leaving it free for a later
        // piece. A piece that stays keeps its view in the cell.
        if (item.IsRemoveView()) {
            cellView->SetObjectView(nullptr);
        }
        end = std::max(end, sequence.GetDuration());
    }
    if (counted > 0) {
        // The label goes to the average of the counted centres: (100, 100) and (300, 100) give
        // (200, 100). With 3 collected and an extra of 1 it is given 4.
        AddScoreLabel(collected + set.m_iPlusToTarget,
                      centres * (1.0f / static_cast<float>(counted)));
    }
    const KQOBJECT_GENERATED& generated = set.m_kGenerated;
    if (!generated.m_pObject) {
        return;
    }
    const int32_t cell = CellOf(generated.m_kPos);
    const std::shared_ptr<KQObjectView> view =
        m_pMapLayer->AddObjectView(cell, generated.m_pObject);
    QOR_REQUIRE(view != nullptr, "object view is null!");
    // Hidden until the longest erase sequence has run; the delay and Show below then bring it out,
    // so it does not cover the pieces still disappearing.
    view->GetRoot()->setVisible(false);
    KQAnimActionHelper sequence;
    sequence.AddEngineAction(engine::Delay::create(end));
    sequence.AddEngineAction(engine::Show::create());
    // The piece appears and is erased in one and the same sequence. The early return keeps it from
    // being set as the cell's view, as it is gone by the end.
    if (generated.m_bEraseImmediately) {
        EraseObject(view, generated.m_pObject, cell, sequence, 0, false, true);
        Raise(sequence.GetDuration());
        return;
    }
    sequence.GetData()->SetVarPoint("", Center(cell));
    sequence.AddAction("jump");
    sequence.Apply(view->GetRoot());
    if (const std::shared_ptr<KQCellView> target = m_pMapLayer->GetCellView(cell)) {
        target->SetObjectView(view);
    }
    Raise(sequence.GetDuration());
}

void KQAnimationViews::SetDisappearParticleVars(KQAnimActionData& data, const KQObjectView& view,
                                                int32_t cell) {
    // The board is the default parent. FlyIntoGoalDisplay replaces it with the goal layer, so it
    // has to be called after this method, never before.
    data.SetNode("disappear_particle_parent", m_pMapLayer->GetBoardNode());
    const KQColor3B colour =
        kq_GetViewConfig().GetObjectColor(view.GetObject() ? view.GetObject()->GetType() : 0);
    // Colour parts go from 0 to 255 into the range 0 to 1: 51 becomes 0.2. A view without an
    // object takes the colour of type 0.
    data.SetVar("dpa0", colour.r / 255.0f);
    data.SetVar("dpa1", colour.g / 255.0f);
    data.SetVar("dpa2", colour.b / 255.0f);
    data.SetVarPoint("dp_pos", Center(cell));
    // The cast works on the loaded template and gives null both for a missing particle and for one
    // that does not bounce. Either way the script is told 0.
    const auto* debris =
        dynamic_cast<const KQParticleBounce*>(KQParticleMan::FindParticle(kDebrisFile));
    data.SetVar("dp_is_bounce", debris ? 1.0f : 0.0f);
    if (!debris) {
        return;
    }
    data.SetVar("dpa3", debris->startColor().a);
    // Set only for a bouncing template. A missing callback is fatal to a script, so scripts must
    // test "dp_is_bounce" before they name it. The lambda holds a plain this, so this object has
    // to outlive the running action.
    data.SetCallback(
        "play_bounce_disappear_particle",
        [this](const std::map<std::string, float>& values) { CallbackBounceParticle(values); });
}

void KQAnimationViews::CallbackBounceParticle(const std::map<std::string, float>& values) {
    // This runs in the middle of an animation, when the scene may have been left and the board
    // view cleared, so both are checked again here.
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!m_pMapLayer || !scene) {
        QorLog(2, "CallbackBounceParticle: %s", scene ? "no board view" : "no running scene");
        return;
    }
    const auto value = [&values](const char* name) {
        const auto found = values.find(name);
        return found == values.end() ? 0.0f : found->second;
    };
    // The debris is added to the scene, not to the board, so its start has to be turned from board
    // into world coordinates. A value the script did not pass counts as 0.
    const engine::Point at =
        m_pMapLayer->GetBoardNode()->toWorld({value("bounce_startx"), value("bounce_starty")});
    engine::ParticleSystem* system = KQParticleMan::LoadParticle(kDebrisFile, scene, at, true);
    if (!system) {
        return;
    }
    system->setScale(0.5f);
    if (auto* debris = dynamic_cast<KQParticleBounce*>(system)) {
        debris->SoundFirstBounce("debris_falling", 0.5f);
    }
}

// Adds the end of one piece to the caller's sequence and starts it. The piece either flies to the
// goal display or disappears in place; with remove false it stays, and only its soil may go. The
// result is true just for a flight, which tells the caller that the extra count is used up.
bool KQAnimationViews::EraseObject(const std::shared_ptr<KQObjectView>& view,
                                   const std::shared_ptr<KQObject>& object, int32_t cell,
                                   KQAnimActionHelper& sequence, int32_t extra, bool soil,
                                   bool remove) {
    // Read before anything is added, so it is the delay the caller put in. The soil and the ice
    // shards run outside the sequence and need it to start in step with the piece.
    const float start = sequence.GetDuration();
    const bool ice = remove && object && object->GetType() == KQOBJECT_TYPE_ICE;
    if (ice) {
        AppendSound(sequence, "ice_disappear");
    }
    KQTargetLayer::TargetGroupBase* goals =
        m_pTargetLayer ? m_pTargetLayer->m_pTargetGroup : nullptr;
    // Stays -1 without an object or a goal display, and the piece then disappears in place.
    const int target =
        object && goals ? goals->GetTargetIndex(object->GetType(), object->IsClimber()) : -1;
    SetDisappearParticleVars(*sequence.GetData(), *view, cell);
    const bool collected = remove && target >= 0 && !object->IsAngry();
    if (collected) {
        QOR_REQUIRE(view && object, "null object");
        if (object->GetType() == KQOBJECT_TYPE_FLOWER) {
            AppendSound(sequence, "seastar3");
        }
        FlyIntoGoalDisplay(view, cell, sequence, target, extra + object->GetCountOnTarget());
    } else if (remove) {
        if (object && object->GetType() == KQOBJECT_TYPE_WOLF) {
            AppendSound(sequence, "wolf_disappear");
        }
        // Raised over the neighbouring pieces, so they do not cover it while it disappears. The
        // board waits for this sequence to its end, unlike for a flight to the goals.
        view->GetRoot()->setZOrder(200);
        sequence.GetData()->SetVarPoint("da_start", Center(cell));
        sequence.GetData()->SetNode("da_ani_node", view->GetAnimNode());
        sequence.GetData()->SetStringVar("da_ani_name",
                                         view->GetAnimationName(KQANIM_TYPE_DISAPPEAR));
        sequence.AddAction("disappear");
        Raise(sequence.GetDuration());
    }
    // Does not depend on remove: the soil goes even when the piece above it stays.
    if (soil) {
        if (const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(cell)) {
            EraseSoilCell(cellView, start, Center(cell));
        }
    }
    if (ice) {
        PlayParticleLater(m_pMapLayer->GetBoardNode(), Center(cell), kIceShardsFile, start + 0.5f);
    }
    // FlyIntoGoalDisplay has already applied the sequence in the other case; applying it here
    // again would start it twice.
    if (!collected) {
        sequence.Apply(view->GetRoot());
    }
    return collected;
}

void KQAnimationViews::FlyIntoGoalDisplay(const std::shared_ptr<KQObjectView>& view, int32_t cell,
                                          KQAnimActionHelper& sequence, int target, int count) {
    KQTargetLayer::TargetGroupBase* goals = m_pTargetLayer->m_pTargetGroup;
    engine::Node* back = goals->GetBackLayer();
    QOR_REQUIRE(back != nullptr, "the goal group has no back layer");
    const engine::Size onObject = goals->GetScaleOnObject();
    const engine::Point scale{onObject.width * CELL_OBJECT_SCALE,
                              onObject.height * CELL_OBJECT_SCALE};
    // The view itself moves over, so that its animation goes on in the goal display.
    engine::Node* root = view->GetRoot();
    // removeFromParent drops the parent's reference, which could be the last one; this one keeps
    // the node alive until the new parent has it. The false leaves its running actions untouched.
    const engine::Rc<engine::Node> keep(root);
    root->removeFromParent(false);
    back->addChild(root, 1000);
    // The node is now a child of the goal layer, so the board position has to be converted before
    // it is set.
    const engine::Point start = goals->ConvertFromMapSpace(Center(cell));
    const engine::Point end = goals->GetTargetPos(target);
    root->setPosition(start);
    root->setScale(scale.x, scale.y);
    const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
    // Scripts multiply their scales by these variables. They must match the scale just set, or the
    // piece would jump to the board's size when a script scales it.
    data->SetVar("orgScaleX", scale.x);
    data->SetVar("orgScaleY", scale.y);
    data->SetNode("disappear_particle_parent", back);
    data->SetVarPoint("ct_start", start);
    data->SetVarPoint("ct_end", end);
    // Flights take turns at 200 and -200. The flag is static, so the turns carry on over all sets
    // and steps.
    data->SetVar("ct_dir", s_bCollectFlightFlipped ? -200.0f : 200.0f);
    s_bCollectFlightFlipped = !s_bCollectFlightFlipped;
    data->SetNode("ct_ani_node", view->GetAnimNode());
    data->SetStringVar("ct_ani_name", view->GetAnimationName(KQANIM_TYPE_DISAPPEAR));
    const engine::Point path = end - start;
    // The flight time grows with the distance and with a smaller scale: a path of 1000 at scale
    // 0.5 gives 1000 * 0.0009 / 0.5 = 1.8 seconds.
    data->SetVar("ct_time_in", std::hypot(path.x, path.y) * 0.0009f / scale.x);
    data->SetCallback("hit_target", [this](const std::map<std::string, float>& values) {
        CallbackHitTarget(values);
    });
    data->SetVar("target", static_cast<float>(target));
    data->SetVar("count", static_cast<float>(count));
    // The board waits for the piece to set off, not for its flight.
    Raise(sequence.GetDuration());
    // Has to come after the Raise above. Added earlier, the whole flight would count into the time
    // the board waits.
    sequence.AddAction("collect_target");
    sequence.Apply(root);
}

bool KQAnimationViews::s_bCollectFlightFlipped = false;

void KQAnimationViews::DoEraseClimber(const std::shared_ptr<KQObjectView>& view, int32_t cell,
                                      int target, KQAnimActionHelper& sequence, int count) {
    QOR_REQUIRE(view != nullptr, "null object");
    // Comes first because it points the particle parent at the board, which FlyIntoGoalDisplay
    // then replaces.
    SetDisappearParticleVars(*sequence.GetData(), *view, cell);
    FlyIntoGoalDisplay(view, cell, sequence, target, count);
}

// Sends a piece to the goal for its type, to the climber goal, or to both. False means that it
// matched neither and nothing was changed, so the caller still has to erase it.
bool KQAnimationViews::EraseClimber(const std::shared_ptr<KQObjectView>& view,
                                    const std::shared_ptr<KQObject>& object, int32_t cell,
                                    KQAnimActionHelper& sequence, int count, float delay) {
    KQTargetLayer::TargetGroupBase* goals =
        m_pTargetLayer ? m_pTargetLayer->m_pTargetGroup : nullptr;
    if (!object || !goals) {
        return false;
    }
    const int plain = goals->GetTargetIndex(object->GetType(), false);
    const int climber = goals->GetTargetIndex(object->GetType(), true);
    // The plain goal goes first when both exist, and the view itself flies there. With the climber
    // goal alone, the view flies to that one.
    const int first = plain >= 0 ? plain : climber;
    if (first < 0) {
        return false;
    }
    const int total = count + object->GetCountOnTarget();
    DoEraseClimber(view, cell, first, sequence, total);
    if (plain >= 0 && climber >= 0) {
        // The same piece counts for both goals: a copy of it flies to the climber goal.
        const std::shared_ptr<KQObjectView> copy = m_pMapLayer->AddObjectView(cell, object);
        QOR_REQUIRE(copy != nullptr, "new climber view is null!");
        KQAnimActionHelper second;
        // The copy gets its own sequence and delay, since the caller's sequence is already taken
        // by the first flight. Both flights carry the same total.
        second.AddEngineAction(engine::Delay::create(ClampDelay(delay)));
        DoEraseClimber(copy, cell, climber, second, total);
    }
    return true;
}

void KQAnimationViews::AddScoreLabel(int count, engine::Point point) {
    KQTargetLayer::TargetGroupBase* goals =
        m_pTargetLayer ? m_pTargetLayer->m_pTargetGroup : nullptr;
    engine::Node* back = goals ? goals->GetBackLayer() : nullptr;
    // Small counts show no label: 2 shows nothing, 3 shows "*3".
    if (count <= 2 || !back) {
        return;
    }
    KQCCBAnimNode* label = KQCCBAnimNode::CreateWithCache("ccbanim/Score.ccbi", true);
    // A node can have just one parent, so it is freed from any former one before it joins the goal
    // layer. The order 1400 puts it over the collected pieces, which fly at 1000.
    label->removeFromParent(false);
    label->TrySetLabelText("m_pLabel", "*" + std::to_string(count));
    label->setPosition(goals->ConvertFromMapSpace(point));
    back->addChild(label, 1400);
    if (engine::TimelineManager* timelines = GetTimelineManager(label)) {
        timelines->run(timelines->autoPlayName());
    }
}

// Draws the direct pieces together on the generated piece's cell and erases the others where they
// are. The generated piece is then brought in by a second script, which is told how long the
// drawing together takes.
void KQAnimationViews::DisappearMerge(const KQOBJECTS_ERASED& set) {
    QOR_REQUIRE(set.m_kGenerated.m_pObject != nullptr, "new object is null!");
    const int32_t target = CellOf(set.m_kGenerated.m_kPos);
    float merged = 0;
    int32_t extra = set.m_iPlusToTarget;
    for (const KQOBJECT_ERASED& item : set) {
        QOR_REQUIRE(item.m_pObject != nullptr, "object is null!");
        const int32_t cell = CellOf(item.m_kPos);
        const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(cell);
        const std::shared_ptr<KQObjectView> view = cellView ? cellView->GetObjectView() : nullptr;
        if (!view) {
            continue;
        }
        KQAnimActionHelper sequence;
        // Direct pieces glide from their own cell to the target. The longest of these sequences
        // sets the time for the second part; the pieces erased in place do not count into it.
        if (item.m_bIsDirect) {
            view->GetRoot()->setZOrder(200);
            sequence.GetData()->SetVarPoint("dm_start", Center(cell));
            sequence.GetData()->SetVarPoint("dm_end", Center(target));
            SetDisappearParticleVars(*sequence.GetData(), *view, cell);
            sequence.AddAction("disappear_merge");
            merged = std::max(merged, sequence.GetDuration());
            sequence.Apply(view->GetRoot());
            if (item.m_bIsSoilErased) {
                EraseSoilCell(cellView, 0, Center(cell));
            }
        } else {
            EraseObject(view, item.m_pObject, cell, sequence, extra, item.m_bIsSoilErased, true);
            extra = 0;
        }
        // Done before the generated view is put in below. The target may be one of these cells,
        // and clearing it afterwards would drop the new piece.
        cellView->SetObjectView(nullptr);
    }
    const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(target);
    QOR_REQUIRE(cellView != nullptr, "cell view is null!");
    const std::shared_ptr<KQObjectView> view =
        m_pMapLayer->AddObjectView(target, set.m_kGenerated.m_pObject);
    QOR_REQUIRE(view != nullptr, "object view is null!");
    view->GetRoot()->setVisible(false);
    KQAnimActionHelper sequence;
    // The time the second script is given for the merging pieces. It stays 0 when none of the
    // pieces was direct.
    sequence.GetData()->SetVar("dm2_time", merged);
    sequence.GetData()->SetNode("dm2_node", view->GetAnimNode());
    // The piece is shown and erased in one sequence, which EraseObject takes over and applies. It
    // is not set as the cell's view here.
    if (set.m_kGenerated.m_bEraseImmediately) {
        sequence.GetData()->SetVar("dm2_bErasedImmediately", 1);
        sequence.AddAction("disappear_merge_part2");
        Raise(sequence.GetDuration());
        EraseObject(view, set.m_kGenerated.m_pObject, target, sequence, 0, false, true);
        return;
    }
    sequence.GetData()->SetVar("dm2_bErasedImmediately", 0);
    sequence.AddAction("disappear_merge_part2");
    cellView->SetObjectView(view);
    // The board goes on one second before the script ends: a length of 1.8 makes it wait 0.8.
    Raise(sequence.GetDuration() - 1);
    sequence.Apply(view->GetRoot());
}

void KQAnimationViews::ModifyScore(const KQOBJECTS_SCORE_MODIFIED& records, float) {
    // The first record speaks for the whole list; type 2 is left to ModifyScoreByErasingRow.
    if (records.empty() || records.front().m_iModifyType == 2 || !m_pMapLayer) {
        return;
    }
    // All labels are set from the current counts, not just those in the records, so a label whose
    // count has fallen below 2 is hidden as well.
    for (int32_t cell = 0; cell < 64; ++cell) {
        if (const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell)) {
            ShowBonus(*view, view->GetObject() ? view->GetObject()->GetCountOnTarget() : 0);
        }
    }
    for (const KQOBJECT_SCORE_MODIFIED& record : records) {
        if (!OnBoard(record.m_kChanged.m_kPos)) {
            continue;
        }
        const std::shared_ptr<KQObjectView> view =
            m_pMapLayer->GetObjectView(CellOf(record.m_kChanged.m_kPos));
        QOR_REQUIRE(view != nullptr, "invalid object view to modify score");
        // A changed piece must count at least 2 here, the lowest count for which a bonus label is
        // shown.
        QOR_REQUIRE(record.m_iCountOnTarget > 1, "target count == 1!");
        Raise(FlashObject(*view, 0.1f, kScoreFlash,
                          record.m_iModifyType == 1 ? "hero_model_effect_extra" : nullptr));
        Enhance(*view);
    }
}

void KQAnimationViews::ModifyScoreByErasingRow(const KQOBJECTS_SCORE_MODIFIED& records) {
    if (records.empty() || records.front().m_iModifyType != 2 || !m_pMapLayer) {
        return;
    }
    QorLog("ModifyScoreByErasingRow");
    // The lambda runs after a delay, when the presentation may be gone; the weak pointer lets it
    // find out without keeping it alive. The view and the object are held by shared pointers of
    // their own.
    const std::weak_ptr<KQAnimation> self = weak_from_this();
    for (const KQOBJECT_SCORE_MODIFIED& record : records) {
        if (!OnBoard(record.m_kChanged.m_kPos)) {
            continue;
        }
        const int32_t cell = CellOf(record.m_kChanged.m_kPos);
        const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(cell);
        if (!view) {
            QorLog("ModifyScoreByErasingRow No ObjectView %d", cell);
            continue;
        }
        auto arrive = [self, view, object = record.m_kChanged.m_pObject] {
            // A count below 2 just hides the label, with neither flash nor pump.
            if (!ShowBonus(*view, object ? object->GetCountOnTarget() : 0)) {
                return;
            }
            const float flash = FlashObject(*view, 0.1f, kScoreFlash);
            const float pump = Enhance(*view);
            if (const std::shared_ptr<KQAnimation> animation = self.lock()) {
                // Set here because the method has long returned when the flash starts. The maximum
                // keeps a longer wait that is already in place.
                animation->m_fTimer = std::max({animation->m_fTimer, flash, pump});
            }
        };
        // The delay depends on the cell, so the labels change one after another as the row effect
        // reaches them.
        view->GetRoot()->runAction(engine::Sequence::create(
            {engine::Delay::create(GetEraseRowDelay(cell)), engine::Call::create(arrive)}));
    }
    // Added once for the whole list, however many records it has: a timer of 1.2 becomes 1.7.
    m_fTimer += 0.5f;
}

void KQAnimationViews::SoftShakeObject(float delay, float duration, float amplitude,
                                       const std::shared_ptr<KQObjectView>& view, engine::Point,
                                       bool vertical, bool flip) {
    if (!view || !view->GetObject()) {
        return;
    }
    const KQGameConfig& config = kq_GetViewConfig();
    const int32_t type = view->GetObject()->GetType();
    const float time = config.GetObjectShakeTime(type);
    const int32_t wave = config.GetObjectShakeWave(type);
    // A time or wave count of 0 in the configuration means that this type of piece does not shake.
    if (time == 0 || wave == 0) {
        return;
    }
    const float signedAmplitude = flip ? -amplitude : amplitude;
    // The shake moves the holder and not the root, so it can run beside the actions that other
    // methods start on the root.
    engine::Node* holder = view->GetHolder();
    KQActionComposer composer;
    composer.SetOriginScale(1, 1);
    composer.AddDelayAction(delay);
    if (vertical) {
        // A vertical shake takes 1.3 times the configured time: 0.2 becomes 0.26. With flip the
        // amplitude is negative, so the movement begins the other way.
        composer.AddSoftVerticalShakeAction(duration, time * 1.3f, holder->position(),
                                            signedAmplitude, wave);
    } else {
        composer.AddSoftHorizonShakeAction(duration, time, holder->position(), signedAmplitude,
                                           wave);
    }
    composer.Apply(holder, true);
}
