// The Java store's answers to the v1 purchase handler, and its questions about the payment
// channels' products.

#include <jni.h>

#include <string>

#include "QorIapHandlerV1Android.h"
#include "QorJNIObjectRAII.h"
#include "QorJniHelper.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKInternal.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/core/purchase/QorPaymentChannelInfo.h"

namespace {

using qorsdk::QorIapHandlerV1Android;
using qorsdk::QorIAPListenerV1;

// The v1 handler, or null with the entry's one line.
QorIapHandlerV1Android* HandlerFor(const char* entry) {
    // dynamic_cast answers null for a null handler as well as for one of another type, so both
    // cases end in the same log line.
    auto* handler =
        dynamic_cast<QorIapHandlerV1Android*>(QorSDKUtil::getInstance()->GetIAPHandlerV1());
    if (!handler) {
        QorLog(2,
               "%s: the old iap handler (v1) is not supported, check the method QorSDKUtil::Init, "
               "the parameter supportIapHandlerV1 should be true.",
               entry);
    }
    return handler;
}

// A null purchase gives the empty sku silently; a purchase whose getSku is missing, raises or
// answers an unusable text gives it with a log line from callTextMethod.
std::string SkuOf(JNIEnv* env, jobject purchase) {
    return purchase ? QorJniHelper::callTextMethod(env, purchase, "getSku", "") : "";
}

// The number from Java is cast to the enum as it stands. The answer can be null, which callers
// must test before using it.
QorPaymentChannelInfo* ChannelInfo(const char* entry, jint channel) {
    QorLog(0, "%s, payment channel %d gets product info", entry, static_cast<int>(channel));
    return QorSDKInternal::getInstance()->GetPaymentChannelInfoByChannel(
        static_cast<QorPaymentChannelTypes>(channel));
}

// A failed or cancelled purchase: its sku (empty for a null purchase) to the listener.
void ReportSku(JNIEnv* env, jobject purchase, const char* entry,
               void (QorIAPListenerV1::*report)(const std::string&)) {
    // The handler serves only as a gate here, since the listener comes from a static getter:
    // without v1 support the event is dropped after HandlerFor's line.
    if (!HandlerFor(entry)) {
        return;
    }
    QorLog(0, "Begin %s", entry);
    const std::string sku = SkuOf(env, purchase);
    // Having no listener is a normal case: the event then ends here, unreported. The member
    // pointer selects the callback, so failed and cancelled purchases share this path.
    if (QorIAPListenerV1* listener = QorIapHandlerV1Android::GetListener()) {
        (listener->*report)(sku);
    }
}

// The text the channel's translation answers for a Java text; null without a channel.
jstring Translate(JNIEnv* env, const char* entry, jint channel, jstring text,
                  std::string (QorPaymentChannelInfo::*translate)(const std::string&)) {
    QorPaymentChannelInfo* info = ChannelInfo(entry, channel);
    if (!info) {
        return nullptr;
    }
    // An unusable Java text becomes "" and is still translated, so Java then receives whatever the
    // channel answers for an empty text. Null is returned only when there is no channel or the
    // Java string cannot be made.
    const std::string native = QorJniHelper::jstring2string(env, text, "", entry);
    return QorJniHelper::newString(env, (info->*translate)(native));
}

// The products of a java.util.HashMap from sku to product object; false when the map cannot
// be read (an exception cleared and logged).
bool ReadProducts(JNIEnv* env, jobject map, qorsdk::ProductListV1& products) {
    // Walks the map by turning keySet() into an array and calling get() for each key. Products are
    // added as they are read, so a false answer may leave some in the list, and the caller has to
    // discard them.
    constexpr const char* kWhere = "NativeOnReceivedProducts";
    QorJNIObjectRAII mapClass(env, env->GetObjectClass(map));
    jmethodID get = env->GetMethodID(static_cast<jclass>(mapClass.get()), "get",
                                     "(Ljava/lang/Object;)Ljava/lang/Object;");
    if (QorJniHelper::clearException(env, kWhere) || !get) {
        return false;
    }
    jmethodID keySet =
        env->GetMethodID(static_cast<jclass>(mapClass.get()), "keySet", "()Ljava/util/Set;");
    if (QorJniHelper::clearException(env, kWhere) || !keySet) {
        return false;
    }
    QorJNIObjectRAII keys(env, env->CallObjectMethod(map, keySet));
    if (QorJniHelper::clearException(env, kWhere) || !keys.get()) {
        return false;
    }
    // The set's concrete class is up to the map, so toArray is looked up on the class of the
    // object actually returned.
    QorJNIObjectRAII setClass(env, env->GetObjectClass(keys.get()));
    jmethodID toArray =
        env->GetMethodID(static_cast<jclass>(setClass.get()), "toArray", "()[Ljava/lang/Object;");
    if (QorJniHelper::clearException(env, kWhere) || !toArray) {
        return false;
    }
    QorJNIObjectRAII array(env, env->CallObjectMethod(keys.get(), toArray));
    if (QorJniHelper::clearException(env, kWhere) || !array.get()) {
        return false;
    }
    QorJNIObjectRAII stringClass(env, env->FindClass("java/lang/String"));
    if (QorJniHelper::clearException(env, kWhere) || !stringClass.get()) {
        return false;
    }
    const jsize count = env->GetArrayLength(static_cast<jobjectArray>(array.get()));
    QorLog(0, "OnReceivedProducts loop %d", static_cast<int>(count));
    for (jsize i = 0; i < count; ++i) {
        // Key and value are guarded inside the loop, so their references are released in every
        // pass and the number of live ones does not grow with the map.
        QorJNIObjectRAII key(env,
                             env->GetObjectArrayElement(static_cast<jobjectArray>(array.get()), i));
        if (QorJniHelper::clearException(env, kWhere)) {
            return false;
        }
        // The map's types are not checked by Java at run time.
        if (!env->IsInstanceOf(key.get(), static_cast<jclass>(stringClass.get()))) {
            QorLog(2, "%s: a product key is not a text; skipped", kWhere);
            continue;
        }
        // A null key gets past the type check, because JNI treats null as an instance of any
        // class. It turns into "" here and is dropped by the empty-sku test below.
        const std::string sku =
            QorJniHelper::jstring2string(env, static_cast<jstring>(key.get()), "", kWhere);
        QorLog(0, "loop index: %d, get key: %s", static_cast<int>(i), sku.c_str());
        QorJNIObjectRAII value(env, env->CallObjectMethod(map, get, key.get()));
        if (QorJniHelper::clearException(env, kWhere)) {
            return false;
        }
        // Skips one entry without failing the rest: a key without usable text, a null product, or
        // a sku already listed, where the first entry stays.
        if (sku.empty() || !value.get() || products.count(sku)) {
            continue;
        }
        // A detail that cannot be read is left as "", so the product is still listed under its
        // sku.
        products[sku] = {sku, QorJniHelper::callTextMethod(env, value.get(), "getTitle", ""),
                         QorJniHelper::callTextMethod(env, value.get(), "getDescription", ""),
                         QorJniHelper::callTextMethod(env, value.get(), "getPrice", ""), 1};
    }
    return true;
}

}  // namespace

