#pragma once
// A sync indicator that notes each call in order: "setVisible true", "setVisible false",
// "playSyncAnimation", "playSyncSuccessAnimation", "playSyncFailureAnimation",
// "playSyncFailureDisappearAnimation".
//
//   runtime.animation->SetSyncUserDataLayer(&layer);

#include "Classes/MatchKernel/Runtime/Ports/ISyncUserDataLayer.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeSyncUserDataLayer : public ISyncUserDataLayer {
public:
    void setVisible(bool visible) override {
        calls.push_back(visible ? "setVisible true" : "setVisible false");
    }
    void playSyncAnimation() override { calls.push_back("playSyncAnimation"); }
    void playSyncSuccessAnimation() override { calls.push_back("playSyncSuccessAnimation"); }
    void playSyncFailureAnimation() override { calls.push_back("playSyncFailureAnimation"); }
    void playSyncFailureDisappearAnimation() override {
        calls.push_back("playSyncFailureDisappearAnimation");
    }

    CallJournal calls;
};

}  // namespace testing_support
