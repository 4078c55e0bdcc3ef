/*
 * Moves two background nodes part of the way toward tilt-dependent targets on each update, and
 * shows or hides a third by game type. Any node the scene file does not bind stays null and is
 * skipped.
 */
#include "KQSkyAndTreeBG.h"

#include <algorithm>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Level/KQBackgroundLayer.h"
#include "engine/nodes/Node.h"

namespace {

constexpr int kClimberGameType = 5;
// The share of the way to the target covered each frame.
constexpr float kFollow = 0.2f;

// Each call leaves 0.8 of the distance: from 0 toward 10 the positions run 2, 3.6, 4.88. Elapsed
// time plays no part, so the glide's speed depends on the frame rate.
engine::Point Toward(engine::Point position, engine::Point target) {
    return position * (1 - kFollow) + target * kFollow;
}

}  // namespace

bool KQSkyAndTreeBG::OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    if (m_pKiteNode) {
        m_pKiteNode->setVisible(level && level->GetGameType() == kClimberGameType);
    }
    return true;
}

bool KQSkyAndTreeBG::onAssignCCBMemberVariable(engine::Object* owner, const std::string& name,
                                               engine::Node* node) {
    if (owner != m_pOwner) {
        return false;
    }
    for (auto [member, field] :
         {std::pair{"m_pSkyNode", &m_pSkyNode}, std::pair{"m_pTreeNode", &m_pTreeNode},
          std::pair{"m_pKiteNode", &m_pKiteNode}}) {
        if (name == member) {
            *field = node;
            return true;
        }
    }
    return false;
}

void KQSkyAndTreeBG::update(float) {
    const engine::Point tilt = KQBackgroundLayer::GetAcceleration();
    if (m_pSkyNode) {
        // The vertical target is capped only at the top: a y tilt of 0.5 or more gives 20, -0.5
        // gives 0 and -1 gives -10.
        const engine::Point sky{40 * tilt.x, 20 * std::min(tilt.y + 0.5f, 1.0f)};
        m_pSkyNode->setPosition(Toward(m_pSkyNode->position(), sky));
    }
    if (m_pTreeNode) {
        m_pTreeNode->setPosition(Toward(m_pTreeNode->position(), {20 * tilt.x, 5 * tilt.y}));
    }
}
