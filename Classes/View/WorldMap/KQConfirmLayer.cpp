/*
 * Asks a yes-or-no question and reports the answer through a callback. The Show overloads build on
 * each other: the shortest loads and pushes the dialog and stores the callback, and the longer
 * ones then replace the message and the OK text. onOK and onCancel hand that callback to the
 * shared closing helper with true or false. Labels are optional, so one class serves different
 * layout files.
 */
#include "Classes/View/WorldMap/KQConfirmLayer.h"

#include <utility>

#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/app/Director.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kText = "Text";
constexpr const char* kTitleText = "m_pTitleText";
constexpr const char* kButtonOK = "m_pButtonOK";
constexpr const char* kButtonCancel = "m_pButtonCancel";

}  // namespace

KQConfirmLayer::KQConfirmLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQConfirmLayer::onClose);
    SetControlSelector("onOK", &KQConfirmLayer::onOK);
    SetControlSelector("onCancel", &KQConfirmLayer::onCancel);
}

KQConfirmLayer* KQConfirmLayer::create() {
    return initialised(new KQConfirmLayer);
}

KQConfirmLayer* KQConfirmLayer::Show(const std::string& sceneFile, Answer answer) {
    auto* dialog = LoadIntoCurrentScene<KQConfirmLayer>("KQConfirmLayer", sceneFile,
                                                        "failed to load confirm layer");
    // On a failed load the answer is dropped without being called, so a caller that must react has
    // to check for null.
    if (!dialog) {
        return nullptr;
    }
    CurrentScene()->pushDialog(dialog);
    // Set after the push, yet before control returns to the caller.
    dialog->m_fnAnswer = std::move(answer);
    return dialog;
}

KQConfirmLayer* KQConfirmLayer::Show(const std::string& sceneFile, const std::string& message,
                                     Answer answer) {
    KQConfirmLayer* dialog = Show(sceneFile, std::move(answer));
    // A layout without this label keeps its own wording, and the dialog is still shown and
    // returned.
    if (dialog && dialog->m_pText) {
        dialog->m_pText->setString(message);
    }
    return dialog;
}

KQConfirmLayer* KQConfirmLayer::Show(const std::string& sceneFile, const std::string& message,
                                     const std::string& okText, Answer answer) {
    KQConfirmLayer* dialog = Show(sceneFile, message, std::move(answer));
    if (dialog && dialog->m_pButtonOK) {
        dialog->m_pButtonOK->setString(okText);
    }
    return dialog;
}

KQConfirmLayer* KQConfirmLayer::ShowQuitGame() {
    // Cancelling needs no action here, as the dialog closes before or around the callback anyway.
    return Show(kFileName, [](bool yes) {
        if (yes) {
            engine::Director::shared().end();
        }
    });
}

void KQConfirmLayer::onOK(engine::Node* sender) {
    KQCloseTopDialogAndRun(*this, sender, m_fnAnswer, true);
}

void KQConfirmLayer::onCancel(engine::Node* sender) {
    KQCloseTopDialogAndRun(*this, sender, m_fnAnswer, false);
}

// Closing counts as a no, so callers get false and need no third outcome.
void KQConfirmLayer::onClose(engine::Node* sender) {
    onCancel(sender);
}

bool KQConfirmLayer::bindMember(engine::Object* target, const std::string& name,
                                engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // Pairs each member name with the field it fills. A name the file lacks leaves its field null,
    // which is why the Show overloads test the labels before writing.
    for (auto [member, label] :
         {std::pair{kText, &m_pText}, std::pair{kTitleText, &m_pTitleText},
          std::pair{kButtonOK, &m_pButtonOK}, std::pair{kButtonCancel, &m_pButtonCancel}}) {
        if (name == member) {
            *label = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return false;
}
