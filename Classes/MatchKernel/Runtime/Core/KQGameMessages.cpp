/*
 * Passes each message straight to the queue QorSDKUtil holds; nothing is kept here.
 */
#include "KQGameMessages.h"

#include <utility>

#include "libQorSDK/core/internal/QorSDKUtil.h"

void KQGameMessages::AddMessage(std::shared_ptr<IQorMessage> message) const {
    QorSDKUtil::getInstance()->GetMessageQueue()->AddMessage(std::move(message));
}
