#pragma once
// The generic modal box: a text, a button label, an OK action and a cancel action, pushed on
// the current scene's dialog stack. Any scene file with the same two buttons ("onOK", a
// control's handler; "onClose", a menu item's) serves as a custom box (rules, help, rewards).
// OK and the device's back key run the OK action, close runs the cancel action, each after
// the box was popped and while its "Disappear" still plays, so an action may open another
// box at once. A closed box stays cached: the next Show of its file reuses it with its texts
// and actions replaced. Texts are shown as given (callers localise them). Render thread only.
//
//   KQMessageBox::Show(STR("Purchase Failed"), STR("OK"), nullptr, nullptr);
//   KQMessageBox::ShowCustom("FruitHelp.ccbi", nullptr, nullptr);
//
// The Show operations answer null (logged) when no scene runs; a file whose root is not a
// message box is fatal, as "MessageBox.ccbi" without both labels is.

#include <functional>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"

class KQLabel;

class KQMessageBox : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "MessageBox.ccbi";
    static constexpr const char* kBigFileName = "MessageBoxBig.ccbi";

    static KQMessageBox* create();
    std::string className() const override { return "KQMessageBox"; }

    static KQMessageBox* Show(const std::string& text, const std::string& buttonText,
                              std::function<void()> onOK, std::function<void()> onCancel);
    // Sets only the texts given non-empty and only the OK action; the cancel action stays
    // what the cached box held.
    static KQMessageBox* ShowBig(const std::string& text, const std::string& buttonText,
                                 std::function<void()> onOK);
    // Sets no text.
    static KQMessageBox* ShowCustom(const std::string& sceneFile, std::function<void()> onOK,
                                    std::function<void()> onCancel);
    // Also the button label's text, when one is given non-empty and the file binds the label.
    static KQMessageBox* ShowCustomWithButtonText(const std::string& sceneFile,
                                                  const std::string& buttonText,
                                                  std::function<void()> onOK,
                                                  std::function<void()> onCancel);

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onCancel(engine::Node* sender);
    void onBackKey() override;

    // The file's two labels, when the box itself is the target.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // Switches the back key on.
    void AfterCreate() override;

    KQLabel* GetMessageLabel() const { return m_pMessageLabel; }
    KQLabel* GetButtonLabel() const { return m_pButtonLabel; }

private:
    KQMessageBox();

    static KQMessageBox* Load(const std::string& sceneFile) {
        return LoadIntoCurrentScene<KQMessageBox>("KQMessageBox", sceneFile,
                                                  "failed to load massage box");
    }
    static void SetTextIfGiven(KQLabel* label, const std::string& text);
    void Push();

    KQLabel* m_pMessageLabel = nullptr;
    KQLabel* m_pButtonLabel = nullptr;
    std::function<void()> m_fnOnOK;
    std::function<void()> m_fnOnCancel;
};
