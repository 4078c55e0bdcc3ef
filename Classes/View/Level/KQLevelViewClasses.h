#pragma once
// The level's node classes as scene files name them. The item bar, the tutorial overlay, the
// background, the object sprite, the goal display and the projected, stencil, clipping,
// scrolling, bouncing particle and shader sprite classes have their own headers, included here.

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Level/KQBackgroundLayer.h"
#include "Classes/View/Level/KQClippingNode.h"
#include "Classes/View/Level/KQFlowSprite.h"
#include "Classes/View/Level/KQIntroLayer.h"
#include "Classes/View/Level/KQItemLayer.h"
#include "Classes/View/Level/KQObjectSprite.h"
#include "Classes/View/Level/KQParticleBounce.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/Level/KQScrollVNode.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/SpriteKindLoader.h"
