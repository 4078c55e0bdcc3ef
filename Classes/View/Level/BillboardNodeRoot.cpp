/*
 * Keeps nodes placed and sized to match a projected plane: AddChild records a node's starting
 * position and scale, and Update works out the shown ones from that record through the project
 * node's projector. Removal goes by the same records, whichever parent the node was given.
 */
#include "BillboardNodeRoot.h"

#include <algorithm>

#include "Classes/View/Level/KQProjectNode.h"
#include "libQorSDK/core/internal/QorAssert.h"

void BillboardNodeRoot::AddChild(engine::Node* node, engine::Node* referenceNode,
                                 engine::Node* target) {
    if (!node || !referenceNode) {
        AbortWithError(
            "BillboardNodeRoot::AddChild: a billboard needs a node and a reference node");
    }
    (target ? target : this)->addChild(node);
    // The position and scale the node has now become its base values, so set them before adding;
    // Update reads basePoint in referenceNode's space.
    m_vecNodes.push_back(std::make_unique<BillboardNode>(
        BillboardNode{engine::Rc<engine::Node>(node), referenceNode, node->position(),
                      node->scaleX(), node->scaleY()}));
}

void BillboardNodeRoot::RemoveChild(engine::Node* node) {
    const auto found = std::find_if(m_vecNodes.begin(), m_vecNodes.end(),
                                    [node](const std::unique_ptr<BillboardNode>& record) {
                                        return record->node.get() == node;
                                    });
    if (found == m_vecNodes.end()) {
        return;
    }
    // Detached before the erase, since the record's reference keeps the node alive until then.
    node->removeFromParent(true);
    m_vecNodes.erase(found);
}

void BillboardNodeRoot::ClearChildren() {
    for (const std::unique_ptr<BillboardNode>& record : m_vecNodes) {
        record->node->removeFromParent(true);
    }
    m_vecNodes.clear();
}

void BillboardNodeRoot::Update(KQProjectNode* projectNode) {
    KQProjectorComp& projector = projectNode->GetProjector();
    for (const std::unique_ptr<BillboardNode>& record : m_vecNodes) {
        const engine::Point world = record->referenceNode->toWorld(record->basePoint);
        const engine::Point local = projectNode->toLocal(world);
        const engine::Point shown = projector.ConvertPoint(local);
        // The projected width of one local unit: if x 100 shows at 50 and 101 at 50.5,
        // magnification is 0.5 and a base scale of 2 shows as 1.
        const float magnification = projector.ConvertPoint(local + engine::Point{1, 0}).x - shown.x;
        record->node->setPosition(shown);
        record->node->setScale(magnification * record->scaleX, magnification * record->scaleY);
    }
}

void BillboardNodeRoot::SetNodePos(engine::Node* node, engine::Point point) {
    // Takes effect at the next Update; a node with no record is ignored.
    if (BillboardNode* record = GetNode(node)) {
        record->basePoint = point;
    }
}

BillboardNode* BillboardNodeRoot::GetNode(engine::Node* node) {
    for (const std::unique_ptr<BillboardNode>& record : m_vecNodes) {
        if (record->node.get() == node) {
            return record.get();
        }
    }
    return nullptr;
}
