/*
 * Shows the level from a given progress record and hands control back to the caller once the
 * player confirms. Show loads the dialog, fills in the level label, stores the caller's function
 * and only then pushes the dialog; onOK later closes it and runs that function. The label has to
 * be bound while the file loads, since Show writes to it without a check.
 */
#include "Classes/View/Dialogs/KQSyncProgressLayer.h"

#include <memory>
#include <utility>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kLevelName = "m_pLevelName";

}  // namespace

KQSyncProgressLayer::KQSyncProgressLayer() {
    SetControlSelector("onOK", &KQSyncProgressLayer::onOK);
}

KQSyncProgressLayer* KQSyncProgressLayer::create() {
    return initialised(new KQSyncProgressLayer);
}

KQSyncProgressLayer* KQSyncProgressLayer::Show(const KQUserDataBase& userData, engine::Node* parent,
                                               std::function<void()> callback) {
    GameBaseScene* scene = CurrentScene();
    // Without a scene the caller's function is dropped and never run, so a caller that gets null
    // back must not wait for it.
    if (!scene) {
        QorLog(2, "KQSyncProgressLayer: no scene to show %s on", kFileName);
        return nullptr;
    }
    // The cast gives null when the loaded node is of another class as well as when there is no
    // node, so the check below covers both.
    auto* dialog = dynamic_cast<KQSyncProgressLayer*>(scene->loadFromFile(kFileName, parent));
    QOR_REQUIRE(dialog != nullptr, "failed to load massage box");
    dialog->m_pLevelName->setString(
        KQGameRuntimeImpl::GetInstance()->GetLevelShowNameByLevelId(userData.GetCurrentLevel()));
    dialog->m_fnCallback = std::move(callback);
    scene->pushDialog(dialog);
    return dialog;
}

void KQSyncProgressLayer::onOK(engine::Node* sender) {
    KQCloseTopDialogAndRun(*this, sender, m_fnCallback);
}

bool KQSyncProgressLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this || name != kLevelName) {
        return false;
    }
    m_pLevelName = KQLabel::CreateMember(this, node, name);
    return true;
}

void KQSyncProgressLayer::AfterCreate() {
    QOR_REQUIRE(m_pLevelName != nullptr, "Miss control!");
}
