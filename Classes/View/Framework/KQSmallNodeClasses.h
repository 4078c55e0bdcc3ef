#pragma once
// The small nodes of scene files (a node with a bounding box, a repeating loop, a mask
// sprite) with their loaders.

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Widgets/KQMaskSprite.h"
#include "Classes/View/Widgets/KQNodeWithBoundBox.h"
#include "Classes/View/Widgets/KQRepeatLoopNode.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/SpriteKindLoader.h"

KQ_DECLARE_NODE_LOADER(KQNodeWithBoundBox, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQRepeatLoopNode, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQMaskSprite, engine::SpriteKindLoader)
