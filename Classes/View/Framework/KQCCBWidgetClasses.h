#pragma once
// The reusable widgets of dialogs (price label, login invitation, currency counters and
// booster slot) as scene files name them; they add nothing yet to their bases.

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBControl.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/NodeKindLoader.h"

KQ_DECLARE_NODE_CLASS(KQCCBPriceLabel, KQCCBAnimNode, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQCCBFBLoginInvite, KQCCBAnimNode, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQCCBUserCrystal, KQCCBControl, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQCCBUserFruit, KQCCBControl, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQCCBUserItem, KQCCBControl, engine::NodeKindLoader)
