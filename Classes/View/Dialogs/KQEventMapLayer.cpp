#include "Classes/View/Dialogs/KQEventMapLayer.h"

#include "Classes/View/Dialogs/KQEventMapUILayer.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQEventMapLayer::SetUILayer(KQEventMapUILayer* layer) {
    m_pEventUILayer = layer;
    m_pUILayer = layer;
}

void KQEventMapLayer::EnterWorldMap(int32_t levelId, bool, bool) {
    m_iEnteredLevel = levelId;
    setVisible(true);
}

void KQEventMapLayer::AddDelayCallback(std::function<void()>) {
    QorLog(2, "KQEventMapLayer::AddDelayCallback: the event map runs no queued callbacks yet");
}
