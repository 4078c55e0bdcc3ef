/*
 * Turns each Facebook request into a static call of the Java class, with a JNI signature that has
 * to match the Java method exactly. Construction enters the bridge in a list and gives its address
 * to Java; answers come back with that address through Report, which looks it up in the list on
 * the render thread before it touches the object. The app request methods all end in SendRequest
 * and differ only in the action and object id they pass.
 */
#include "QorSocialFacebookAndroid.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/KQStringEdit.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/android/QorJniStaticCall.h"

namespace {

// The living bridges; touched on the render thread only (construction, destruction and the
// delivery of reports).
std::vector<QorSocialFacebookAndroid*>& LivingBridges() {
    // Built on first use, so it exists whenever the first bridge is made. There is no lock, which
    // is why access has to stay on one thread.
    static std::vector<QorSocialFacebookAndroid*> bridges;
    return bridges;
}

// A call of the Java class; a missing method is logged under logName.
class FacebookCall : public QorJniStaticCall {
public:
    // The lookup is done by the base class, so found() is already meaningful in the constructor's
    // body. The separate logName lets the log spell a method differently from the name looked up,
    // as the bridge's constructor does.
    FacebookCall(const char* method, const char* signature, const char* logName = nullptr)
        : QorJniStaticCall(QorSocialFacebookAndroid::kJavaClass, method, signature,
                           MissLog::Caller) {
        if (!found()) {
            QorLog(2, "Failed to find function: %s.%s", QorSocialFacebookAndroid::kJavaClass,
                   logName != nullptr ? logName : method);
        }
    }
};

// The JNI descriptor of a String argument, repeated to build the longer signatures below.
constexpr const char* kText = "Ljava/lang/String;";

}  // namespace

std::unique_ptr<QorSocialFacebook> QorSocialFacebook::Create() {
    return std::make_unique<QorSocialFacebookAndroid>();
}

QorSocialFacebookAndroid::QorSocialFacebookAndroid() {
    // The bridge is listed before Java learns its address, so Java never holds an address that was
    // not entered first.
    LivingBridges().push_back(this);
    FacebookCall call("Native_SetPtr", "(J)V", "Native_Setptr");
    // The address travels as a jlong, which has 64 bits and so holds a pointer on both 32-bit and
    // 64-bit devices.
    call.callVoid(static_cast<jlong>(reinterpret_cast<intptr_t>(this)));
}

QorSocialFacebookAndroid::~QorSocialFacebookAndroid() {
    auto& bridges = LivingBridges();
    // Taking the entry out is what makes reports still queued for this address find no match and
    // be dropped.
    bridges.erase(std::remove(bridges.begin(), bridges.end(), this), bridges.end());
}

void QorSocialFacebookAndroid::Report(jlong address,
                                      std::function<void(QorFacebookDelegate&)> report) {
    if (address == 0) {
        return;
    }
    QorSDKUtil::getInstance()->SafeAsyncCall([address, report = std::move(report)] {
        for (QorSocialFacebookAndroid* bridge : LivingBridges()) {
            // The address is compared as a number and never dereferenced; only the pointer from
            // the list is used, so an address whose bridge is gone is not followed.
            if (static_cast<jlong>(reinterpret_cast<intptr_t>(bridge)) == address) {
                if (bridge->m_pDelegate != nullptr) {
                    report(*bridge->m_pDelegate);
                }
                // Leaves without the log line below even when the bridge has no delegate. It also
                // ends the loop before its iterator is used again, which matters if the report
                // itself creates or destroys a bridge and so changes the list.
                return;
            }
        }
        QorLog(2, "Facebook answer for no living bridge dropped");
    });
}

void QorSocialFacebookAndroid::Login() {
    // The braced list selects the overload that takes a vector, so the default login follows the
    // same path as one with chosen permissions.
    Login({"public_profile", "email", "user_friends"});
}

void QorSocialFacebookAndroid::Login(const std::vector<std::string>& permissions) {
    FacebookCall call("Native_Login", "([Ljava/lang/String;)V");
    call.callVoid(call.texts(permissions));
}

void QorSocialFacebookAndroid::Logout() {
    FacebookCall("Native_Logout", "()V").callVoid();
}

bool QorSocialFacebookAndroid::IsSessionActive() const {
    // The argument is the fallback: a missing Java method reads as no active session.
    return FacebookCall("Native_IsSessionActive", "()Z").callBoolean(false);
}

std::string QorSocialFacebookAndroid::AccessToken() const {
    return FacebookCall("Native_AccessToken", "()Ljava/lang/String;").callText("");
}

