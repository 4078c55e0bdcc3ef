#pragma once
// The reward-received panel of the daily login bonus: the login-reward dialog shows it, lets
// it choose its button and wires both. "m_pOk" and "m_pShare" are optional; a panel without
// either keeps both as they are. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQDailyBonusReceivedLayer : public KQCCBDialog {
public:
    static KQDailyBonusReceivedLayer* create() {
        return initialised(new KQDailyBonusReceivedLayer);
    }
    std::string className() const override { return "KQDailyBonusReceivedLayer"; }

    // OK for a Google Play id on iOS, else share (always share on this platform).
    void updateByIsGooglePlayerUserOnIos();

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;

    engine::Node* GetOk() const { return m_pOk; }
    engine::Node* GetShare() const { return m_pShare; }

protected:
    KQDailyBonusReceivedLayer() = default;

private:
    engine::Node* m_pOk = nullptr;
    engine::Node* m_pShare = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQDailyBonusReceivedLayer, engine::LayerKindLoader)
