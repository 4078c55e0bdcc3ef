/*
 * Builds the tilt matrix lazily: OnTransform and ConvertPoint both rebuild it when m_bDirty is
 * set, and UpdateMatrix clears the flag. A field changed without setting the flag leaves the old
 * matrix in use.
 */
#include "KQProjectorComp.h"

#include "Classes/Base/KQProjMatrix.h"
#include "engine/app/Director.h"

KQProjectorComp::KQProjectorComp(engine::Node* owner) : m_pOwner(owner) {
    const engine::Director& director = engine::Director::shared();
    const engine::Size visible = director.visibleSize();
    m_kCentre = director.visibleOrigin() + engine::Point{visible.width / 2, visible.height / 2};
}

void KQProjectorComp::UpdateMatrix() {
    m_bDirty = false;
    const KQProjPoint centre{m_kCentre.x, m_kCentre.y};
    if (m_bVertical) {
        GenProjYMatrix(m_kMatrix.m.data(), centre, kViewDistance, m_fAngle);
    } else {
        GenProjXMatrix(m_kMatrix.m.data(), centre, kViewDistance, m_fAngle);
    }
}

engine::Mat4 KQProjectorComp::OnTransform(const engine::Mat4& ownTransform) {
    if (m_bDirty) {
        UpdateMatrix();
    }
    return m_kMatrix * ownTransform;
}

engine::Point KQProjectorComp::ConvertPoint(engine::Point point) {
    if (m_bDirty) {
        UpdateMatrix();
    }
    // The matrix is stored by columns and the point has z = 0, so elements 8 to 11 drop out.
    // Dividing by w gives the perspective: x = 100 with w = 2 appears at 50.
    const auto& m = m_kMatrix.m;
    const float x = m[0] * point.x + m[4] * point.y + m[12];
    const float y = m[1] * point.x + m[5] * point.y + m[13];
    const float w = m[3] * point.x + m[7] * point.y + m[15];
    return {x / w, y / w};
}
