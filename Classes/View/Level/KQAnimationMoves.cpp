// Object views moved from cell to cell and new ones made: moves in place, new objects, falls,
// conveyors and the shuffle. Each keeps the cell views holding the model's board.
#include "Classes/View/Level/KQAnimationViews.h"

#include <cmath>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQAnimationTiming.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Show.h"
#include "engine/nodes/ColorNode.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Cells are numbered row by row: x 3, y 2 gives 19. There is no range check, so an index off the
// board gives a number that is wrong or belongs to another cell.
int32_t CellOf(const KQCELLINDEX& index) {
    return index.x + 8 * index.y;
}

// Has to be asked before CellOf, because x 8, y 0 would become 8, the number of x 0, y 1.
bool OnBoard(const KQCELLINDEX& index) {
    return index.x >= 0 && index.x < 8 && index.y >= 0 && index.y < 8;
}

// The notice of a board without moves stands over everything else of the level.
constexpr int kNoMoveNoticeZOrder = 1000;

// The sequence that waits and then plays the view's disappearing script.
float SimpleDisappear(const std::shared_ptr<KQObjectView>& view, float wait) {
    KQAnimActionHelper old;
    // The wait goes in first because the helper's actions run in the order they are added. The
    // returned duration therefore includes the wait, and callers can pass it to Raise.
    old.AddEngineAction(engine::Delay::create(ClampDelay(wait)));
    old.AddAction("simple_disappear");
    old.Apply(view->GetRoot());
    return old.GetDuration();
}

// The sequence that waits and then takes the view off the board.
float DelayedRemove(const std::shared_ptr<KQObjectView>& view, float wait) {
    KQAnimActionHelper old;
    old.AddEngineAction(engine::Delay::create(ClampDelay(wait)));
    old.AddEngineAction(engine::RemoveFromParent::create());
    old.Apply(view->GetRoot());
    return old.GetDuration();
}

}  // namespace

// The cell views change hands at once, while the jump is seen only after the delay. Code that runs
// next therefore finds the views already in their new cells.
void KQAnimationViews::MoveObject(float delay) {
    if (!m_pCurStep) {
        return;
    }
    for (const KQOBJECT_MOVED& moved : m_pCurStep->GetObjectsMoved()) {
        const int32_t from = CellOf(moved.m_kFrom);
        const int32_t to = CellOf(moved.m_kTo.m_kPos);
        const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(from);
        QOR_REQUIRE(view != nullptr, "Object view is null!");
        const std::shared_ptr<KQCellView> source = m_pMapLayer->GetCellView(from);
        QOR_REQUIRE(source != nullptr, "Cell view is null!");
        const std::shared_ptr<KQCellView> target = m_pMapLayer->GetCellView(to);
        QOR_REQUIRE(target != nullptr, "Cell view is null!");
        // Read before the target gets its new view; afterwards the cell would no longer lead to
        // the view that has to disappear.
        const std::shared_ptr<KQObjectView> old = target->GetObjectView();
        // Lifts the view for the jump; the script receives the landing row's own order as
        // "zorder".
        view->GetRoot()->setZOrder(1000);
        // The source is cleared before the target is set. Should both be the same cell, this order
        // leaves the view in place, while the reverse would empty the cell.
        source->SetObjectView(nullptr);
        target->SetObjectView(view);
        KQAnimActionHelper sequence;
        const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
        data->SetNode("zhayanode", view->GetAnimNode());
        data->SetStringVar("zhayaCCBAni", "");
        data->SetVar("appear_jump_time", 0.4f);
        data->SetNode("ccbnode", view->GetAnimNode());
        data->SetVar("zorder",
                     static_cast<float>(KQMapLayer::GetZOrderAtRow(moved.m_kTo.m_kPos.y)));
        data->SetVarPoint("appear_jump_to", Center(to));
        data->SetVar("wait", delay);
        // A polar bear takes the fixed name "enter0" and other objects ask their view for one. A
        // record without an object counts as no bear.
        const bool bear =
            moved.m_kTo.m_pObject && moved.m_kTo.m_pObject->GetType() == KQOBJECT_TYPE_POLAR_BEAR;
        data->SetStringVar("enter0", bear ? "enter0" : view->GetAnimationName(KQANIM_TYPE_ENTER));
        sequence.AddEngineAction(engine::Delay::create(ClampDelay(delay)));
        sequence.AddAction("move_object");
        sequence.Apply(view->GetRoot());
        Raise(sequence.GetDuration());
        // When an object moves onto its own cell, the old view is the moving one and must not be
        // made to disappear.
        if (old && old != view) {
            // Starts 0.01 seconds after the 0.4 given as the jump time, so the old object goes
            // once the new one has come down. A delay of 0.2 gives 0.61.
            Raise(SimpleDisappear(old, delay + 0.41f));
        }
    }
}

