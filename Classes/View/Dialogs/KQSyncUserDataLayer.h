#pragma once
// The game scene's indicator of the progress upload ("UserSync.ccbi"), one timeline per look:
// not syncing, syncing, succeeded, failed and the failure fading out. The runtime and the sync
// state machine choose the look through the level presentation, which holds the indicator
// while it lives; the destructor takes it back from there. Its button "onContinueToSync"
// uploads at once, whatever the dialog gate says. Never pushed on the dialog stack. Render
// thread only.

#include <string>

#include "Classes/MatchKernel/Runtime/Ports/ISyncUserDataLayer.h"
#include "Classes/View/Framework/KQCCBDialog.h"

class KQSyncUserDataLayer : public KQCCBDialog, public ISyncUserDataLayer {
public:
    static constexpr const char* ANIMATION_NON_SYNC = "non_sync";
    static constexpr const char* ANIMATION_SYNC = "sync";
    static constexpr const char* ANIMATION_SUCCESS = "success";
    static constexpr const char* ANIMATION_FAILURE = "failure";
    static constexpr const char* ANIMATION_FAILURE_DISAPPEAR = "failure_disappear";

    static KQSyncUserDataLayer* create();
    ~KQSyncUserDataLayer() override;
    std::string className() const override { return "KQSyncUserDataLayer"; }

    void setVisible(bool visible) override { KQCCBDialog::setVisible(visible); }
    // Each plays its timeline from the start.
    void playNonSyncAnimation();
    void playSyncAnimation() override;
    void playSyncSuccessAnimation() override;
    void playSyncFailureAnimation() override;
    void playSyncFailureDisappearAnimation() override;

    // Asks the runtime for an upload now (not an automatic one).
    void onContinueToSync(engine::Node* sender);

private:
    KQSyncUserDataLayer();
};
