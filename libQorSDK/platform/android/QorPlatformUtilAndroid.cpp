/*
 * Turns the SDK's platform queries, push values, tracking events and ad requests into calls of
 * static Java methods on one bridge class. Two routes lead there. QorJniStaticCall finds a method
 * by name and signature when the call is made, while the two push setters take class and method
 * from QorJniCaches, which must be filled before the first value is set, or that value is dropped
 * with a log line. On the cached route Guarded wraps the work, GetCachedCall supplies what the
 * call needs, and the arguments become Java objects before the bridge is entered. Both routes
 * share the class name in m_className.
 */
#include "QorPlatformUtilAndroid.h"

#include <exception>

#include "QorJNIObjectRAII.h"
#include "QorJniCaches.h"
#include "QorJniEnv.h"
#include "QorJniHashMap.h"
#include "QorJniStaticCall.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorInstallationId.h"
#include "libQorSDK/core/internal/QorLog.h"

// Slashes separate the packages, as JNI class lookups expect. The same text is the cache key of
// the class and the prefix of the method keys, so whatever fills QorJniCaches has to use it
// unchanged.
const std::string QorPlatformUtilAndroid::m_className = "com/quorvant/qorsdk/QorSDKJNIBridge";

std::unique_ptr<QorPlatformUtil> CreatePlatformUtil() {
    return std::make_unique<QorPlatformUtilAndroid>();
}

namespace {

// Both the fallback of GetAndroidId and the marker GetUniqueUserId tests for; the two must stay
// the same text, or a failed query would be hashed as if it were an id.
constexpr const char* kUnknownAndroidId = "Unknown android id";
constexpr const char* kTextSignature = "()Ljava/lang/String;";

// The pointer stays valid because m_className is a constant with static lifetime. It must be
// constructed first, so this is not for use from static initialisers in other source files.
const char* Bridge() {
    return QorPlatformUtilAndroid::m_className.c_str();
}

// The temporary call object lives until the end of the full expression, so it is still there while
// callText reads the Java string, and the caller receives a std::string of its own.
std::string CallText(const char* method, const char* fallback) {
    return QorJniStaticCall(Bridge(), method, kTextSignature).callText(fallback);
}

// The environment, bridge class and method of a call cached at library load; false after
// logging the missing piece.
struct CachedCall {
    JNIEnv* env = nullptr;
    jclass bridge = nullptr;
    jmethodID method = nullptr;
};

// The pieces are fetched in the order they depend on each other, and the first one missing ends
// the search. After false, call may be partly filled and must not be used.
bool GetCachedCall(const char* methodName, const char* operation, CachedCall& call) {
    if (!getEnv(&call.env)) {
        QorLog(2, "Can not get the environment in %s", operation);
        return false;
    }
    call.bridge = QorJniCaches::getInstance()->getClass(QorPlatformUtilAndroid::m_className);
    if (!call.bridge) {
        QorLog(2, "Can not get the class %s in the jni caches in %s", Bridge(), operation);
        return false;
    }
    // Gives for example "com/quorvant/qorsdk/QorSDKJNIBridge.SetPnValue". The key holds no
    // signature, so overloads of one Java method could not be told apart here.
    const std::string key = QorPlatformUtilAndroid::m_className + "." + methodName;
    call.method = QorJniCaches::getInstance()->getMethod(key);
    if (!call.method) {
        QorLog(2, "Can not get the method %s in the jni caches in %s", key.c_str(), operation);
        return false;
    }
    return true;
}

// A new boxed object of the class through the constructor of one argument; null (logged)
// when the class or constructor is missing or the construction fails.
template <class Value>
jobject NewBox(JNIEnv* env, const char* className, const char* signature, Value value,
               const char* operation) {
    // FindClass is enough here, even on a thread attached from native code, because the boxes are
    // java.lang and java.util classes that the system class loader knows. The SDK's own bridge
    // class has to come from the cache instead.
    jclass boxClass = env->FindClass(className);
    // The exception is dropped before anything else, since JNI allows hardly any call while one is
    // pending. The same order is kept after the constructor lookup below.
    if (QorJniHelper::dropException(env) || !boxClass) {
        QorLog(2, "Can not find the class (\"%s\") in %s", className, operation);
        return nullptr;
    }
    QorJNIObjectRAII classGuard(env, boxClass);
    jmethodID init = env->GetMethodID(boxClass, "<init>", signature);
    if (QorJniHelper::dropException(env) || !init) {
        QorLog(2, "Can not find the constructor of the class (\"%s\") in %s", className, operation);
        return nullptr;
    }
    // The value goes through a C variadic call that checks nothing against the signature, so the
    // callers cast it to the exact JNI type first. The result is a local reference that the caller
    // has to release.
    jobject box = env->NewObject(boxClass, init, value);
    return QorJniHelper::clearException(env, operation) ? nullptr : box;
}

// The type decides which member of value is read, so it must name the member the caller filled in.
// A type without a case yields null with no log line.
jobject BoxPnValue(JNIEnv* env, PnValue value, PN_VALUE_TYPE type, const char* operation) {
    jobject box = nullptr;
    switch (type) {
        case PN_VALUE_TYPE_INT:
            box = NewBox(env, "java/lang/Integer", "(I)V", static_cast<jint>(value.iValue),
                         operation);
            if (!box) {
                QorLog(2, "Can not create the integer object (%d) in %s", value.iValue, operation);
            }
            return box;
        case PN_VALUE_TYPE_BOOL:
            box = NewBox(env, "java/lang/Boolean", "(Z)V",
                         static_cast<jboolean>(value.bValue ? JNI_TRUE : JNI_FALSE), operation);
            if (!box) {
                QorLog(2, "Can not create the bool object (%s) in %s",
                       value.bValue ? "true" : "false", operation);
            }
            return box;
        case PN_VALUE_TYPE_TIME:
            // Milliseconds in 64 bits: seconds past 2038 / 1000 would not fit in 32.
            box = NewBox(env, "java/util/Date", "(J)V", static_cast<jlong>(value.tValue) * 1000,
                         operation);
            if (!box) {
                QorLog(2, "Can not create the date object (%d), in %s", value.tValue, operation);
            }
            return box;
    }
    return nullptr;
}

// Runs a push-value operation so that no C++ exception leaves it.
template <class Body>
void Guarded(const char* operation, Body body) {
    // A return inside the body leaves only the lambda, so the operations can give up early at any
    // step. Java exceptions are not C++ exceptions and do not arrive here; the bodies clear them
    // themselves.
    try {
        body();
    } catch (const std::exception& error) {
        QorLog(2, "%s: %s", operation, error.what());
    }
}

}  // namespace

