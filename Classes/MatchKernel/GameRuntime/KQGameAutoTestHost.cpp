/*
 * Answers the play test's questions and carries out its steps by asking the runtime afresh on each
 * call, so a scene, map or level that goes away between two frames is noticed at the next call.
 * When the object behind a query is null the answer is neutral (0, false or an empty text). The
 * runtime and the view manager must outlive the host, which holds them unowned.
 */
#include "KQGameAutoTestHost.h"

#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"

namespace {

std::shared_ptr<KQLevelRuntime> PlayedLevel(const KQGameRuntime& runtime) {
    // Null covers both cases: no presentation at all, and a presentation that holds no level.
    const std::shared_ptr<KQAnimation> animation = runtime.GetAnimation();
    return animation ? animation->GetLevelRuntime() : nullptr;
}

}  // namespace

KQGameAutoTestHost::KQGameAutoTestHost(const KQGameRuntime& runtime, KQViewManager* viewManager)
    : m_kRuntime(runtime), m_pViewManager(viewManager) {}

int32_t KQGameAutoTestHost::GetViewState() const {
    return m_pViewManager ? m_pViewManager->GetViewState() : 0;
}

bool KQGameAutoTestHost::IsWorldMapShown() const {
    // The layer alone is not enough: with the event map as the view state the answer is false
    // although the layer exists.
    return m_kRuntime.GetWorldMapLayer() != nullptr &&
           GetViewState() != KQAutoTest::kViewStateEventMap;
}

bool KQGameAutoTestHost::StepTopDialog() {
    IGameScene* scene = m_kRuntime.GetCurrentScene();
    return scene != nullptr && scene->autoTestTopDialog();
}

bool KQGameAutoTestHost::IsLevelPlaying() const {
    return PlayedLevel(m_kRuntime) != nullptr;
}

void KQGameAutoTestHost::StepEventMap() {
    if (m_pViewManager) {
        m_pViewManager->AutoTestEventMap();
    }
}

void KQGameAutoTestHost::StepWorldMap() {
    if (KQWorldMapLayerBase* map = m_kRuntime.GetWorldMapLayer()) {
        map->AutoTest();
    }
}

std::string KQGameAutoTestHost::GetLevelShowId() const {
    const std::shared_ptr<KQLevelRuntime> level = PlayedLevel(m_kRuntime);
    const std::shared_ptr<KQLevelLogic> logic = m_kRuntime.GetLevelLogic();
    return level && logic ? logic->GetLevelShowIdDescription(level->GetLevelId()) : std::string();
}
