#pragma once
// The reward for connecting to the social network ("FacebookSuccess.ccbi"), pushed in place
// of the reward dialog for the connect reward. Play ("onPlay", a control) and close
// ("onClose", a menu item) click, then close behind the gate. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQFacebookSuccessLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "FacebookSuccess.ccbi";

    static KQFacebookSuccessLayer* create() { return initialised(new KQFacebookSuccessLayer); }
    std::string className() const override { return "KQFacebookSuccessLayer"; }

    void onPlay(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQFacebookSuccessLayer();
};

KQ_DECLARE_NODE_LOADER(KQFacebookSuccessLayer, engine::LayerKindLoader)
