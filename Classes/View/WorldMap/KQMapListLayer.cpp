/*
 * Builds a scrolling list of the game's scenes and opens it at the scene the player is viewing.
 * AfterCreate does the lasting work: it sizes the scroll content, places an entry for each scene
 * id and records the entry's height in m_mapItemY. A later show looks the current scene up in that
 * map, so opening the list again moves the scroll offset without rebuilding entries. Closing goes
 * through onClose, which starts the closing timeline and pops the dialog.
 */
#include "Classes/View/WorldMap/KQMapListLayer.h"

#include <algorithm>
#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQMapItem.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "engine/scenes/TimelineManager.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kBottomMargin = 50;

}  // namespace

KQMapListLayer::KQMapListLayer() {
    SetMenuSelector("onClose", &KQMapListLayer::onClose);
}

void KQMapListLayer::AfterCreate() {
    m_pMapScroll = GetNodeHelper().TryGetVar("m_pMapScroll");
    QOR_REQUIRE(m_pMapScroll && m_pMapScroll->parent(), "missing control");
    m_pScrollView = KQReplaceWithScrollView(m_pMapScroll);

    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (runtime) {
        const auto& ids = runtime->GetSceneIds();
        const float width = m_pMapScroll->contentSize().width;
        // Ten scenes give 10 * 160 + 50 = 1650, with the last entry at 80 + 9 * 160 = 1520, so
        // there is room above it. A short list is stretched to the height of the view.
        const float height =
            std::max(m_pScrollView->getViewSize().height,
                     static_cast<float>(ids.size()) * kItemSpacing + kBottomMargin);
        m_pMapScroll->setContentSize({width, height});
        m_pScrollView->setContentOffset({0, 0});
        float y = kFirstItemY;
        for (int32_t sceneId : ids) {
            auto* item = dynamic_cast<KQMapItem*>(KQCCBCache::LoadCCB(kItemFile));
            QOR_REQUIRE(item != nullptr, "ccbanim/MapItem.ccbi is no map item");
            item->setSceneId(sceneId);
            item->setPosition({width * 0.5f, y});
            m_pMapScroll->addChild(item);
            m_mapItemY[sceneId] = y;
            y += kItemSpacing;
        }
    }
    setKeypadEnabled(true);
    // In place of the base's removal at the end of "Disappear": the list is pushed again.
    if (engine::TimelineManager* timelines = GetAnimManager()) {
        timelines->setCompletionCallback([this] { animationCompletedCallback(); });
    }
}

// Without a runtime, a world map or a recorded entry the scroll offset stays as it was, and the
// opening timeline still plays.
void KQMapListLayer::show() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const auto* map =
        runtime ? dynamic_cast<KQWorldMapLayer*>(runtime->GetWorldMapLayer()) : nullptr;
    if (map && m_pScrollView) {
        const auto found = m_mapItemY.find(map->GetSceneId());
        if (found != m_mapItemY.end()) {
            // The fifth entry lies at 720, so the offset is 240 - 720 = -480, which brings that
            // entry to 240 in the view.
            m_pScrollView->setContentOffset({0, kCurrentItemY - found->second}, false);
        }
    }
    PlayAnimation(ANIMATION_APPEAR);
}

void KQMapListLayer::hide() {
    PlayAnimation(ANIMATION_DISAPPEAR);
}

// The CanOperate gate comes first, so a press it refuses returns before the fatal top-dialog
// check. The sender is null when the back key closes the list.
void KQMapListLayer::onClose(engine::Node* sender) {
    if (!CanOperate(true)) {
        return;
    }
    QOR_REQUIRE(IsTopDialog(), "It must be on top dialog");
    OnButtonClick(sender);
    hide();
    if (GameBaseScene* scene = CurrentScene()) {
        scene->popDialog();
    }
}

void KQMapListLayer::animationCompletedCallback() {
    engine::TimelineManager* timelines = GetAnimManager();
    if (!timelines) {
        QorLog(2, "%s:%d, %s", "animationCompletedCallback", 141,
               "the animation manager should not be null.");
        return;
    }
    const std::string& name = timelines->lastCompletedName();
    if (name == ANIMATION_APPEAR || name == ANIMATION_DISAPPEAR) {
        return;
    }
    QorLog(2, "%s:%d, %s %s", "animationCompletedCallback", 155,
           "unexpected timeline of the map list:", name.c_str());
}
