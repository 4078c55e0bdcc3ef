/*
 * Gathers the small steps that dialogs repeat into free functions: passing the press gate, leaving
 * the dialog stack, binding members of a scene file, swapping an area for a scroll view and
 * reaching parts of the runtime. The functions keep no state of their own; the current scene and
 * the runtime are looked up anew in each call, and either may be absent. A button handler calls
 * KQPress first and goes on only when it returns true.
 */
#include "KQDialogSteps.h"

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/Rc.h"
#include "engine/nodes/Node.h"
#include "libQorSDK/core/internal/QorEventManager.h"

// A refused press returns before OnButtonClick, so it has none of a click's effects either.
bool KQPress(KQCCBDialog& dialog, engine::Node* sender) {
    if (!dialog.CanOperate(true)) {
        return false;
    }
    dialog.OnButtonClick(sender);
    return true;
}

void KQDisappearAndPop(KQCCBDialog& dialog) {
    dialog.PlayAnimation(KQCCBDialog::kDisappear);
    if (GameBaseScene* scene = KQCCBDialog::CurrentScene()) {
        scene->popDialog();
    }
}

// popDialog takes off whichever dialog is on top, so the identity is compared first. With A below
// B, a late answer for A takes out A and leaves B open; A then goes without the animation. Without
// a scene nothing happens.
void KQDisappearAndLeaveStack(KQCCBDialog& dialog) {
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    if (scene && scene->getTopDialog() == &dialog) {
        KQDisappearAndPop(dialog);
        return;
    }
    if (scene) {
        scene->removeDialog(&dialog);
    }
}

bool KQBindNodeSlot(const std::string& name, engine::Node* node,
                    std::initializer_list<std::pair<const char*, engine::Node**>> slots) {
    for (const auto& [member, slot] : slots) {
        if (name == member) {
            *slot = node;
            return true;
        }
    }
    return false;
}

// The area must have a parent. Its size, position and z order are read before they are reset
// further down.
KQScrollView* KQReplaceWithScrollView(engine::Node* area) {
    engine::Node* parentNode = area->parent();
    // Removing the area from its parent could release the last reference to it; this one keeps it
    // alive past setContainer.
    const engine::Rc<engine::Node> keep(area);
    KQScrollView* view = KQScrollView::create(area->contentSize(), nullptr);
    view->setPosition(area->position());
    parentNode->addChild(view, area->zOrder());
    area->removeFromParent(false);
    area->setPosition({0, 0});
    area->setZOrder(0);
    view->setContainer(area);
    view->m_iDirection = KQScrollView::kVertical;
    return view;
}

void KQRequireRowParts(KQCCBAnimNode& row, std::initializer_list<const char*> parts) {
    // GetVar is called for its failure alone; the part it returns is dropped.
    for (const char* part : parts) {
        row.GetNodeHelper().GetVar(part);
    }
}

void KQSetVisible(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

// A single digit can follow the stem: with a count of 6, "m_pPhoto6" gives 5, while "m_pPhoto0"
// (-1), "m_pPhoto7" (6) and "m_pPhoto10" (too long) give -1.
int KQNumberedMemberSlot(const std::string& name, const std::string& stem, int count) {
    if (name.size() != stem.size() + 1 || name.compare(0, stem.size(), stem) != 0) {
        return -1;
    }
    const int slot = name.back() - '1';
    return slot >= 0 && slot < count ? slot : -1;
}

void KQChooseOkOrShare(engine::Node* ok, engine::Node* share) {
    if (!ok || !share) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    // Without a runtime or a user this is false, which leaves the share button showing.
    const bool okOnly = user && IsGooglePlayerUserOnIos(user->GetSocialUserId());
    ok->setVisible(okOnly);
    share->setVisible(!okOnly);
}

std::shared_ptr<KQSetting> KQRuntimeSetting() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetSetting() : nullptr;
}

std::shared_ptr<KQSocialManager> KQRuntimeSocialManager() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetSocialManager() : nullptr;
}

std::string KQRuntimeConfigText(const std::string& key) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetConfigText(key) : std::string();
}

void KQTrack(int trackingId) {
    QorEventManager::GetInstance()->DispatchEvent(KQTrackingEvent(trackingId));
}
