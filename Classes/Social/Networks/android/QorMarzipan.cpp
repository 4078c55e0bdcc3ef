/*
 * Calls static methods of the promotion library's Java class, either at once on the calling thread
 * or through messages added to the SDK's queue. A login queues the push set-up with the banner
 * chained behind it, and log entries are queued on their own. Web page, event and toast calls go
 * straight to Java.
 */
#include "QorMarzipan.h"

#include <memory>

#include "QorMarzipanMessages.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorMessageQueue.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/android/QorJniStaticCall.h"

IQorMarzipanDelegate* QorMarzipan::m_pDelegate = nullptr;

namespace {

// The library's method of that signature; a missing one makes the call do nothing.
QorJniStaticCall LibraryCall(const char* method, const char* signature) {
    return QorJniStaticCall(QorMarzipan::kJavaClass, method, signature,
                            QorJniStaticCall::MissLog::Caller);
}

void CallWithText(const char* method, const std::string& text) {
    // The call object has to exist first, because it also converts the text argument.
    QorJniStaticCall call = LibraryCall(method, "(Ljava/lang/String;)V");
    call.callVoid(call.text(text));
}

}  // namespace

void KQMzpCallLog::doHandle() {
    QorJniStaticCall call = LibraryCall("OnMzpLog", "([Ljava/lang/String;)V");
    call.callVoid(call.texts(m_kEntries));
}

void KQInitGCMCallback::doHandle() {
    CallWithText("OnInitGCM", m_strUserId);
}

void KQMzpShowABanner::Handle() {
    CallWithText("OnMzpShowABanner", m_strUserId);
}

void QorMarzipan::OnLogin(const std::string& userId, int) {
    QorLog(0, "Mzp Login %s", userId.c_str());
    if (userId.empty()) {
        return;
    }
    // The banner is made first since the set-up message takes it as its successor. Only the set-up
    // is added to the queue here; adding the banner too would break their order.
    auto banner = std::make_shared<KQMzpShowABanner>(userId);
    QorSDKUtil::getInstance()->GetMessageQueue()->AddMessage(
        std::make_shared<KQInitGCMCallback>(userId, banner));
}

void QorMarzipan::SendLog(const std::vector<std::string>& entries) {
    QorSDKUtil::getInstance()->GetMessageQueue()->AddMessage(
        std::make_shared<KQMzpCallLog>(entries));
}

void QorMarzipan::OnMzpEvent() {
    LibraryCall("OnMzpEvent", "()V").callVoid();
}

void QorMarzipan::ShowWebpage(const std::string& url) {
    CallWithText("OnMzpWebpage", url);
}

void QorMarzipan::InitToast() {
    LibraryCall("InitToast", "()V").callVoid();
}

void QorMarzipan::OnToastPromotion() {
    LibraryCall("OnToastPromotion", "()V").callVoid();
}
