#pragma once
// The version check's answer: when the newest version is above the game's own
// (KQ_GAME_VERSION), the runtime announces the update (forced or not, with the update text).

#include <string>

#include "libQorSDK/core/internal/IQorMessage.h"

class KQVersionMessage : public IQorMessage {
public:
    KQVersionMessage(int newestVersion, bool forced, std::string text);
    void Handle() override;

private:
    int m_iNewestVersion;
    bool m_bForced;
    std::string m_strText;
};
