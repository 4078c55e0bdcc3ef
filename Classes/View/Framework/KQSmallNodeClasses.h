#pragma once
// The small nodes of scene files (a node with a bounding box, a repeating loop, a mask
// sprite) as the files name them; they add nothing yet to their bases.

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/SpriteKindLoader.h"

KQ_DECLARE_NODE_CLASS(KQNodeWithBoundBox, engine::Node, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQRepeatLoopNode, engine::Node, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQMaskSprite, engine::Sprite, engine::SpriteKindLoader)
