/*
 * Keeps a perspective matrix for a node and rebuilds it only on demand. OnTransform and
 * ConvertPoint both check the dirty flag first, so drawing and point mapping use the same matrix;
 * a changed angle or centre has no effect until the flag is set.
 */
#include "KQProjectorComp.h"

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace {

// For example, origin (0, 20) and size 320 x 440 give (160, 240).
KQProjPoint VisibleCentre() {
    const engine::Director& director = engine::Director::shared();
    const engine::Point origin = director.visibleOrigin();
    const engine::Size size = director.visibleSize();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

}  // namespace

KQProjectorComp::KQProjectorComp(engine::Node* owner)
    : m_pOwner(owner), m_kCentre(VisibleCentre()) {}

void KQProjectorComp::UpdateMatrix() {
    m_bDirty = false;
    if (m_bVertical) {
        GenProjYMatrix(m_kMatrix.m.data(), m_kCentre, kViewDistance, m_fAngle);
    } else {
        GenProjXMatrix(m_kMatrix.m.data(), m_kCentre, kViewDistance, m_fAngle);
    }
}

void KQProjectorComp::OnTransform(engine::Renderer& renderer) {
    if (m_bDirty) {
        UpdateMatrix();
    }
    renderer.multiply(m_kMatrix);
}

engine::Point KQProjectorComp::ConvertPoint(engine::Point point) {
    if (m_bDirty) {
        UpdateMatrix();
    }
    return m_kMatrix.transformPoint(point);
}
