#pragma once
// What the network managers need of the game around them, handed in so that they can be
// made and tested without a running game.

#include <functional>
#include <memory>
#include <string>

class KQUserData;

struct KQSocialNetworkPeers {
    // Restarts the interval before the next interstitial ad.
    std::function<void()> resetAdTimer;
    // A text of the game's configuration ("DEEPLINK_URL", "ICON_URL"); empty when unknown.
    std::function<std::string(const std::string& key)> configText;
    // The game server's base address.
    std::function<std::string()> serverUrl;
    // The player's progress record, or null.
    std::function<std::shared_ptr<KQUserData>()> userData;

    void ResetAdTimer() const;
    std::string ConfigText(const std::string& key) const;
    std::string ServerUrl() const;
    std::shared_ptr<KQUserData> UserData() const;

    // The peers the registered network managers are made with; the game sets them at start.
    static KQSocialNetworkPeers& Shared();
};
