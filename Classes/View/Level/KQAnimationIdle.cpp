// The presentation's small plays outside the board steps: the feedback on a pressed and
// released object, the move hint after idleness, the idle animations while waiting and the
// praise at the end of a move that collected many target pieces.
#include <cstdlib>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Among siblings a pressed object draws above a hinted one, and a hinted one above an object that
// was just released: 200, 150, 100.
constexpr int kPressedZ = 200;
constexpr int kReleasedZ = 100;
constexpr int kHintZ = 150;
constexpr int kPraiseZ = 1000;

struct Praise {
    // Exclusive lower bound: 36 pieces earn the first entry, while exactly 35 fall through to the
    // second.
    int32_t above;
    const char* file;
    const char* sound;
};
// By the pieces collected during the move, highest first.
constexpr Praise kPraises[] = {
    {35, "Perfect.ccbi", "cheer3"},
    {25, "Great.ccbi", "cheer2"},
    {15, "Cool.ccbi", "cheer1"},
};

// A missing runtime or intro manager counts as no tutorial, so hints stay allowed in that case.
bool TutorialActive() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    return intro && intro->IsIntroShowed();
}

// A view without a cell counts as not frozen.
bool IsFrozen(const KQCellView& cell) {
    return cell.GetCell() && cell.GetCell()->IsFrozen();
}

}  // namespace

// Press and release share this path and run the same "release" action on the object's root node;
// they differ only in the z-order and in the extra animation for a press. Returns false, with
// nothing changed, when the map layer, the object view or its root is absent.
bool KQAnimationViews::Touch(int32_t cell, int z, bool pressed) {
    const std::shared_ptr<KQObjectView> view =
        m_pMapLayer ? m_pMapLayer->GetObjectView(cell) : nullptr;
    if (!view || !view->GetRoot()) {
        return false;
    }
    view->GetRoot()->setZOrder(z);
    KQAnimActionHelper sequence;
    sequence.GetData()->SetVarPoint("", Center(cell));
    sequence.AddAction("release");
    sequence.Apply(view->GetRoot());
    if (pressed) {
        view->PlayAnimation(KQANIM_TYPE_ZHAYAN, 0);
    }
    return true;
}

bool KQAnimationViews::PressObject(int32_t cell) {
    return Touch(cell, kPressedZ, true);
}

bool KQAnimationViews::ReleaseObject(int32_t cell) {
    return Touch(cell, kReleasedZ, false);
}

// Plays the hint on the objects of one possible move. Does nothing while an intro is showing or
// before the level and map layer exist.
void KQAnimationViews::ShowHint() {
    const std::shared_ptr<KQLevelRuntime> level = GetLevelRuntime();
    if (TutorialActive() || !level || !m_pMapLayer) {
        return;
    }
    const KQOBJECT_POSSIBLEMOVE move = level->FindOnePossibleMove(false);
    for (const std::shared_ptr<KQObject>& object : move.m_kObjects) {
        const int32_t cell = m_pMapLayer->FindObject(object);
        // A negative index means the map layer has no cell for this object, so it is skipped and
        // the rest of the move is still hinted.
        if (cell < 0) {
            continue;
        }
        const std::shared_ptr<KQCellView> cellView = m_pMapLayer->GetCellView(cell);
        const std::shared_ptr<KQObjectView> view = cellView ? cellView->GetObjectView() : nullptr;
        QOR_REQUIRE(view != nullptr, "Object view is null!");
        // Puts the object back on its cell centre first, so the hint does not start from an offset
        // left by an earlier animation.
        view->GetRoot()->setPosition(Center(cell));
        KQAnimActionHelper sequence;
        // A frozen object and its trap get the same action through separate helpers, one for each
        // node. A frozen cell without a trap view takes the ordinary hint below.
        if (IsFrozen(*cellView) && cellView->GetTrap()) {
            KQAnimActionHelper trap;
            trap.AddAction("hint_frozen");
            trap.Apply(cellView->GetTrap());
            sequence.AddAction("hint_frozen");
        } else {
            sequence.GetData()->SetVarPoint("", Center(cell));
            sequence.AddAction("hint");
        }
        sequence.Apply(view->GetRoot());
        view->GetRoot()->setZOrder(kHintZ);
    }
}

void KQAnimationViews::ShowRest() {
    // Picks one of 64 cells, 0 to 63. There is no second draw: if the cell turns out unsuitable,
    // this call plays nothing.
    const int32_t cell = static_cast<int32_t>(lrand48() % 64);
    const std::shared_ptr<KQCellView> cellView =
        m_pMapLayer ? m_pMapLayer->GetCellView(cell) : nullptr;
    // The null test must stay first, because IsFrozen takes the view by reference.
    if (!cellView || IsFrozen(*cellView) || !cellView->GetObjectView() || !m_pGameConfig ||
        !m_pGameConfig->GetEnableIdleAnim()) {
        return;
    }
    const std::shared_ptr<KQObjectView>& view = cellView->GetObjectView();
    const std::shared_ptr<const KQCellMap> cells = m_pMapLayer->GetCellMap();
    // Rows hold 8 cells, so cell 19 lies in row 19 / 8 = 2. A climber in a row reported as
    // dangerous gets no idle animation.
    if (view->GetObject() && view->GetObject()->IsClimber() && cells &&
        cells->IsDangerousRowForClimber(cell / 8)) {
        return;
    }
    view->PlayAnimation(KQANIM_TYPE_IDLE, 0);
}

// The first threshold exceeded wins, so the table must stay in descending order. With 30 pieces,
// 35 is skipped and 25 matches, giving "Great.ccbi"; with 15 or fewer nothing is shown.
void KQAnimationViews::ShowPraise() {
    for (const Praise& praise : kPraises) {
        if (m_iComboCount <= praise.above) {
            continue;
        }
        GameBaseScene* scene = KQCCBDialog::CurrentScene();
        engine::Node* parent = m_pTargetLayer ? m_pTargetLayer->parent() : nullptr;
        if (KQCCBDialog* shown = scene ? scene->loadFromFile(praise.file, parent) : nullptr) {
            shown->setZOrder(kPraiseZ);
        }
        // The timer and sound do not depend on the dialog: they are set and played even if there
        // is no scene or loading returns null.
        m_fTimer = 0.2f;
        KQAudioManager::PlaySoundFile(praise.sound, 0);
        break;
    }
    // Cleared even when no praise was earned, so the pieces of one move do not count towards the
    // next.
    m_iComboCount = 0;
}
