#pragma once
// The kind of feedback ("ContactUs.ccbi"): advice ("onAdvice"), a fault ("onBugs") or a
// failed purchase ("onPurchaseFailed") closes the dialog and opens the support mail with the
// kind in its subject; close ("onClose") and the back key only close. Every button acts
// behind the dialog gate. A closed dialog leaves the scene's cache. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQContactUsLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "ContactUs.ccbi";

    static KQContactUsLayer* create();
    std::string className() const override { return "KQContactUsLayer"; }

    // Gate, click, "Disappear", pop; false when the dialog may not act.
    bool closeImplementation();

    void onClose(engine::Node* sender);
    void onAdvice(engine::Node* sender);
    void onBugs(engine::Node* sender);
    void onPurchaseFailed(engine::Node* sender);
    void onBackKey() override;
    void AfterCreate() override;

protected:
    KQContactUsLayer();

private:
    // Closes, then mails with the localized kind.
    void contact(const char* kind);
};

KQ_DECLARE_NODE_LOADER(KQContactUsLayer, engine::LayerKindLoader)
