#pragma once
// The base of reusable scene-file nodes that listen to application events and prepare
// themselves once the reader has read them and their children (the currency counters and the
// item slot). Its event subscriptions end before its node part goes. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "engine/scenes/LoadedListener.h"
#include "libQorSDK/core/internal/QorEventListener.h"

class KQCCBControl : public KQCCBAnimNode, public QorEventListener, public engine::LoadedListener {
public:
    ~KQCCBControl() override;

    std::string className() const override { return "KQCCBControl"; }

    // Nothing to prepare in the base; subclasses that bind their members override it.
    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;

protected:
    KQCCBControl() = default;
};