std::string QorPlatformUtilAndroid::GetUniqueUserId() {
    const std::string androidId = GetAndroidId();
    // Hashing the fallback text would give the same MD5 on each device that cannot tell its id, so
    // both the empty text and the marker lead to the installation's own id.
    if (androidId.empty() || androidId == kUnknownAndroidId) {
        QorLog(2,
               "QorPlatformUtilAndroid::GetUniqueUserId, no android id; the installation's "
               "own id stands for it");
        return QorInstallationId("qorsdk_user_id");
    }
    return QorCrypto::CalcMD5(androidId);
}

std::string QorPlatformUtilAndroid::GetDeviceModel() {
    return CallText("getDeviceModel", "Unknown device");
}
std::string QorPlatformUtilAndroid::GetOSType() {
    return CallText("getOsType", "Unknown OS type");
}
std::string QorPlatformUtilAndroid::GetOSVersion() {
    return CallText("getOsVersion", "Unknown OS version");
}
std::string QorPlatformUtilAndroid::GetLanguage() {
    return CallText("getLanguage", "Unknown language");
}
std::string QorPlatformUtilAndroid::GetDeviceCode() {
    return CallText("getDeviceCode", "Unknown device code");
}
std::string QorPlatformUtilAndroid::GetPackageName() {
    return CallText("getPackageName", "Unknown package name");
}
std::string QorPlatformUtilAndroid::GenerateGUID() {
    return CallText("generateGuid", "Unknown GUID");
}
std::string QorPlatformUtilAndroid::GetAndroidId() {
    return CallText("getAndroidId", kUnknownAndroidId);
}
std::string QorPlatformUtilAndroid::GetIP() {
    return CallText("getIp", "Unknown ip");
}
std::string QorPlatformUtilAndroid::GetRegion() {
    return CallText("getRegion", "Unknown region");
}
// Answers from the member m_kEmpty without a Java call, as GetIdfv does.
std::string QorPlatformUtilAndroid::GetIdfa() {
    return m_kEmpty;
}
std::string QorPlatformUtilAndroid::GetIdfv() {
    return m_kEmpty;
}
std::string QorPlatformUtilAndroid::GetGaid() {
    return CallText("getGaid", "Unknown gaid");
}
std::string QorPlatformUtilAndroid::GetPlatform() {
    return "android";
}
// False also stands for a bridge that could not answer, so it does not prove that the device is
// offline.
bool QorPlatformUtilAndroid::isNetworkConnected() {
    return QorJniStaticCall(Bridge(), "isNetworkConnected", "()Z").callBoolean(false);
}

