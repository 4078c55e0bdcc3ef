#pragma once
// The yes/no question of the interface. The scene file gives the question its look and
// wording (several files share the class: "KQConfirmLayer.ccbi", "ConfirmLogout.ccbi",
// ...); the caller may put a message in its "Text" and an OK text in its "m_pButtonOK", and
// hands the function that receives the answer: true for OK ("onOK"), false for cancel
// ("onCancel") or close ("onClose"). The answer runs once, after the dialog was popped, so it
// may push another dialog or pop the one below. The back key does not answer. A closed
// dialog leaves the scene's cache when its "Disappear" ends: each Show reads its file afresh.
// Render thread only.
//
//   KQConfirmLayer::Show(KQConfirmLayer::kFileName, [](bool yes) { if (yes) ...; });
//
// The Show operations answer null (logged) when no scene runs; a file whose root is not a
// confirm dialog is fatal.

#include <functional>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"

class KQLabel;

class KQConfirmLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "KQConfirmLayer.ccbi";

    using Answer = std::function<void(bool)>;

    static KQConfirmLayer* create();
    std::string className() const override { return "KQConfirmLayer"; }

    static KQConfirmLayer* Show(const std::string& sceneFile, Answer answer);
    // The message goes into "Text" when the file has it.
    static KQConfirmLayer* Show(const std::string& sceneFile, const std::string& message,
                                Answer answer);
    // The OK text goes into "m_pButtonOK" when the file has it.
    static KQConfirmLayer* Show(const std::string& sceneFile, const std::string& message,
                                const std::string& okText, Answer answer);
    // Asks whether to quit the game ("KQConfirmLayer.ccbi"); yes ends the director.
    static KQConfirmLayer* ShowQuitGame();

    void onOK(engine::Node* sender);
    void onCancel(engine::Node* sender);
    void onClose(engine::Node* sender);

    // The file's four labels, when the dialog itself is the target.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;

    // Null for a label the file does not have.
    KQLabel* GetText() const { return m_pText; }
    KQLabel* GetTitleText() const { return m_pTitleText; }
    KQLabel* GetButtonOK() const { return m_pButtonOK; }
    KQLabel* GetButtonCancel() const { return m_pButtonCancel; }

private:
    KQConfirmLayer();

    KQLabel* m_pText = nullptr;
    KQLabel* m_pTitleText = nullptr;
    KQLabel* m_pButtonOK = nullptr;
    KQLabel* m_pButtonCancel = nullptr;
    Answer m_fnAnswer;
};
