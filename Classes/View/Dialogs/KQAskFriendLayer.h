#pragma once
// The prompt to connect with friends ("Askfriends.ccbi"), shown when a social feature is used
// without a social session: OK ("onOK") closes it and starts the social login, Cancel
// ("onCancel") only closes it. It leaves the scene's cache after its close. Render thread
// only.
//
//   KQAskFriendLayer::Show(dialog->parent());

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQAskFriendLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Askfriends.ccbi";
    static KQAskFriendLayer* create() { return initialised(new KQAskFriendLayer()); }
    std::string className() const override { return "KQAskFriendLayer"; }
    // Loads the prompt under the parent and pushes it; null, logged, while no scene runs.
    static KQAskFriendLayer* Show(engine::Node* parent);

    void onOK(engine::Node* sender);
    void onCancel(engine::Node* sender);

protected:
    KQAskFriendLayer();
};
KQ_DECLARE_NODE_LOADER(KQAskFriendLayer, engine::LayerKindLoader)
