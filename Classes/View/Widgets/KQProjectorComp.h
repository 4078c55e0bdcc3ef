#pragma once
// A perspective tilt for a node: the node holds the component, calls OnTransform at the start
// of its own transform step, and the node with all its children is drawn leaning back around
// the centre, as a plane seen from 240 points away. ConvertPoint maps a point of the node's
// space to where it appears. The owner sets angle, vertical and centre directly and then sets
// dirty. Render thread only.
//
//   KQProjectorComp projector(board);
//   projector.m_fAngle = 0.5f;
//   projector.m_bDirty = true;
//   engine::Point shown = projector.ConvertPoint({160, 340});

#include "Classes/Base/KQProjMatrix.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

class KQProjectorComp {
public:
    static constexpr float kViewDistance = 240;

    explicit KQProjectorComp(engine::Node* owner);

    // Clears dirty and rebuilds the matrix from angle, vertical and centre.
    void UpdateMatrix();
    // Multiplies the renderer's model-view by the projection (rebuilt first when dirty).
    void OnTransform(engine::Renderer& renderer);
    // Where a point of the owner's space appears after projection.
    engine::Point ConvertPoint(engine::Point point);

    const engine::Mat4& GetMatrix() const { return m_kMatrix; }

    engine::Node* m_pOwner;  // not retained
    float m_fAngle = 0;      // radians
    bool m_bVertical = true;
    KQProjPoint m_kCentre;  // the centre of the visible area at construction
    bool m_bDirty = true;

private:
    engine::Mat4 m_kMatrix;
};
