/*
 * Fills and shows a modal box, then runs one of two stored actions when it closes. Each Show
 * variant loads the box for its scene file, sets texts and actions, and pushes it last. While the
 * file loads, bindMember wraps its labels, which the Show variants then write to. The button
 * handlers hand the matching action to the shared close sequence, which empties the slot before
 * running it.
 */
#include "Classes/View/Framework/KQMessageBox.h"

#include <utility>

#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kMessageLabel = "m_pMessageLabel";
constexpr const char* kButtonLabel = "m_pButtonLabel";

}  // namespace

KQMessageBox* KQMessageBox::create() {
    return initialised(new KQMessageBox);
}

KQMessageBox::KQMessageBox() {
    // These strings are the handler names used in scene files, so renaming a method must not
    // change them.
    SetMenuSelector("onClose", &KQMessageBox::onClose);
    SetControlSelector("onOK", &KQMessageBox::onOK);
}

KQMessageBox* KQMessageBox::Show(const std::string& text, const std::string& buttonText,
                                 std::function<void()> onOK, std::function<void()> onCancel) {
    KQMessageBox* box = Load(kFileName);
    if (!box) {
        return nullptr;
    }
    // The two setString calls below use the labels without a null test, so both must be bound by
    // now.
    QOR_REQUIRE(box->m_pMessageLabel && box->m_pButtonLabel, "Miss control!");
    box->m_pMessageLabel->setString(text);
    box->m_pButtonLabel->setString(buttonText);
    // Both slots are assigned even when the argument is empty, which clears actions left from an
    // earlier showing of the cached box.
    box->m_fnOnOK = std::move(onOK);
    box->m_fnOnCancel = std::move(onCancel);
    box->Push();
    return box;
}

KQMessageBox* KQMessageBox::ShowBig(const std::string& text, const std::string& buttonText,
                                    std::function<void()> onOK) {
    KQMessageBox* box = Load(kBigFileName);
    if (!box) {
        return nullptr;
    }
    // Unlike Show, a missing label is accepted here, and an empty text leaves the label as it is.
    SetTextIfGiven(box->m_pMessageLabel, text);
    SetTextIfGiven(box->m_pButtonLabel, buttonText);
    box->m_fnOnOK = std::move(onOK);
    box->Push();
    return box;
}

KQMessageBox* KQMessageBox::ShowCustom(const std::string& sceneFile, std::function<void()> onOK,
                                       std::function<void()> onCancel) {
    // The empty button text makes SetTextIfGiven skip the label, so the file's own or an earlier
    // text stays.
    return ShowCustomWithButtonText(sceneFile, "", std::move(onOK), std::move(onCancel));
}

KQMessageBox* KQMessageBox::ShowCustomWithButtonText(const std::string& sceneFile,
                                                     const std::string& buttonText,
                                                     std::function<void()> onOK,
                                                     std::function<void()> onCancel) {
    KQMessageBox* box = Load(sceneFile);
    if (!box) {
        return nullptr;
    }
    SetTextIfGiven(box->m_pButtonLabel, buttonText);
    box->m_fnOnOK = std::move(onOK);
    box->m_fnOnCancel = std::move(onCancel);
    box->Push();
    return box;
}

void KQMessageBox::onOK(engine::Node* sender) {
    // If the gate refuses, the action stays in its slot for a later press.
    KQCloseTopDialogAndRun(*this, sender, m_fnOnOK);
}

void KQMessageBox::onClose(engine::Node* sender) {
    KQCloseTopDialogAndRun(*this, sender, m_fnOnCancel);
}

void KQMessageBox::onCancel(engine::Node* sender) {
    onClose(sender);
}

void KQMessageBox::onBackKey() {
    // The back key has no sender node, so null goes through the close sequence to OnButtonClick.
    onOK(nullptr);
}

bool KQMessageBox::bindMember(engine::Object* target, const std::string& name, engine::Node* node) {
    // The base class sees each binding first. Its answer is not used, so the result tells only
    // whether this class took the node.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == kMessageLabel) {
        // The pointer is raw: the wrapper lives because CreateMember adds it as a child of this
        // box.
        m_pMessageLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    if (name == kButtonLabel) {
        m_pButtonLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    return false;
}

void KQMessageBox::AfterCreate() {
    setKeypadEnabled(true);
}

void KQMessageBox::SetTextIfGiven(KQLabel* label, const std::string& text) {
    if (label && !text.empty()) {
        label->setString(text);
    }
}

void KQMessageBox::Push() {
    CurrentScene()->pushDialog(this);
}
