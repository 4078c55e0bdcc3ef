#pragma once
// The reusable widgets of dialogs (price label, login invitation, currency counters and
// booster slot) with their loaders.

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Widgets/KQCCBFBLoginInvite.h"
#include "Classes/View/Widgets/KQCCBPriceLabel.h"
#include "Classes/View/Widgets/KQCCBUserCrystal.h"
#include "Classes/View/Widgets/KQCCBUserFruit.h"
#include "Classes/View/Widgets/KQCCBUserItem.h"
#include "engine/scenes/NodeKindLoader.h"

KQ_DECLARE_NODE_LOADER(KQCCBPriceLabel, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQCCBFBLoginInvite, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQCCBUserCrystal, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQCCBUserFruit, engine::NodeKindLoader)
KQ_DECLARE_NODE_LOADER(KQCCBUserItem, engine::NodeKindLoader)