// Each new object gets a view in its cell at once, plus a sequence that decides when and how it is
// seen. The generate type picks that sequence and what happens to the cell's former view, which
// runs a sequence of its own on its own root. Both lengths go to Raise, so the caller's timer
// takes account of either one.
void KQAnimationViews::NewGenObjects(float delay, const KQOBJECTS_NEW_GENERATED& records) {
    if (!m_pMapLayer) {
        return;
    }
    QorLog("NewGenObjects");
    // Kept from before the loop, because the Raise calls inside it work on the timer and type 6
    // needs the value at entry for each of its objects.
    const float entry = m_fTimer;
    for (const KQOBJECT_NEW_GENERATED& record : records) {
        const engine::Point source = Center(CellOf(record.m_kSource.m_kPos));
        for (const KQOBJECT_WITH_POS& created : record.m_aNewObjects) {
            const int32_t cell = CellOf(created.m_kPos);
            const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(cell);
            if (!cellView) {
                QorLog(2, "%s: no cell view at %d", "NewGenObjects", cell);
                // Skips this one object; the rest of the record is still shown.
                continue;
            }
            // Must be taken before AddObjectView and SetObjectView put the new view in the cell.
            const std::shared_ptr<KQObjectView> old = cellView->GetObjectView();
            const std::shared_ptr<KQObjectView> view =
                m_pMapLayer->AddObjectView(cell, created.m_pObject);
            QOR_REQUIRE(view != nullptr, "object view is null!");
            cellView->SetObjectView(view);
            engine::ColorNode* root = view->GetRoot();
            KQAnimActionHelper sequence;
            sequence.GetData()->SetNode("zhayanode", view->GetAnimNode());
            sequence.GetData()->SetStringVar("zhayaCCBAni", "");
            // Stays 0 when the cell was empty, as there is then no former view to wait for.
            float oldLength = 0;
            switch (record.m_iGenerateType) {
                case 0:
                    // The view starts at no size on the source cell's centre, set below, and the
                    // jump script takes it to its own cell.
                    root->setScale(0);
                    sequence.AddEngineAction(engine::Delay::create(0.1f));
                    sequence.GetData()->SetVar("appear_jump_time", 0.7f);
                    sequence.GetData()->SetVarPoint("appear_jump_to", Center(cell));
                    sequence.AddAction("appear_jump");
                    oldLength = old ? SimpleDisappear(old, delay) : 0;
                    break;
                case 1: {
                    KQAudioManager::PlaySoundFile("wolf_appear", 0);
                    root->setVisible(false);
                    float eaten = 0;
                    if (old) {
                        old->GetRoot()->setZOrder(1000);
                        // The returned time serves twice: as the wait before the old view is
                        // removed and as the wait before the new one shows, so one replaces the
                        // other without a gap. In an empty cell it stays 0 and the new view shows
                        // at once, whatever the delay.
                        eaten = old->PlayAnimation(KQANIM_TYPE_BEICHI, delay);
                        oldLength = DelayedRemove(old, eaten);
                    }
                    sequence.AddEngineAction(engine::Delay::create(ClampDelay(eaten)));
                    sequence.AddEngineAction(engine::Show::create());
                    break;
                }
                case 2:
                    root->setVisible(false);
                    // The configured appear delay moves the moment the new view shows, but not the
                    // old view's start, which is fixed at 0.4 seconds after the delay.
                    sequence.AddEngineAction(engine::Delay::create(
                        ClampDelay(delay + KQVersionConfig::Config().m_fAppearDelay)));
                    sequence.AddEngineAction(engine::Show::create());
                    oldLength = old ? SimpleDisappear(old, delay + 0.4f) : 0;
                    break;
                case 6:
                    // The jump onto the ice waits for the phase before it, which may be empty.
                    root->setVisible(false);
                    sequence.AddEngineAction(engine::Delay::create(ClampDelay(entry - 0.1f)));
                    sequence.AddEngineAction(engine::Show::create());
                    sequence.GetData()->SetVar("appear_jump_time", 0.7f);
                    sequence.GetData()->SetVarPoint("appear_jump_to", Center(cell));
                    sequence.AddAction("appear_jump");
                    KQAudioManager::PlaySoundFile("bear_ice", 0);
                    // The duration is read after the jump has been added, so the old view stays
                    // until the jump is over. Read any earlier, it would leave out the jump.
                    oldLength = old ? DelayedRemove(old, sequence.GetDuration()) : 0;
                    break;
                case 7:
                    sequence.GetData()->SetVarPoint("dm_end", Center(cell));
                    sequence.AddAction("climb_new");
                    // The old view goes without a wait, and the new one is not hidden first as in
                    // most of the other types.
                    oldLength = old ? DelayedRemove(old, 0) : 0;
                    break;
                default: {
                    root->setVisible(false);
                    // Without an old view the wait is the plain delay; with one it becomes the
                    // time its disappearing animation returns.
                    float gone = delay;
                    if (old) {
                        gone = old->PlayAnimation(KQANIM_TYPE_DISAPPEAR, delay);
                        oldLength = DelayedRemove(old, gone);
                    }
                    sequence.AddEngineAction(engine::Delay::create(ClampDelay(gone)));
                    sequence.AddEngineAction(engine::Show::create());
                    // Nothing changes on screen here. The extra 0.2 seconds lengthen the sequence,
                    // so the time given to Raise runs on past the moment the view shows.
                    sequence.AddEngineAction(engine::Delay::create(0.2f));
                    break;
                }
            }
            sequence.Apply(root);
            // Only type 0 starts away from its cell. Type 6 also runs the jump script, but from
            // its own cell.
            root->setPosition(record.m_iGenerateType == 0 ? source : Center(cell));
            // Lower than the 1000 given to an eaten view in type 1, so that view is drawn over its
            // successor.
            root->setZOrder(500);
            Raise(sequence.GetDuration());
            Raise(oldLength);
        }
    }
}

