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
#include "Classes/View/WorldMap/KQLevelTargetLayer.h"
#include "Classes/View/WorldMap/KQObstacleLevelLayer.h"
#include "Classes/View/WorldMap/KQOutOfMoveLayer.h"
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
