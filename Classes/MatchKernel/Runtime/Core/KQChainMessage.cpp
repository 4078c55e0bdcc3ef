/*
 * Runs its own step first and then hands the next message to the runtime's queue instead of
 * calling it, so a link does not handle its successor itself.
 */
#include "KQChainMessage.h"

#include <utility>

#include "Classes/MatchKernel/Runtime/Core/KQGameMessages.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "libQorSDK/core/internal/QorLog.h"

KQChainMessage::KQChainMessage(std::shared_ptr<IQorMessage> next) : m_pNext(std::move(next)) {}

void KQChainMessage::Handle() {
    HandleSelf();
    if (!m_pNext) {
        return;
    }
    if (std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        runtime->GetGameMessages().AddMessage(m_pNext);
    } else {
        QorLog(2, "KQChainMessage::Handle, no runtime to queue the next message");
    }
}