// Works in two passes. The first takes a view for each frame and empties the start cells, the
// second plays the falls and fills the last cells. In one pass, A falling from row 1 to row 2
// would be put where B still stands, and B's frame would then lift A instead of B.
void KQAnimationViews::DropObjects() {
    QorLog("Drop Objects");
    // Reset before the early return, so a call without a step leaves no time from an earlier
    // phase.
    m_fTimer = 0;
    if (!m_pCurStep || !m_pMapLayer) {
        return;
    }
    const KQOBJECT_FRAMES& frames = m_pCurStep->GetMoveFrames();
    std::vector<std::shared_ptr<KQObjectView>> views;
    for (const KQOBJECT_FRAME& frame : frames.m_aFrames) {
        std::shared_ptr<KQObjectView> view;
        if (frame.m_bIsNew) {
            // An object from the generating row starts one row above its start cell. For x 3, y 0
            // that is y -1, which CellOf turns into -5, a number outside the board's 0 to 63.
            const KQCELLINDEX start = frame.m_bInGenRow
                                          ? KQCELLINDEX(frame.m_kStart.x, frame.m_kStart.y - 1)
                                          : frame.m_kStart;
            view = m_pMapLayer->AddObjectView(CellOf(start), frame.m_pObject);
        } else {
            const std::shared_ptr<KQCellView> cellView =
                m_pMapLayer->GetCellView(CellOf(frame.m_kStart));
            QOR_REQUIRE(cellView != nullptr, "cell view is null!");
            view = cellView->GetObjectView();
            QOR_REQUIRE(view != nullptr, "object view is null!");
            cellView->SetObjectView(nullptr);
        }
        QOR_REQUIRE(view != nullptr, "object view is null!");
        // One view is stored per frame, in frame order, because the second pass pairs views[i]
        // with m_aFrames[i].
        views.push_back(view);
    }
    const int32_t genRow = m_pCurStep->GetCellMap() ? m_pCurStep->GetCellMap()->GetGenRow() : 0;
    for (size_t i = 0; i < views.size(); ++i) {
        const std::shared_ptr<KQObjectView>& view = views[i];
        const KQOBJECT_FRAME& frame = frames.m_aFrames[i];
        // The plan holds the whole path as a list of steps. The loop below translates them one for
        // one into the view's sequence, so their order is the order seen.
        const KQDropPlan plan = PlanDrop(frame, genRow);
        KQAnimActionHelper sequence;
        const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
        for (const KQDropAction& action : plan.m_aActions) {
            switch (action.m_eKind) {
                case KQDropAction::Show:
                    sequence.AddEngineAction(engine::Show::create());
                    break;
                case KQDropAction::Hide:
                    sequence.AddEngineAction(engine::Hide::create());
                    break;
                case KQDropAction::Wait:
                    sequence.AddEngineAction(engine::Delay::create(action.m_fSeconds));
                    break;
                case KQDropAction::Drop:
                    // One data object serves the whole sequence and these names are reused for
                    // each fall, so they have to be set before the AddAction that belongs to them.
                    data->SetVarPoint("start", m_pMapLayer->GetCellCenter(action.m_kStart));
                    data->SetVarPoint("end", m_pMapLayer->GetCellCenter(action.m_kEnd));
                    data->SetVar("nonLinear", action.m_bFlag ? 1.0f : 0.0f);
                    sequence.AddAction("drop");
                    break;
                case KQDropAction::Landing: {
                    // A climber that lands in a row the model calls dangerous for it shows its
                    // warning instead of the usual landing animation.
                    const bool warn =
                        frame.m_pObject && frame.m_pObject->IsClimber() &&
                        m_pCurStep->GetCellMap() &&
                        m_pCurStep->GetCellMap()->IsDangerousRowForClimber(action.m_kStart.y);
                    // At this point the duration covers just the steps added so far, which is the
                    // moment of landing. The call must stay ahead of "drop_stop", which would push
                    // the shake past it.
                    SoftShakeObject(sequence.GetDuration(), 0, 0.2f, view,
                                    m_pMapLayer->GetCellCenter(action.m_kStart), true, true);
                    data->SetNode("zhayanode", view->GetAnimNode());
                    data->SetStringVar(
                        "zhayaCCBAni",
                        warn ? "climber_warn0" : view->GetAnimationName(KQANIM_TYPE_ZHAYAN));
                    data->SetVarPoint("", m_pMapLayer->GetCellCenter(action.m_kStart));
                    data->SetVar("final", action.m_bFlag ? 1.0f : 0.0f);
                    sequence.AddAction("drop_stop");
                    break;
                }
            }
        }
        sequence.Apply(view->GetRoot());
        // Checked before CellOf, since an index off the board could turn into the number of a
        // different cell and put the view there.
        QOR_REQUIRE(OnBoard(plan.m_kLast), "index out of range!");
        const int32_t last = CellOf(plan.m_kLast);
        if (const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(last)) {
            cellView->SetObjectView(view);
        }
        view->GetRoot()->setZOrder(KQMapLayer::GetZOrderAtRow(plan.m_kLast.y));
        Raise(sequence.GetDuration());
    }
    // Has to wait for the second pass; between the two, the falling views belong to no cell.
    CheckObjectConsistent();
    // Takes the timer as it stands after the falls, so the changes of state are timed from them.
    ModifyAngry(m_fTimer, m_pCurStep->GetObjectsStateModifiedPostFill());
}