std::vector<std::string> QorSocialFacebookAndroid::CurrentPermissions() const {
    const std::string text =
        FacebookCall("Native_CurrentPermissions", "()Ljava/lang/String;").callText("");
    // Java returns the permissions as one text, so "email,user_friends" becomes two entries.
    return SplitString(text.c_str(), ',');
}

void QorSocialFacebookAndroid::FetchUserInfo() {
    FacebookCall("Native_FetchUserInfo", "()V").callVoid();
}

void QorSocialFacebookAndroid::FetchFriendsInfo(int limit) {
    // The cast gives the argument the type that "I" in the signature stands for; the two have to
    // agree.
    FacebookCall("Native_FetchFriendsInfo", "(I)V").callVoid(static_cast<jint>(limit));
}

void QorSocialFacebookAndroid::FetchInvitableFriends(int limit) {
    FacebookCall("Native_FetchInvitableFriends", "(I)V").callVoid(static_cast<jint>(limit));
}

void QorSocialFacebookAndroid::FetchRequests() {
    FacebookCall("Native_FetchRequests", "()V").callVoid();
}

void QorSocialFacebookAndroid::DeleteRequests(const std::vector<std::string>& requestIds) {
    // With nothing to delete, Java is not called at all.
    if (requestIds.empty()) {
        return;
    }
    FacebookCall call("Native_DeleteRequest", "([Ljava/lang/String;)V");
    call.callVoid(call.texts(requestIds));
}

void QorSocialFacebookAndroid::SendMessageToFriends(const std::string& title,
                                                    const std::string& message,
                                                    const std::string& data,
                                                    const std::vector<std::string>& recipients) {
    // A plain message has neither action nor object; both go as empty texts because the Java
    // method takes a fixed number of arguments.
    SendRequest(title, message, "", "", data, recipients);
}

void QorSocialFacebookAndroid::AskFor(const std::string& title, const std::string& message,
                                      const std::string& objectId, const std::string& data,
                                      const std::vector<std::string>& recipients) {
    // The action text tells Java the kind of request: "askfor" here, "send" for a gift and "turn"
    // for a turn notification.
    SendRequest(title, message, "askfor", objectId, data, recipients);
}

void QorSocialFacebookAndroid::SentGift(const std::string& title, const std::string& message,
                                        const std::string& objectId, const std::string& data,
                                        const std::vector<std::string>& recipients) {
    SendRequest(title, message, "send", objectId, data, recipients);
}

void QorSocialFacebookAndroid::SendTurnNotification(const std::string& title,
                                                    const std::string& message,
                                                    const std::string& data,
                                                    const std::vector<std::string>& recipients) {
    SendRequest(title, message, "turn", "", data, recipients);
}

void QorSocialFacebookAndroid::PostStory(const std::string& name, const std::string& caption,
                                         const std::string& description, const std::string& link,
                                         const std::string& deepLink) {
    // Starts from a std::string because two plain literals cannot be added. It is kept in a local
    // so that the pointer from c_str() stays valid while the call is set up.
    const std::string signature = std::string("(") + kText + kText + kText + kText + kText + ")V";
    FacebookCall call("Native_PostStory", signature.c_str());
    call.callVoid(call.text(name), call.text(caption), call.text(description), call.text(link),
                  call.text(deepLink));
}

void QorSocialFacebookAndroid::PostCustomStory(const std::string& action,
                                               const std::string& objectType,
                                               const std::string& objectUrl) {
    const std::string signature = std::string("(") + kText + kText + kText + ")V";
    // The Java class spells the method this way.
    FacebookCall call("Naitve_PostCustomStory", signature.c_str());
    call.callVoid(call.text(action), call.text(objectType), call.text(objectUrl));
}

void QorSocialFacebookAndroid::SendRequest(const std::string& title, const std::string& message,
                                           const std::string& action, const std::string& objectId,
                                           const std::string& data,
                                           const std::vector<std::string>& recipients) {
    // Five texts and then an array of texts, in the order title, message, action, object id, data,
    // recipients. Swapping two of the texts would still match the signature, so neither the
    // compiler nor JNI would notice.
    const std::string signature =
        std::string("(") + kText + kText + kText + kText + kText + "[" + kText + ")V";
    FacebookCall call("Native_SendRequest", signature.c_str());
    call.callVoid(call.text(title), call.text(message), call.text(action), call.text(objectId),
                  call.text(data), call.texts(recipients));
}