void QorPlatformUtilAndroid::SetPnValue(const std::string& name, PnValue value, PN_VALUE_TYPE type,
                                        bool flag) {
    constexpr const char* kOperation = "SetPnValueImplementation";
    Guarded(kOperation, [&] {
        CachedCall call;
        if (!GetCachedCall("SetPnValue", kOperation, call)) {
            return;
        }
        // The guards own the local references. A native thread that stays attached has no return
        // to Java that would free them, so without the guards they would pile up with each value
        // set.
        QorJNIObjectRAII key(call.env, QorJniHelper::newString(call.env, name));
        if (!key.get()) {
            QorLog(2, "Can not create the string object (\"%s\") in %s", name.c_str(), kOperation);
            return;
        }
        QorJNIObjectRAII box(call.env, BoxPnValue(call.env, value, type, kOperation));
        // The failures to build a box were logged inside BoxPnValue, so nothing is added here.
        if (!box.get()) {
            return;
        }
        // The arguments must follow the Java method's parameters in order and type: name, boxed
        // value, flag. JNI does not check them.
        call.env->CallStaticVoidMethod(call.bridge, call.method, key.get(), box.get(),
                                       static_cast<jboolean>(flag));
        // A Java exception left pending would break the next JNI call made on this thread, so it
        // is cleared even though nothing else follows here.
        QorJniHelper::clearException(call.env, kOperation);
    });
}

void QorPlatformUtilAndroid::SetPnUserValue(const std::string& name, PN_USER_FIELD field,
                                            PnValue value, bool flag) {
    // The field picks the Java method here and the member of value further down; a new field needs
    // both. A field not listed gives null, and the call ends without a log line.
    const char* method = field == PN_USER_FIELD_IS_PAID         ? "SetPnUserValueIsPaid"
                         : field == PN_USER_FIELD_CURRENT_LEVEL ? "SetPnUserValueCurrentLevel"
                                                                : nullptr;
    if (!method) {
        return;
    }
    Guarded(method, [&] {
        CachedCall call;
        // The method name serves twice, as the cache lookup and as the operation named in the log.
        if (!GetCachedCall(method, method, call)) {
            return;
        }
        QorJNIObjectRAII userId(call.env, QorJniHelper::newString(call.env, name));
        if (!userId.get()) {
            QorLog(2, "Can not create the string object \"user id\" (\"%s\") in %s", name.c_str(),
                   method);
            return;
        }
        // The two Java methods differ in their second parameter. For the current level with iValue
        // 7, the call passes the user id, the int 7 and the flag; for the paid state it passes a
        // boolean in place of the int.
        if (field == PN_USER_FIELD_IS_PAID) {
            call.env->CallStaticVoidMethod(call.bridge, call.method, userId.get(),
                                           static_cast<jboolean>(value.bValue),
                                           static_cast<jboolean>(flag));
        } else {
            call.env->CallStaticVoidMethod(call.bridge, call.method, userId.get(),
                                           static_cast<jint>(value.iValue),
                                           static_cast<jboolean>(flag));
        }
        QorJniHelper::clearException(call.env, method);
    });
}

