#pragma once
// The version check's answer: when the newest version is above the game's own, the runtime
// announces the update (forced or not, with the update text).

#include <string>

#include "libQorSDK/core/internal/IQorMessage.h"

class KQVersionMessage : public IQorMessage {
public:
    // The game's own version; newer ones are announced.
    static constexpr int kGameVersion = 267;

    KQVersionMessage(int newestVersion, bool forced, std::string text);
    void Handle() override;

private:
    int m_iNewestVersion;
    bool m_bForced;
    std::string m_strText;
};