// Java binds a native method by its exported symbol, built from package, class and method name.
// The first macro pastes that symbol and the second spells it as text for the log; renaming any of
// the three in Java without changing both macros breaks the binding or misleads the log.
#define QOR_MANAGER_ENTRY(name) Java_com_quorvant_payment_v1_QorPaymentChannelManagerV1_##name
#define QOR_MANAGER_ENTRY_NAME(name) \
    "Java_com_quorvant_payment_v1_QorPaymentChannelManagerV1_" #name

extern "C" JNIEXPORT void JNICALL QOR_MANAGER_ENTRY(NativeOnReceivedProducts)(JNIEnv* env, jclass,
                                                                              jobject map) {
    QorIapHandlerV1Android* handler = HandlerFor(QOR_MANAGER_ENTRY_NAME(NativeOnReceivedProducts));
    if (!handler) {
        return;
    }
    // From here on each path reaches SetProducts, so a null or unreadable map still gives the
    // handler an answer: an empty list.
    qorsdk::ProductListV1 products;
    if (!map) {
        QorLog(2, "Receive products failed with null product map");
    } else {
        QorLog(0, "Begin %s", QOR_MANAGER_ENTRY_NAME(NativeOnReceivedProducts));
        if (!ReadProducts(env, map, products)) {
            QorLog(2, "Receive products failed with an unreadable product map");
            // Makes the result all or nothing: if the third of five entries fails, the handler
            // gets no products rather than the first two.
            products.clear();
        }
        QorLog(0, "End OnReceivedProducts");
    }
    handler->SetProducts(products);
}

extern "C" JNIEXPORT void JNICALL
QOR_MANAGER_ENTRY(NativeDidCompleteTransactionLocally)(JNIEnv* env, jclass, jobject purchase) {
    if (!HandlerFor(QOR_MANAGER_ENTRY_NAME(NativeDidCompleteTransactionLocally))) {
        return;
    }
    QorLog(0, "Begin %s", QOR_MANAGER_ENTRY_NAME(NativeDidCompleteTransactionLocally));
    // Unlike the failed and cancelled entries, which report a null purchase with an empty sku, a
    // completion without a purchase never reaches the listener.
    if (!purchase) {
        QorLog(2, "%s: no purchase", QOR_MANAGER_ENTRY_NAME(NativeDidCompleteTransactionLocally));
        return;
    }
    const std::string sku = SkuOf(env, purchase);
    // Either text may be "" when Java's answer is unusable, and the listener is told all the same.
    // The callback takes the order id first and the sku second; both are strings, so the compiler
    // would not notice a swap.
    const std::string orderId = QorJniHelper::callTextMethod(env, purchase, "getOrderId", "");
    if (QorIAPListenerV1* listener = QorIapHandlerV1Android::GetListener()) {
        listener->onIAPLocalFinished(orderId, sku);
    }
    QorLog(0, "End DidCompleteTransactionLocally");
}