// Other objects than climbers get an empty name. Without data or an object nothing is set at all.
void KQAnimationViews::SetObjectEnter0ForAnimActionHelper(KQAnimActionData* data,
                                                          const std::shared_ptr<KQObject>& object,
                                                          bool warn, const std::string& name) {
    if (!data || !object) {
        return;
    }
    data->SetStringVar("enter0", object->IsClimber() ? (warn ? "climber_warn0" : name) : "");
}

void KQAnimationViews::ConveyObjects() {
    if (!m_pCurStep || !m_pMapLayer) {
        return;
    }
    // The same wait goes to each moved object, so the belts run together, after whatever the timer
    // already held.
    const float wait = m_fTimer;
    float longest = 0;
    const std::shared_ptr<KQCellMap> map = m_pCurStep->GetCellMap();
    for (const std::vector<KQOBJECT_CYCLE_MOVE>& group : m_pCurStep->GetCycleObjectsMoved()) {
        // The views of the whole group are read before any cell is written, because in a cycle
        // each target can be another move's source. With A to B and B to A, writing A's view into
        // B first would lose B's.
        std::vector<std::shared_ptr<KQObjectView>> views;
        for (const KQOBJECT_CYCLE_MOVE& move : group) {
            // An empty cell adds a null, which keeps views[i] in step with group[i].
            views.push_back(m_pMapLayer->GetObjectView(CellOf(move.m_kFrom)));
        }
        for (size_t i = 0; i < group.size(); ++i) {
            const KQOBJECT_CYCLE_MOVE& move = group[i];
            const std::shared_ptr<KQCell> source = map ? map->GetCell(move.m_kFrom) : nullptr;
            if (!source) {
                QorLog(2, "no src cell %d in cycle move!", static_cast<int32_t>(i));
                continue;
            }
            const std::shared_ptr<KQCell> target = map->GetCell(move.m_kTo);
            if (!target) {
                QorLog(2, "no dst cell %d in cycle move!", static_cast<int32_t>(i));
                continue;
            }
            const int32_t to = CellOf(move.m_kTo);
            if (const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(to)) {
                // Written even when the view is null: an empty source has to empty its target, or
                // the target would keep a view that has moved on.
                cellView->SetObjectView(views[i]);
            }
            if (!move.m_pObject || !views[i]) {
                continue;
            }
            KQAnimActionHelper sequence;
            const std::shared_ptr<KQAnimActionData> data = sequence.GetData();
            data->SetNode("ccbnode", views[i]->GetAnimNode());
            data->SetVar("zorder", static_cast<float>(KQMapLayer::GetZOrderAtRow(move.m_kTo.y)));
            data->SetVar("wait", wait);
            SetObjectEnter0ForAnimActionHelper(data.get(), move.m_pObject, move.m_bDanger,
                                               "climber_enter0");
            const KQCELLINDEX step(source->GetConveyorDir());
            // The neighbour that the source's belt points to. From x 3, y 2 with direction 1, 0 it
            // is x 4, y 2; if the model's target is that cell, one straight move is enough.
            const KQCELLINDEX expected(move.m_kFrom.x + step.x, move.m_kFrom.y + step.y);
            const engine::Point end = Center(to);
            data->SetVarPoint("end", end);
            if (expected == move.m_kTo) {
                sequence.AddAction("convey_obj");
            } else {
                const KQCELLINDEX back(target->GetConveyorDir());
                const engine::Point from = Center(CellOf(move.m_kFrom));
                // The target is not the next cell, so the move comes in two parts. The object
                // leaves by half a cell, 64 of 128 units, along the source's belt, and comes in
                // from half a cell behind the target along the target's own. The y sign is turned
                // because rows count downwards while view heights count upwards.
                data->SetVarPoint("end0", from + engine::Point{step.x * 64.0f, -step.y * 64.0f});
                data->SetVarPoint("start", end - engine::Point{back.x * 64.0f, -back.y * 64.0f});
                sequence.AddAction("convey_obj_ex");
            }
            sequence.Apply(views[i]->GetRoot());
            // Each move played counts as 0.4 seconds; a call that plays none leaves 0.
            longest = std::max(longest, 0.4f);
        }
    }
    Raise(longest);
}

