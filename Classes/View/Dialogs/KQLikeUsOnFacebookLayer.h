#pragma once
// The prompt to like the game's page ("LikeUs.ccbi"), pushed by the level-success dialog.
// Both buttons click first, then close behind the gate. OK ("onOK", a control), only when it
// closed, marks the like done, saves the player data, opens the page and tracks 10044; close
// ("onClose", a menu item) tracks 10043 whether it closed or not. No back key. Render thread
// only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLikeUsOnFacebookLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "LikeUs.ccbi";
    static constexpr int kTrackClose = 10043;
    static constexpr int kTrackOk = 10044;

    static KQLikeUsOnFacebookLayer* create() { return initialised(new KQLikeUsOnFacebookLayer); }
    std::string className() const override { return "KQLikeUsOnFacebookLayer"; }

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQLikeUsOnFacebookLayer();
};

KQ_DECLARE_NODE_LOADER(KQLikeUsOnFacebookLayer, engine::LayerKindLoader)