extern "C" JNIEXPORT void JNICALL QOR_MANAGER_ENTRY(NativeDidFailedTransaction)(JNIEnv* env, jclass,
                                                                                jobject purchase) {
    ReportSku(env, purchase, QOR_MANAGER_ENTRY_NAME(NativeDidFailedTransaction),
              &QorIAPListenerV1::onIAPError);
    // Logged also when ReportSku returned early, so this line does not show that a listener was
    // told.
    QorLog(0, "End DidFailedTransaction");
}

extern "C" JNIEXPORT void JNICALL QOR_MANAGER_ENTRY(NativeCancelledTransaction)(JNIEnv* env, jclass,
                                                                                jobject purchase) {
    ReportSku(env, purchase, QOR_MANAGER_ENTRY_NAME(NativeCancelledTransaction),
              &QorIAPListenerV1::onIAPCancelled);
}

#define QOR_CHANNEL_ENTRY(name) Java_com_quorvant_payment_v1_QorPaymentChannelBaseV1_##name
#define QOR_CHANNEL_ENTRY_NAME(name) "Java_com_quorvant_payment_v1_QorPaymentChannelBaseV1_" #name

extern "C" JNIEXPORT jstring JNICALL QOR_CHANNEL_ENTRY(NativeGetPayCodeFromSku)(JNIEnv* env, jclass,
                                                                                jint channel,
                                                                                jstring sku) {
    // Both translation entries differ only in the member pointer, so the rules for a missing
    // channel or an unusable text are Translate's.
    return Translate(env, QOR_CHANNEL_ENTRY_NAME(NativeGetPayCodeFromSku), channel, sku,
                     &QorPaymentChannelInfo::GetPayCodeFromSku);
}

extern "C" JNIEXPORT jstring JNICALL QOR_CHANNEL_ENTRY(NativeGetSkuFromPayCode)(JNIEnv* env, jclass,
                                                                                jint channel,
                                                                                jstring payCode) {
    return Translate(env, QOR_CHANNEL_ENTRY_NAME(NativeGetSkuFromPayCode), channel, payCode,
                     &QorPaymentChannelInfo::GetSkuFromPayCode);
}

extern "C" JNIEXPORT jobjectArray JNICALL QOR_CHANNEL_ENTRY(NativeGetProductsInfo)(JNIEnv* env,
                                                                                   jclass,
                                                                                   jint channel) {
    QorPaymentChannelInfo* info =
        ChannelInfo(QOR_CHANNEL_ENTRY_NAME(NativeGetProductsInfo), channel);
    if (!info) {
        // Null tells Java that the channel is unknown or that something failed; a channel without
        // products gives an array of length 0 instead.
        return nullptr;
    }
    constexpr const char* kWhere = "NativeGetProductsInfo";
    jclass skuClass = env->FindClass("com/quorvant/payment/QorPaymentSkuData");
    if (QorJniHelper::clearException(env, kWhere) || !skuClass) {
        return nullptr;
    }
    QorJNIObjectRAII classGuard(env, skuClass);
    jmethodID init = env->GetMethodID(
        skuClass, "<init>",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (QorJniHelper::clearException(env, kWhere) || !init) {
        return nullptr;
    }
    const std::vector<QorPaymentSkuData> records = info->GetProductsInfo();
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(records.size()), skuClass, nullptr);
    if (QorJniHelper::clearException(env, kWhere) || !array) {
        return nullptr;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QorPaymentSkuData& record = records[i];
        // The constructor receives m_strSku, m_strFourth, m_strPrice and m_strThird in that order,
        // which is not the order the local names suggest. All four are Java strings, so a swapped
        // pair would still match the signature and go unnoticed.
        QorJNIObjectRAII first(env, QorJniHelper::newString(env, record.m_strSku));
        QorJNIObjectRAII fourth(env, QorJniHelper::newString(env, record.m_strFourth));
        QorJNIObjectRAII second(env, QorJniHelper::newString(env, record.m_strPrice));
        QorJNIObjectRAII third(env, QorJniHelper::newString(env, record.m_strThird));
        // A text that could not be made arrives as null with its exception already cleared by
        // newString, so the check below concerns only the creation of the item.
        QorJNIObjectRAII item(env, env->NewObject(skuClass, init, first.get(), fourth.get(),
                                                  second.get(), third.get()));
        if (QorJniHelper::clearException(env, kWhere)) {
            // The array has no guard because it is the return value on success, so each failing
            // exit must release it by hand; the guards take care of the other references.
            env->DeleteLocalRef(array);
            return nullptr;
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), item.get());
        if (QorJniHelper::clearException(env, kWhere)) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
        QorLog(
            "Java_com_quorvant_payment_QorPaymentChannelBase_NativeGetProductsInfo add package: "
            "%s for channel %d",
            record.m_strSku.c_str(), static_cast<int>(channel));
    }
    return array;
}