void QorPlatformUtilAndroid::SendPnToUser(const std::string& userId, const std::string& title,
                                          const std::string& message, const std::string& data) {
    constexpr const char* kMethod = "SendPnToUser";
    Guarded(kMethod, [&] {
        // Unlike the push setters above, this looks the method up by signature at call time.
        // MissLog::Caller leaves the report of a missing method to the check below.
        QorJniStaticCall call(
            Bridge(), kMethod,
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            QorJniStaticCall::MissLog::Caller);
        if (!call.found()) {
            QorLog(2, "Can not find the function \"%s\" in %s", kMethod, Bridge());
            return;
        }
        const std::pair<const char*, const std::string*> texts[] = {
            {"friend id", &userId}, {"pn type", &title}, {"pn data", &message}, {"alert", &data}};
        jstring strings[4] = {};
        // The texts are converted in parameter order, and the first failure ends the operation, so
        // Java is entered only with four non-null strings.
        for (int i = 0; i < 4; ++i) {
            strings[i] = call.text(*texts[i].second);
            if (!strings[i]) {
                QorLog(2, "Can not create the string object \"%s\" (\"%s\") in %s", texts[i].first,
                       texts[i].second->c_str(), kMethod);
                return;
            }
        }
        call.callVoid(strings[0], strings[1], strings[2], strings[3]);
    });
}

void QorPlatformUtilAndroid::TrackEventLaunch() {}

void QorPlatformUtilAndroid::TrackEventLogin(const std::string& text) {
    QorJniStaticCall call(Bridge(), "TrackEventLogin", "(Ljava/lang/String;)V");
    call.callVoid(call.text(text));
}

void QorPlatformUtilAndroid::TrackEventPurchase(const std::string& first, const std::string& second,
                                                const std::string& third, float price,
                                                const std::string&) {
    // The signature fixes the argument order: three texts, the price, the currency. Its F is
    // matched by a double below because C variadic calls promote float to double.
    QorJniStaticCall call(
        Bridge(), "TrackEventPurchase",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;FLjava/lang/String;)V");
    call.callVoid(call.text(first), call.text(second), call.text(third),
                  static_cast<jdouble>(price), call.text("USD"));
}

void QorPlatformUtilAndroid::TrackEventLevel(const std::string& first, const std::string& second) {
    QorJniStaticCall call(Bridge(), "TrackEventLevel", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(first), call.text(second));
}

void QorPlatformUtilAndroid::TrackEvent(const std::string& name,
                                        const std::map<std::string, std::string>& parameters) {
    QorJniStaticCall call(Bridge(), "TrackEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V");
    // Checked before the map is built, so a missing method costs no conversion of the parameters.
    if (!call.found()) {
        return;
    }
    // A null map covers any failure to build it, although the log line names only HashMap.put. The
    // event is then not sent at all, rather than sent without its parameters.
    jobject map = call.keep(NewJavaHashMap(call.env(), {parameters.begin(), parameters.end()}));
    if (!map) {
        QorLog(2, "Can not find method %s.%s", "java/util/HashMap", "put");
        return;
    }
    call.callVoid(call.text(name), map);
}

void QorPlatformUtilAndroid::ParseGameOptions(const std::vector<std::string>&) {}

void QorPlatformUtilAndroid::qorNsLog(const std::string&) {}

void QorPlatformUtilAndroid::initAdmob(const std::vector<std::string>& unitIds, int count,
                                       const std::string& first, const std::string& second,
                                       const std::string& third,
                                       const std::vector<std::string>& list,
                                       const std::string& last) {
    // Adjacent literals join into one signature of seven parameters, which must match the order of
    // the arguments below. The count travels as given and is not compared with the number of unit
    // ids.
    QorJniStaticCall call(Bridge(), "initAdmob",
                          "([Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;"
                          "Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.texts(unitIds), static_cast<jint>(count), call.text(first),
                  call.text(second), call.text(third), call.texts(list), call.text(last));
}

void QorPlatformUtilAndroid::initChartboost(const std::string& appId,
                                            const std::string& appSignature) {
    QorJniStaticCall call(Bridge(), "initChartboost", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(appId), call.text(appSignature));
}

void QorPlatformUtilAndroid::initAppLovin() {
    QorJniStaticCall(Bridge(), "initAppLovin", "()V").callVoid();
}

void QorPlatformUtilAndroid::ShowCrossPromoteADByChannel(const char* channel,
                                                         QOR_AD_SHOW_LOCATION location,
                                                         int placement) {
    QorJniStaticCall call(Bridge(), "ShowCrossPromoteADByChannel", "(Ljava/lang/String;II)V");
    // A null channel is sent as an empty text, since a C++ string cannot be built from a null
    // pointer. The location reaches Java as its bare enum number, so renumbering the enum changes
    // what Java sees.
    call.callVoid(call.text(channel ? channel : ""), static_cast<jint>(location),
                  static_cast<jint>(placement));
}

