#pragma once
// The loaders of the game's node classes, which scene files name by class name: one loader
// class per node class (<Class>Loader, made by its static loader), creating the node and
// nothing more (the water node's also takes its colour and opacity). The classes of screens
// not built yet are declared beside their subsystems (KQ_DECLARE_NODE_CLASS).
//
//   RegisterNodeClassLoaders(engine::LoaderRegistry::shared());   // once, at start-up

#include "Classes/View/Dialogs/KQSyncProgressLayer.h"
#include "Classes/View/Dialogs/KQSyncUserDataLayer.h"
#include "Classes/View/Dialogs/KQWaitingLayer.h"
#include "Classes/View/Dialogs/KQWelcomeBackLayer.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQNoticeBox.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"

namespace engine {
class LoaderRegistry;
}

KQ_DECLARE_NODE_LOADER(KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQCCBAnimNode, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQCCBItem, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQMessageBox, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQNoticeBox, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQConfirmLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQWelcomeBackLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQWaitingLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQSyncUserDataLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQSyncProgressLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_LOADER(KQWorldMapLayer, engine::LayerKindLoader)

// Adds the loader of each of the game's node classes under its class name, in a fixed order.
void RegisterNodeClassLoaders(engine::LoaderRegistry& registry);
