#pragma once
// Billboards: nodes that stand upright above a projected plane. Each registered node keeps the
// point it would have unprojected, in the coordinates of a reference node; Update places it
// where the project node shows that point and scales it with the projection's local
// magnification. Render thread only.
//
//   BillboardNodeRoot* root = BillboardNodeRoot::create();
//   root->AddChild(avatar, levelsNode, nullptr);   // base point: the avatar's position
//   root->Update(projectNode);                      // every frame the projection may change

#include <memory>
#include <vector>

#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"

class KQProjectNode;

// One registered billboard.
struct BillboardNode {
    engine::Rc<engine::Node> node;  // the billboard itself, held while registered
    engine::Node* referenceNode;    // not retained: it outlives its registrations
    engine::Point basePoint;        // unprojected, in the reference node's coordinates
    float scaleX;                   // the node's own scale when registered
    float scaleY;
};

class BillboardNodeRoot : public engine::Node {
public:
    static BillboardNodeRoot* create() { return initialised(new BillboardNodeRoot()); }
    std::string className() const override { return "BillboardNodeRoot"; }

    // Adds the node to the target (the root when none) and registers it with its current
    // position as base point and its current scale.
    void AddChild(engine::Node* node, engine::Node* referenceNode, engine::Node* target);
    // Removes the node from its parent and forgets its record; an unknown node is ignored.
    void RemoveChild(engine::Node* node);
    // Removes every registered node from its parent and forgets every record.
    void ClearChildren();
    // Re-projects every record through the project node.
    void Update(KQProjectNode* projectNode);
    void SetNodePos(engine::Node* node, engine::Point point);
    // The node's record; null when it is not registered.
    BillboardNode* GetNode(engine::Node* node);

private:
    BillboardNodeRoot() = default;

    // Records keep their addresses: the billboard moves hold them.
    std::vector<std::unique_ptr<BillboardNode>> m_vecNodes;
};
