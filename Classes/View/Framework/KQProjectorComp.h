#pragma once
// A perspective tilt for its owner node: the owner leans back by the angle about a line
// through the centre (along y when vertical, else along x), seen from 240 points away. The
// owner sets the fields and then dirty; the matrix is rebuilt at its next use.
//
//   KQProjectorComp projector(this);
//   projector.m_fAngle = 0.5f;
//   projector.m_bDirty = true;
//   engine::Point seen = projector.ConvertPoint({160, 340});

#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"

namespace engine {
class Node;
}

class KQProjectorComp {
public:
    static constexpr float kViewDistance = 240.0f;

    // The centre is the middle of the visible area.
    explicit KQProjectorComp(engine::Node* owner);

    void UpdateMatrix();
    // The owner's transform with the projection before it, for its transform step.
    engine::Mat4 OnTransform(const engine::Mat4& ownTransform);
    // Where a point of the owner's space appears after projection.
    engine::Point ConvertPoint(engine::Point point);

    engine::Node* m_pOwner;
    float m_fAngle = 0;
    bool m_bVertical = true;
    engine::Point m_kCentre;
    bool m_bDirty = true;

private:
    engine::Mat4 m_kMatrix;
};
