#pragma once
// One interstitial-ad channel as the native side knows it: the ad networks themselves live on
// the Java side, so a channel is its name, its share in the random pick (weight >= 0) and
// whether it can show cross-promotion ads.

#include <string>

struct QorAdChannel {
    std::string name;
    int weight = 0;
    bool crossPromoteSupported = false;
};
