#pragma once
// The parallax background: the sky "m_pSkyNode" and the tree "m_pTreeNode" glide toward the
// phone's tilt and settle there while it is held still; the kite "m_pKiteNode" shows on
// climber levels. Render thread only.

#include "Classes/View/Level/KQBGLayerBase.h"

class KQSkyAndTreeBG : public KQBGLayerBase {
public:
    using KQBGLayerBase::KQBGLayerBase;

    // The kite only on a climber level; true.
    bool OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    bool onAssignCCBMemberVariable(engine::Object* owner, const std::string& name,
                                   engine::Node* node) override;
    // One smoothing step toward the targets of the last reading.
    void update(float seconds) override;

    engine::Node* GetSkyNode() const { return m_pSkyNode; }
    engine::Node* GetTreeNode() const { return m_pTreeNode; }
    engine::Node* GetKiteNode() const { return m_pKiteNode; }

private:
    engine::Node* m_pSkyNode = nullptr;
    engine::Node* m_pTreeNode = nullptr;
    engine::Node* m_pKiteNode = nullptr;
};
