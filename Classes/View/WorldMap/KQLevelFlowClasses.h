#pragma once
// The world map's heads-up display and the dialogs around a level as scene files name them;
// until their screens are built they keep what the level flow gives them. The map of one
// scene is KQWorldMapLayer.h.

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQArchiveSelectLayer.h"
#include "Classes/View/WorldMap/KQBoosterInfoLayer.h"
#include "Classes/View/WorldMap/KQContactUsLayer.h"
#include "Classes/View/WorldMap/KQDailyBonusReceivedLayer.h"
#include "Classes/View/WorldMap/KQEventOutOfMoveLayer.h"
#include "Classes/View/WorldMap/KQItemInfoLayer.h"
#include "Classes/View/WorldMap/KQItemUnlockLayer.h"
#include "Classes/View/WorldMap/KQLevelBonusLayer.h"
#include "Classes/View/WorldMap/KQObstacleLevelLayer.h"
#include "Classes/View/WorldMap/KQOutOfMoveLayer.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"

#include <cstdint>

// The pre-level dialog of a level.
class KQStartLevelLayer : public KQCCBDialog {
public:
    static KQStartLevelLayer* create() { return initialised(new KQStartLevelLayer()); }
    std::string className() const override { return "KQStartLevelLayer"; }
    virtual void InitByLevel(int32_t levelId) { m_iLevelId = levelId; }
    int32_t GetLevelId() const { return m_iLevelId; }

protected:
    KQStartLevelLayer() = default;

private:
    int32_t m_iLevelId = 0;
};
KQ_DECLARE_NODE_LOADER(KQStartLevelLayer, engine::LayerKindLoader)

// The world map's heads-up display; it counts the refreshes of its mail count.
class KQWorldMapUILayer : public KQCCBDialog {
public:
    static KQWorldMapUILayer* create() { return initialised(new KQWorldMapUILayer()); }
    std::string className() const override { return "KQWorldMapUILayer"; }
    virtual void UpdateMail() { ++m_iMailUpdates; }
    int32_t GetMailUpdates() const { return m_iMailUpdates; }

protected:
    KQWorldMapUILayer() = default;

private:
    int32_t m_iMailUpdates = 0;
};
KQ_DECLARE_NODE_LOADER(KQWorldMapUILayer, engine::LayerKindLoader)

KQ_DECLARE_NODE_CLASS(KQClimberOutLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventStartLevelLayer, KQStartLevelLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelSuccessLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelFailLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBossStartLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelTargetLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMapListLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMapItem, KQCCBAnimNode, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQSwitchSceneHintLayer, KQCCBDialog, engine::LayerKindLoader)