void QorPlatformUtilAndroid::ShowAdByChannel(const char* channel, int placement) {
    QorJniStaticCall call(Bridge(), "ShowAdByChannel", "(Ljava/lang/String;I)V");
    call.callVoid(call.text(channel ? channel : ""), static_cast<jint>(placement));
}

void QorPlatformUtilAndroid::ShowAdWhenReady(const char* channel, int placement) {
    QorJniStaticCall call(Bridge(), "ShowAdWhenReady", "(Ljava/lang/String;I)V");
    call.callVoid(call.text(channel ? channel : ""), static_cast<jint>(placement));
}

void QorPlatformUtilAndroid::FetchPackageInfo(QORPACKAGE_INFO* info) {
    QorJniStaticCall call(Bridge(), "FetchPackageInfo", "()Lcom/quorvant/qorsdk/QorPackageInfo;");
    jobject package = call.callObject();
    if (!package || !info) {
        return;
    }
    JNIEnv* env = call.env();
    // Taking the class from the object itself avoids a second lookup by name.
    QorJNIObjectRAII packageClass(env, env->GetObjectClass(package));
    // The fields are collected in a local record and copied out only after both were found. If
    // VersionName is missing, the VersionCode already read is discarded and the caller's record
    // stays untouched.
    QORPACKAGE_INFO read;
    const std::pair<const char*, std::string*> fields[] = {{"VersionCode", &read.versionCode},
                                                           {"VersionName", &read.versionName}};
    for (const auto& [name, target] : fields) {
        // The names must equal the Java field names, and both fields must be declared as String;
        // otherwise the lookup raises, the exception is cleared and the method gives up.
        jfieldID field =
            env->GetFieldID(static_cast<jclass>(packageClass.get()), name, "Ljava/lang/String;");
        if (QorJniHelper::clearException(env, "FetchPackageInfo") || !field) {
            return;
        }
        QorJNIObjectRAII text(env, env->GetObjectField(package, field));
        *target = QorJniHelper::jstring2string(env, static_cast<jstring>(text.get()), "", name);
    }
    *info = read;
}

void QorPlatformUtilAndroid::ShowBannerAdByChannel(const char* channel, bool first, bool second) {
    QorJniStaticCall call(Bridge(), "ShowBannerAdByChannel", "(Ljava/lang/String;ZZ)V");
    call.callVoid(call.text(channel ? channel : ""), static_cast<jboolean>(first),
                  static_cast<jboolean>(second));
}

void QorPlatformUtilAndroid::HideBannerAdByChannel(const char* channel) {
    QorJniStaticCall call(Bridge(), "HideBannerAdByChannel", "(Ljava/lang/String;)V");
    call.callVoid(call.text(channel ? channel : ""));
}

std::vector<int> QorPlatformUtilAndroid::queryBannerAdStateByChannel(const char* channel) {
    QorJniStaticCall call(Bridge(), "queryBannerAdStateByChannel", "(Ljava/lang/String;)[I");
    // A null array and an array of length zero both end as an empty vector, so the caller cannot
    // tell them apart.
    auto states = static_cast<jintArray>(call.callObject(call.text(channel ? channel : "")));
    if (!states) {
        return {};
    }
    JNIEnv* env = call.env();
    std::vector<jint> values(static_cast<std::size_t>(env->GetArrayLength(states)));
    // Copies the elements into the vector, so there is no pinned array to release afterwards. The
    // vector was sized from the array, which keeps the region within its bounds.
    env->GetIntArrayRegion(states, 0, static_cast<jsize>(values.size()), values.data());
    if (QorJniHelper::clearException(env, "queryBannerAdStateByChannel")) {
        return {};
    }
    return {values.begin(), values.end()};
}

void QorPlatformUtilAndroid::loadAd() {
    // The Java method is spelled "LoadAD", unlike the C++ name, and JNI lookups are
    // case-sensitive.
    QorJniStaticCall(Bridge(), "LoadAD", "()V").callVoid();
}

void QorPlatformUtilAndroid::AddSkipBackupAttributeToItemAtPath(const std::string&) {
    QorLog(2, "QorPlatformUtilAndroid::AddSkipBackupAttributeToItemAtPath, Unimplemented method");
}
