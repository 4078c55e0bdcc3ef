#pragma once
// Free crystals for a rewarded video ("FreeCrystal.ccbi"), in one of two states the view
// manager sets: before the video ("m_pBeforeWatch" shown, with the videos left today in
// "m_pTimesLeft") OK starts the video; after it ("m_pAfterWatch" shown) OK and close both
// count the video and grant reward 31. The three members are required ("Miss control!"); the
// back key does nothing. Tracking event 10055 carries [0] when the dialog is made and the
// day's video count after each grant. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQFreeCrystalLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "FreeCrystal.ccbi";
    enum STATE : int32_t {
        kBeforeVideo = 0,
        kAfterVideo = 1,
        // None chosen yet.
        kNoState = 2,
    };
    static constexpr int32_t kRewardId = 31;
    static constexpr int kTrackingId = 10055;

    static KQFreeCrystalLayer* create();
    std::string className() const override { return "KQFreeCrystalLayer"; }

    // 0 or 1, each with its panel; any other value is logged and changes nothing visible.
    virtual void setState(int32_t state);
    int32_t GetState() const { return m_iState; }
    // Gate, "Disappear", pop; false when the dialog may not act.
    bool closeImplementation();

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;

    KQLabel* GetTimesLeftLabel() const { return m_pTimesLeft; }
    engine::Node* GetBeforeWatch() const { return m_pBeforeWatch; }
    engine::Node* GetAfterWatch() const { return m_pAfterWatch; }

protected:
    KQFreeCrystalLayer();

private:
    void setTimesLeft();
    void giveReward();

    engine::Node* m_pBeforeWatch = nullptr;
    engine::Node* m_pAfterWatch = nullptr;
    KQLabel* m_pTimesLeft = nullptr;
    int32_t m_iState = kNoState;
};

KQ_DECLARE_NODE_LOADER(KQFreeCrystalLayer, engine::LayerKindLoader)
