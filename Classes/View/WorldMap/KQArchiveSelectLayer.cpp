/*
 * Shows two saved copies of the player's progress and lets the player keep one. OnLoad fills the
 * labels of both copies through showCopy, and the two button handlers share confirm, which differs
 * only in question and choice. The choice reaches the runtime from the confirmation's callback,
 * after which the dialog closes itself. The runtime is looked up at each use and may be absent.
 */
#include "Classes/View/WorldMap/KQArchiveSelectLayer.h"

#include <utility>

#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kServerQuestion =
    "Are you sure to select the server progress? It will replace the device progress. The "
    "action is permanent.";
constexpr const char* kLocalQuestion =
    "Are you sure to select the device progress? It will replace the server progress. The "
    "action is permanent.";

}  // namespace

KQArchiveSelectLayer::KQArchiveSelectLayer() {
    SetControlSelector("onSelectServer", &KQArchiveSelectLayer::onSelectServer);
    SetControlSelector("onSelectLocal", &KQArchiveSelectLayer::onSelectLocal);
}

KQArchiveSelectLayer* KQArchiveSelectLayer::create() {
    return initialised(new KQArchiveSelectLayer);
}

bool KQArchiveSelectLayer::bindMember(engine::Object* target, const std::string& name,
                                      engine::Node* node) {
    // The base class sees each binding first and its result is ignored; true is returned only for
    // this dialog's own four labels.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    for (auto [member, label] : {std::pair{"m_pServerLevel", &m_pServerLevel},
                                 std::pair{"m_pServerCrystal", &m_pServerCrystal},
                                 std::pair{"m_pLocalLevel", &m_pLocalLevel},
                                 std::pair{"m_pLocalCrystal", &m_pLocalCrystal}}) {
        if (name == member) {
            *label = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return false;
}

void KQArchiveSelectLayer::AfterCreate() {
    // showCopy uses the labels without null checks, so a layout lacking one has to stop here.
    QOR_REQUIRE(m_pServerLevel != nullptr && m_pServerCrystal != nullptr &&
                    m_pLocalLevel != nullptr && m_pLocalCrystal != nullptr,
                "Miss control!");
}

void KQArchiveSelectLayer::OnLoad() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!runtime) {
        return;
    }
    showCopy(runtime->GetServerUserData(), m_pServerLevel, m_pServerCrystal);
    showCopy(runtime->GetUserData(), m_pLocalLevel, m_pLocalCrystal);
}

// Without a copy or the level logic both labels keep their current text. The two copies are
// handled separately, so a missing server copy does not stop the device copy from being shown.
void KQArchiveSelectLayer::showCopy(const std::shared_ptr<KQUserData>& copy, KQLabel* level,
                                    KQLabel* crystal) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelLogic> levels = runtime ? runtime->GetLevelLogic() : nullptr;
    if (!copy || !levels) {
        QorLog(2, "%s:%d, %s", "KQArchiveSelectLayer::OnLoad", __LINE__, "no copy to show");
        return;
    }
    const int32_t shownId = levels->GetMaxShowId(copy->GetCurrentLevel());
    // The id -1 stands for no further level and gives "Level Max"; an id of 42 gives "Level 42".
    level->setString(shownId == -1 ? std::string("Level Max") : "Level " + std::to_string(shownId));
    crystal->setString(NumberWithThousandSep(copy->GetCrystalCount()));
}

void KQArchiveSelectLayer::Close() {
    // popDialog names no dialog, so the check keeps the pop from hitting one that lies above this
    // one.
    if (!IsTopDialog()) {
        QorLog(2, "%s:%d, %s", "KQArchiveSelectLayer::Close", __LINE__, "It must be on top dialog");
        return;
    }
    PlayAnimation(kDisappear);
    CurrentScene()->popDialog();
}

void KQArchiveSelectLayer::confirm(engine::Node* sender, const char* question, int32_t choice) {
    if (!CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    // The callback holds this reference, so the dialog stays alive until the answer arrives, even
    // if the scene lets go of it before then.
    const engine::Rc<KQArchiveSelectLayer> self(this);
    KQConfirmLayer::Show(kConfirmFile, STR(question), [self, choice](bool yes) {
        if (!yes) {
            return;
        }
        // Looked up again instead of captured, because the runtime may be gone by the time the
        // player answers. The dialog closes in either case.
        if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
                KQGameRuntimeImpl::GetExistingInstance()) {
            runtime->SelectArchiveResult(static_cast<KQGameRuntime::ArchiveType>(choice));
        }
        // Close pops only when this dialog is on top, so the confirmation must have left the stack
        // before the answer runs.
        self->Close();
    });
}

void KQArchiveSelectLayer::onSelectServer(engine::Node* sender) {
    confirm(sender, kServerQuestion, KQGameRuntime::ARCHIVE_SERVER);
}

void KQArchiveSelectLayer::onSelectLocal(engine::Node* sender) {
    confirm(sender, kLocalQuestion, KQGameRuntime::ARCHIVE_DEVICE);
}
