/*
 * Runs the link's own step, then moves its successor into the SDK queue.
 */
#include "QorChainMessage.h"

#include "libQorSDK/core/internal/QorMessageQueue.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

void QorChainMessage::Handle() {
    doHandle();
    if (m_pNext) {
        QorSDKUtil::getInstance()->GetMessageQueue()->AddMessage(std::move(m_pNext));
    }
}
