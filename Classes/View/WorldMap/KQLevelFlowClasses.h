#pragma once
// The world map's heads-up display and the dialogs around a level as scene files name them;
// until their screens are built they keep what the level flow gives them. The map of one
// scene is KQWorldMapLayer.h.

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQLevelTargetLayer.h"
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

KQ_DECLARE_NODE_CLASS(KQOutOfMoveLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQClimberOutLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventOutOfMoveLayer, KQOutOfMoveLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventStartLevelLayer, KQStartLevelLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQContactUsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelSuccessLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelFailLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBossStartLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQItemUnlockLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQItemInfoLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBoosterInfoLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelBonusLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQDailyBonusReceivedLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQArchiveSelectLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMapListLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMapItem, KQCCBAnimNode, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQSwitchSceneHintLayer, KQCCBDialog, engine::LayerKindLoader)
