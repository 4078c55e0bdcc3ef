/*
 * Carries one version answer to the runtime. Handle logs it and passes the update on only when its
 * number is higher than the game's own.
 */
#include "KQVersionMessage.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQGameVersion.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "libQorSDK/core/internal/QorLog.h"

KQVersionMessage::KQVersionMessage(int newestVersion, bool forced, std::string text)
    : m_iNewestVersion(newestVersion), m_bForced(forced), m_strText(std::move(text)) {}

void KQVersionMessage::Handle() {
    QorLog("Handle new version: %d: %s\r\n", m_iNewestVersion, m_strText.c_str());
    if (m_iNewestVersion <= KQ_GAME_VERSION) {
        return;
    }
    // The local shared_ptr keeps the runtime alive during the call. Without a runtime the update
    // is logged and dropped.
    if (std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->SetNeedUpdate(m_bForced, m_strText);
    } else {
        QorLog(2, "KQVersionMessage::Handle, no runtime to announce version %d", m_iNewestVersion);
    }
}
