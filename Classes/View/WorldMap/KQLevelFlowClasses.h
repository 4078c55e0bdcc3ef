#pragma once
// The world map's heads-up display and the dialogs around a level as scene files name them;
// they add nothing yet to their bases. The map of one scene is KQWorldMapLayer.h.

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"

KQ_DECLARE_NODE_CLASS(KQOutOfMoveLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQClimberOutLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventOutOfMoveLayer, KQOutOfMoveLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQWorldMapUILayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQStartLevelLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventStartLevelLayer, KQStartLevelLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQContactUsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelSuccessLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelFailLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBossStartLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQObstacleLevelLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQItemUnlockLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelTargetLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQItemInfoLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBoosterInfoLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelBonusLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQDailyBonusReceivedLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQArchiveSelectLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMapListLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMapItem, KQCCBAnimNode, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQSwitchSceneHintLayer, KQCCBDialog, engine::LayerKindLoader)
