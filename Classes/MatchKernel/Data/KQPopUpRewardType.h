#pragma once
// The kinds of reward a pop-up reward game event (KQPopUpRewardEvent) announces.

enum KQPopUpRewardType : int {
    KQPOPUP_REWARD_ITEM = 0,        // id: the item type 0..4
    KQPOPUP_REWARD_BOOST_ITEM = 1,  // id: the boost type 0..4
    KQPOPUP_REWARD_FRUIT = 2,
    KQPOPUP_REWARD_CRYSTAL = 3,
    KQPOPUP_REWARD_MOONGRASS = 4,
    KQPOPUP_REWARD_LIFE = 5,
    KQPOPUP_REWARD_MEDAL = 6,
    KQPOPUP_REWARD_OTHER = 7,
};
