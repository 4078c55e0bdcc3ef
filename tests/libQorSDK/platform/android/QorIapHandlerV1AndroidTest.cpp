/*
 * Drives the first version of the purchase handler from both ends. Native requests are checked
 * through the journal of Java calls, and store answers are sent in through the Java class's native
 * entries and checked through the listener. A product request stays in flight until an answer
 * arrives, even a null one, or until the Java call raises; meanwhile further requests are refused.
 * Purchases always owe the game an answer, so a failed call becomes an error report. The last test
 * covers payment channels, which Java queries by number.
 */
#include <gtest/gtest.h>

#include "libQorSDK/core/purchase/QorIapHandlerV1.h"
#include "support/Jvm/JniSdkFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

constexpr const char* kManager = "com/quorvant/payment/v1/QorPaymentChannelManagerV1";
constexpr const char* kChannel = "com/quorvant/payment/v1/QorPaymentChannelBaseV1";

jobject Product(const char* title, const char* description, const char* price) {
    return JavaVm::NewObject(
        "kq/test/Product", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        JavaVm::NewText(title), JavaVm::NewText(description), JavaVm::NewText(price));
}

// The product comes first and the order id second, while the listener's line for a finished
// purchase shows them the other way round.
jobject Purchase(const char* sku, const char* orderId) {
    return JavaVm::NewObject("kq/test/Purchase", "(Ljava/lang/String;Ljava/lang/String;)V",
                             JavaVm::NewText(sku), JavaVm::NewText(orderId));
}

// Puts a key of any Java type into the map. Generic types are not checked at run time, so such a
// map can reach the native entry even though its signature looks harmless.
void PutObjectKey(jobject map, jobject key, jobject value) {
    JNIEnv* env = JavaVm::env();
    jclass owner = env->GetObjectClass(map);
    jmethodID put =
        env->GetMethodID(owner, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    // The method id outlives this reference, because the map itself keeps its class loaded.
    env->DeleteLocalRef(owner);
    // A failed lookup leaves an exception pending and no usable id, so this must be checked before
    // the call.
    JavaVm::Check(env, "HashMap.put");
    jobject previous = env->CallObjectMethod(map, put, key, value);
    JavaVm::Check(env, "HashMap.put");
    // The put call returns the value formerly stored under the key as a new local reference, or
    // null if the key was new.
    env->DeleteLocalRef(previous);
}

void DeliverProducts(jobject map) {
    JavaVm::CallStaticVoid(kManager, "NativeOnReceivedProducts", "(Ljava/util/HashMap;)V", map);
}

// The entry is the name of the Java method; the finished, failed and cancelled entries share one
// signature, so one helper serves them.
void Deliver(const char* entry, jobject purchase) {
    JavaVm::CallStaticVoid(kManager, entry, "(Ljava/lang/Object;)V", purchase);
}

class QorIapHandlerV1AndroidTest : public testing_support::JniSdkFixture {
protected:
    qorsdk::QorIapHandlerV1* handler() { return QorSDKUtil::getInstance()->GetIAPHandlerV1(); }
};

TEST_F(QorIapHandlerV1AndroidTest, ProductRequestsGoOneAtATime) {
    // No products are delivered yet, so this request is still in flight when crystal_3 is asked
    // for. That second request is logged and never reaches Java.
    handler()->RequestProducts({"crystal_1", "crystal_2"});
    {
        LogCapture log;
        handler()->RequestProducts({"crystal_3"});
        EXPECT_TRUE(log.contains("CanRequestProducts, A product request has already been sent!"));
    }
    EXPECT_EQ(JavaJournal::Take(),
              std::vector<std::string>{"GetProductsInfoV1 [crystal_1,crystal_2]"});

    // A null product stands for an item without details. Together with the Integer key added
    // below, the map has three entries, of which only crystal_1 is reported.
    jobject products = JavaVm::NewHashMap(
        {{"crystal_1", Product("Pile", "100 crystals", "$0.99")}, {"crystal_2", nullptr}});
    // A raw map may hold a key of another type; it is skipped.
    PutObjectKey(products, JavaVm::NewObject("java/lang/Integer", "(I)V", 7),
                 Product("Odd", "key", "$1"));
    DeliverProducts(products);
    EXPECT_EQ(m_listener.Calls(),
              std::vector<std::string>{"onReceivedProducts crystal_1=Pile|100 crystals|$0.99|1"});

    // The same product that was refused above now goes through, because the delivery ended the
    // earlier request.
    handler()->RequestProducts({"crystal_3"});
    EXPECT_EQ(JavaJournal::Take(), std::vector<std::string>{"GetProductsInfoV1 [crystal_3]"});
    LogCapture nullMap;
    // A null map still counts as an answer: the listener gets an empty product list and the next
    // request is free to go.
    DeliverProducts(nullptr);
    EXPECT_TRUE(nullMap.contains("Receive products failed with null product map", 2));
    EXPECT_EQ(m_listener.Calls(), std::vector<std::string>{"onReceivedProducts"});
    handler()->RequestProducts({"crystal_4"});
    EXPECT_EQ(JavaJournal::Take(), std::vector<std::string>{"GetProductsInfoV1 [crystal_4]"});
}

// A request that reached no store would otherwise block every later one for the process.
TEST_F(QorIapHandlerV1AndroidTest, ARequestThatRaisedInJavaLeavesNothingInFlight) {
    JavaJournal::Raise("GetProductsInfoV1");
    handler()->RequestProducts({"crystal_1"});
    LogCapture log;
    handler()->RequestProducts({"crystal_1"});
    EXPECT_FALSE(log.contains("already been sent"));
    // Two journal entries mean that both requests reached Java, including the one that raised.
    EXPECT_EQ(JavaJournal::Take().size(), 2u);
}

TEST_F(QorIapHandlerV1AndroidTest, PurchaseResultsReachTheListener) {
    handler()->BuyProduct("crystal_2");
    EXPECT_EQ(JavaJournal::Take(), std::vector<std::string>{"PurchaseV1 'crystal_2'"});
    Deliver("NativeDidCompleteTransactionLocally", Purchase("crystal_2", "GPA.1234"));
    Deliver("NativeDidFailedTransaction", Purchase("crystal_3", "GPA.1"));
    // A null purchase is still reported, with an empty product name, so the expected line ends in
    // a space.
    Deliver("NativeDidFailedTransaction", nullptr);
    Deliver("NativeCancelledTransaction", Purchase("crystal_4", ""));
    Deliver("NativeCancelledTransaction", nullptr);
    EXPECT_EQ(
        m_listener.Calls(),
        (std::vector<std::string>{"onIAPLocalFinished GPA.1234 crystal_2", "onIAPError crystal_3",
                                  "onIAPError ", "onIAPCancelled crystal_4", "onIAPCancelled "}));
}

// The game raised its transaction overlay before buying; without an answer it would stay.
TEST_F(QorIapHandlerV1AndroidTest, APurchaseThatReachedNoStoreIsReportedAsAnError) {
    JavaJournal::Raise("PurchaseV1");
    handler()->BuyProduct("crystal_2");
    EXPECT_EQ(m_listener.Calls(), std::vector<std::string>{"onIAPError crystal_2"});
}

TEST_F(QorIapHandlerV1AndroidTest, WithoutTheV1HandlerOrAListenerTheEntriesOnlyLog) {
    // With no purchase listener both deliveries must simply end without a call.
    m_listener.SetIapListener(false);
    Deliver("NativeDidCompleteTransactionLocally", Purchase("crystal_2", "GPA.1"));
    DeliverProducts(nullptr);
    EXPECT_EQ(m_listener.Calls(), std::vector<std::string>{});

    // The reset comes before the capture starts, so the exact comparison sees only what the entry
    // itself logs.
    QorSDKUtil::ResetForTests();
    LogCapture log;
    Deliver("NativeCancelledTransaction", nullptr);
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "Java_com_quorvant_payment_v1_QorPaymentChannelManagerV1_"
                               "NativeCancelledTransaction: the old iap handler (v1) is not "
                               "supported, check the method QorSDKUtil::Init, the parameter "
                               "supportIapHandlerV1 should be true."});
}

