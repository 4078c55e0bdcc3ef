/*
 * One object plays all four roles it inherits: the getters hand out pointers to the object itself,
 * or null where a switch says so, and these stay valid only while it lives. Each purchase or ad
 * report becomes one line of text and goes to Note, which appends it under a lock; Calls takes the
 * lines out under the same lock. The switches, the records and the list of asked channels are
 * outside that lock, so set them up before other threads start calling.
 */
#pragma once
// The game's side of the SDK for tests: an SDK listener whose purchase and ad listeners
// journal every report ("onIAPError <sku>", "onReceivedProducts sku=title|description|price|1
// ...", "OnAdFinished <channel> <placement> <result>"),
// and whose payment channel answers from a set list of records. Reports may come from any
// thread.

#include <mutex>
#include <string>
#include <vector>

#include "libQorSDK/core/ads/QorAdListener.h"
#include "libQorSDK/core/internal/QorSDKUtilListener.h"
#include "libQorSDK/core/purchase/QorIAPListenerV1.h"
#include "libQorSDK/core/purchase/QorPaymentChannelInfo.h"

namespace testing_support {

class FakeSdkListener : public QorSDKUtilListener,
                        public qorsdk::QorIAPListenerV1,
                        public QorAdListener,
                        public QorPaymentChannelInfo {
public:
    // What CanShowAdImmediately answers (true at first).
    void SetCanShowAd(bool can) { m_bCanShowAd = can; }
    // Whether GetIAPListener answers the purchase listener (true at first) or null.
    void SetIapListener(bool present) { m_bIapListener = present; }
    // The channel's records; RemoveChannel: GetPaymentChannelInfo answers null.
    void SetChannelProducts(std::vector<QorPaymentSkuData> records) {
        m_kRecords = std::move(records);
        // Even an empty list makes the channel present, unlike RemoveChannel: the channel is then
        // found but has no products.
        m_bChannel = true;
    }
    // The records stay stored, so a channel pointer handed out earlier still answers from them.
    void RemoveChannel() { m_bChannel = false; }
    std::vector<int> ChannelsAsked() const { return m_kChannels; }

    // The reports since the last call.
    std::vector<std::string> Calls() {
        std::lock_guard lock(m_kMutex);
        // Taking the list and leaving an empty one is a single locked step, so a report made
        // meanwhile waits for the next call and is not lost.
        return std::exchange(m_kCalls, {});
    }

    GameOptions* CreateGameOptions() override { return nullptr; }
    QorPaymentChannelInfo* GetPaymentChannelInfo(QorPaymentChannelTypes type) override {
        // Noted before the answer is chosen, so a request that gets null is listed too. Unlike
        // Calls, ChannelsAsked does not empty its list.
        m_kChannels.push_back(static_cast<int>(type));
        return m_bChannel ? this : nullptr;
    }
    qorsdk::QorIAPListenerV1* GetIAPListener() override { return m_bIapListener ? this : nullptr; }
    QorAdListener* GetAdListener() override { return this; }

    void OnAdFinished(const char* channel, int placement, QOR_AD_SHOW_RESULTS result) override {
        // Building a std::string from a null pointer is undefined, hence "(none)": null, 3 and a
        // result of value 1 give "OnAdFinished (none) 3 1".
        Note("OnAdFinished " + std::string(channel ? channel : "(none)") + " " +
             std::to_string(placement) + " " + std::to_string(result));
    }
    bool CanShowAdImmediately() override { return m_bCanShowAd; }

    void onReceivedProducts(const qorsdk::ProductListV1& products) override {
        std::string line = "onReceivedProducts";
        for (const auto& [sku, product] : products) {
            line += " " + sku + "=" + product.title + "|" + product.description + "|" +
                    product.price + "|" + std::to_string(product.received);
        }
        Note(line);
    }
    void onIAPError(const std::string& sku) override { Note("onIAPError " + sku); }
    void onIAPCancelled(const std::string& sku) override { Note("onIAPCancelled " + sku); }
    // The third string is dropped, so successes that differ only there give the same line.
    void onIAPSuccess(const std::string& orderId, const std::string& sku,
                      const std::string&) override {
        Note("onIAPSuccess " + orderId + " " + sku);
    }
    void onIAPLocalFinished(const std::string& orderId, const std::string& sku) override {
        Note("onIAPLocalFinished " + orderId + " " + sku);
    }
    void onIAPFailed(const std::string& text) override { Note("onIAPFailed " + text); }
    void onIAPTransactionRaiseOn() override { Note("onIAPTransactionRaiseOn"); }
    void onIAPTransactionRaiseOff() override { Note("onIAPTransactionRaiseOff"); }

    std::vector<QorPaymentSkuData> GetProductsInfo() override { return m_kRecords; }
    std::string GetPayCodeFromSku(const std::string& sku) override {
        for (const QorPaymentSkuData& record : m_kRecords) {
            if (record.m_strSku == sku) {
                return record.m_strFourth;
            }
        }
        return "";
    }
    // The first match wins: if "a" and then "b" both carry "p1" as m_strFourth, "p1" gives "a". An
    // unknown code gives an empty string.
    std::string GetSkuFromPayCode(const std::string& payCode) override {
        for (const QorPaymentSkuData& record : m_kRecords) {
            if (record.m_strFourth == payCode) {
                return record.m_strSku;
            }
        }
        return "";
    }

private:
    void Note(const std::string& line) {
        std::lock_guard lock(m_kMutex);
        m_kCalls.push_back(line);
    }

    std::mutex m_kMutex;
    std::vector<std::string> m_kCalls;
    bool m_bIapListener = true;
    bool m_bCanShowAd = true;
    bool m_bChannel = false;
    std::vector<QorPaymentSkuData> m_kRecords;
    std::vector<int> m_kChannels;
};

}  // namespace testing_support
