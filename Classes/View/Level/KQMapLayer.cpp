#include "KQMapLayer.h"

#include "Classes/View/Level/KQCellView.h"
#include "Classes/View/Level/KQObjectView.h"

KQMapLayer::KQMapLayer() : m_kProjector(this) {}

KQMapLayer::~KQMapLayer() = default;

bool KQMapLayer::init() {
    return engine::Layer::init();
}

void KQMapLayer::registerWithTouchDispatcher() {
    addTouchHandler(0, true);
}

engine::Mat4 KQMapLayer::transformToParent() const {
    return engine::Layer::transformToParent();
}

bool KQMapLayer::onTouchBegan(engine::Touch*) {
    return false;
}

void KQMapLayer::onTouchMoved(engine::Touch*) {}

void KQMapLayer::onTouchEnded(engine::Touch*) {}

void KQMapLayer::onTouchCancelled(engine::Touch*) {}
