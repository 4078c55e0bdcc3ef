#include "KQSocialNetworkPeers.h"

// Forwards each request to the function the game supplied; an unset one means no action, an empty
// text or null.
void KQSocialNetworkPeers::ResetAdTimer() const {
    if (resetAdTimer) {
        resetAdTimer();
    }
}

std::string KQSocialNetworkPeers::ConfigText(const std::string& key) const {
    return configText ? configText(key) : std::string();
}

std::string KQSocialNetworkPeers::ServerUrl() const {
    return serverUrl ? serverUrl() : std::string();
}

std::shared_ptr<KQUserData> KQSocialNetworkPeers::UserData() const {
    return userData ? userData() : nullptr;
}

KQSocialNetworkPeers& KQSocialNetworkPeers::Shared() {
    // Made on the first call and returned by reference, so changes reach later callers.
    static KQSocialNetworkPeers peers;
    return peers;
}