void KQAnimationViews::Shuffle() {
    QOR_REQUIRE(m_pCurStep && m_pCurStep->GetStepType() == KQSTABLIZE_STEP_TYPE_SHUFFLE,
                "Step should be shuffle step...");
    m_fTimer = 0;
    const KQOBJECTS_WITH_POS moved = m_pCurStep->GetShuffleResult();
    // An empty result shows no notice, plays no sound and leaves the timer at 0.
    if (moved.empty() || !m_pMapLayer) {
        return;
    }
    ShowNoMoveNotice();
    KQAudioManager::PlaySoundFile("shuffle", 0);
    std::vector<std::shared_ptr<KQObjectView>> views;
    for (const KQOBJECT_WITH_POS& entry : moved) {
        // The model has been shuffled already: the record's position is where the object was, and
        // its parent cell is where it belongs now.
        const std::shared_ptr<KQCell> cell = entry.m_pObject->GetParentCell();
        QOR_REQUIRE(cell != nullptr, "cell is null!");
        const int32_t from = CellOf(entry.m_kPos);
        const std::shared_ptr<KQObjectView> view = m_pMapLayer->GetObjectView(from);
        QOR_REQUIRE(view != nullptr, "object view is null!");
        const engine::Point start = Center(from);
        const engine::Point end = Center(CellOf(cell->GetIndex()));
        KQAnimActionHelper sequence;
        sequence.GetData()->SetVarPoint("shuffle_start", start);
        sequence.GetData()->SetVarPoint("shuffle_end", end);
        const float distance = std::hypot(end.x - start.x, end.y - start.y);
        // 0.07 seconds for each cell of straight distance, so far objects travel longer at the
        // same speed. Three columns and four rows are 640 units, or 5 cells, and take 0.35
        // seconds.
        sequence.GetData()->SetVar("shuffle_time", distance / 128 * 0.07f);
        sequence.AddAction("shuffle");
        sequence.Apply(view->GetRoot());
        Raise(sequence.GetDuration());
        // Cells are only emptied in this pass and filled in the next. The shuffled cells trade
        // places, so filling here would let a later clearing wipe a view that had just arrived.
        m_pMapLayer->GetCellView(from)->SetObjectView(nullptr);
        views.push_back(view);
    }
    for (size_t i = 0; i < moved.size(); ++i) {
        const std::shared_ptr<KQCell> cell = moved[i].m_pObject->GetParentCell();
        QOR_REQUIRE(cell != nullptr, "cell is null!");
        const KQCELLINDEX index = cell->GetIndex();
        // views[i] belongs to moved[i], as the first pass adds one view per entry.
        m_pMapLayer->GetCellView(CellOf(index))->SetObjectView(views[i]);
        views[i]->GetRoot()->setZOrder(KQMapLayer::GetZOrderAtRow(index.y));
    }
}

void KQAnimationViews::ShowNoMoveNotice() {
    // Over the goal display; a presentation without one puts it on the board view, as it does
    // the item cursor.
    engine::Node* parent = m_pTargetLayer ? m_pTargetLayer->parent() : nullptr;
    if (!parent) {
        QorLog(1, "%s:%d, %s", "Shuffle", __LINE__, "no goal display, the notice is on the board");
        parent = m_pMapLayer;
    }
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    // Without a scene the notice is left out and Shuffle goes on with the moves.
    if (!scene) {
        QorLog(2, "%s:%d, %s", "Shuffle", __LINE__, "no scene to show NoPossMove.ccbi");
        return;
    }
    scene->loadFromFile("NoPossMove.ccbi", parent)->setZOrder(kNoMoveNoticeZOrder);
}
