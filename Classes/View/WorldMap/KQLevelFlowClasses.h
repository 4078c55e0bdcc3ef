#pragma once
// The world map's heads-up display and the dialogs around a level as scene files name them;
// until their screens are built they keep what the level flow gives them. The map of one
// scene is KQWorldMapLayer.h.

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"

#include <cstdint>

#include "Classes/View/WorldMap/KQBossStartLayer.h"
#include "Classes/View/WorldMap/KQClimberOutLayer.h"
#include "Classes/View/WorldMap/KQEventStartLevelLayer.h"
#include "Classes/View/WorldMap/KQLevelFailLayer.h"
#include "Classes/View/WorldMap/KQLevelSuccessLayer.h"
#include "Classes/View/WorldMap/KQMapItem.h"
#include "Classes/View/WorldMap/KQMapListLayer.h"
#include "Classes/View/WorldMap/KQStartLevelLayer.h"
#include "Classes/View/WorldMap/KQSwitchSceneHintLayer.h"
#include "Classes/View/WorldMap/KQWorldMapUILayer.h"

// The roadblock dialog of an obstacle level.
class KQObstacleLevelLayer : public KQCCBDialog {
public:
    static KQObstacleLevelLayer* create() { return initialised(new KQObstacleLevelLayer()); }
    std::string className() const override { return "KQObstacleLevelLayer"; }
    virtual void InitByLevel(int32_t levelId) { m_iLevelId = levelId; }
    int32_t GetLevelId() const { return m_iLevelId; }

protected:
    KQObstacleLevelLayer() = default;

private:
    int32_t m_iLevelId = 0;
};
KQ_DECLARE_NODE_LOADER(KQObstacleLevelLayer, engine::LayerKindLoader)

KQ_DECLARE_NODE_CLASS(KQOutOfMoveLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventOutOfMoveLayer, KQOutOfMoveLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQContactUsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQItemUnlockLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelTargetLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQItemInfoLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBoosterInfoLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelBonusLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQDailyBonusReceivedLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQArchiveSelectLayer, KQCCBDialog, engine::LayerKindLoader)
