#include "Classes/View/WorldMap/KQWorldMapLayer.h"

#include <utility>

#include "Classes/View/Framework/KQViewHelpers.h"

KQWorldMapLayer* KQWorldMapLayer::create() {
    KQWorldMapLayer* layer = initialised(new KQWorldMapLayer);
    if (layer != nullptr) {
        layer->enableUpdate(0);
    }
    return layer;
}

void KQWorldMapLayer::AddDelayCallback(std::function<void()> callback) {
    m_kDelayCallbacks.push_back(std::move(callback));
}

void KQWorldMapLayer::update(float) {
    if (GetRunningCCBAnimation(this) != nullptr || !GetCanOperate() || m_kDelayCallbacks.empty()) {
        return;
    }
    // Taken off first: the callback may queue another.
    std::function<void()> callback = std::move(m_kDelayCallbacks.front());
    m_kDelayCallbacks.pop_front();
    callback();
}