TEST_F(QorIapHandlerV1AndroidTest, PaymentChannelsAnswerPayCodesAndProducts) {
    // The fields are product, price, title and pay code. The array shown further down uses another
    // order: product, pay code, price, title.
    m_listener.SetChannelProducts(
        {{"crystal_1", "$0.99", "Pile", "PAY001"}, {"crystal_2", "$4.99", "Chest", "PAY002"}});
    jstring sku = JavaVm::NewText("crystal_2");
    EXPECT_EQ(JavaVm::CallStaticText(kChannel, "NativeGetPayCodeFromSku",
                                     "(ILjava/lang/String;)Ljava/lang/String;", 3, sku),
              "PAY002");
    jstring code = JavaVm::NewText("PAY001");
    EXPECT_EQ(JavaVm::CallStaticText(kChannel, "NativeGetSkuFromPayCode",
                                     "(ILjava/lang/String;)Ljava/lang/String;", 3, code),
              "crystal_1");
    jobject products = nullptr;
    {
        JNIEnv* env = JavaVm::env();
        jclass owner = env->FindClass(kChannel);
        jmethodID method =
            env->GetStaticMethodID(owner, "NativeGetProductsInfo", "(I)[Ljava/lang/Object;");
        products = env->CallStaticObjectMethod(owner, method, 3);
        // An exception left pending would make the following JNI calls invalid, so it is checked
        // before the array is used.
        JavaVm::Check(env, "NativeGetProductsInfo");
    }
    EXPECT_EQ(JavaVm::Show(products), "[crystal_1/PAY001/$0.99/Pile,crystal_2/PAY002/$4.99/Chest]");
    // Three entries were called and each asked for channel 3 exactly once.
    EXPECT_EQ(m_listener.ChannelsAsked(), (std::vector<int>{3, 3, 3}));

    // The lookup that gave PAY002 a moment ago now yields a null text instead of failing.
    m_listener.RemoveChannel();
    EXPECT_EQ(JavaVm::CallStaticText(kChannel, "NativeGetPayCodeFromSku",
                                     "(ILjava/lang/String;)Ljava/lang/String;", 3, sku),
              "<null>");
}

}  // namespace
