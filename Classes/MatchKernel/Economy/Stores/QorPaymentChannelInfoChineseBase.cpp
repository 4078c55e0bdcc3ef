/*
 * Lists a carrier channel's products and translates between skus and pay codes in both directions.
 * Both translations run through Translate, which searches the crystal rows first and the
 * merchandise rows after them; they differ only in which text of a row is the key and which is the
 * answer. The channel's side of each pair comes from the virtual getProductIdentifier and
 * getProductPayCode, so a subclass changes the result without touching the search. The rows are
 * set in the constructor and only read afterwards.
 */
#include "QorPaymentChannelInfoChineseBase.h"

#include <utility>

#include "libQorSDK/core/internal/QorLog.h"

// The lists are taken over by move, and their shared pointers keep the rows alive as long as the
// channel holds them.
QorPaymentChannelInfoChineseBase::QorPaymentChannelInfoChineseBase(CrystalRows crystalRows,
                                                                   MerchandiseRows merchandiseRows)
    : m_aCrystalRows(std::move(crystalRows)), m_aMerchandiseRows(std::move(merchandiseRows)) {}

QorPaymentChannelInfoChineseBase::~QorPaymentChannelInfoChineseBase() = default;

std::vector<QorPaymentSkuData> QorPaymentChannelInfoChineseBase::GetProductsInfo() {
    QorLog("QorPaymentChannelInfoChineseBase::GetProductsInfo() Begin");
    std::vector<QorPaymentSkuData> products;
    for (const auto& row : m_aCrystalRows) {
        QorLog("QorPaymentChannelInfoChineseBase::GetProductsInfo() add package: %s",
               row->m_strProductId.c_str());
        // The last two fields stay empty because only the sku and the price text are taken from
        // the row.
        products.push_back({row->m_strProductId, row->m_strPrice, "", ""});
    }
    QorLog("QorPaymentChannelInfoChineseBase::GetProductsInfo() End");
    return products;
}

std::string QorPaymentChannelInfoChineseBase::GetPayCodeFromSku(const std::string& sku) {
    QorLog("QorPaymentChannelInfoChineseBase::GetPayCodeFromSkuImplementation() Begin");
    // For the China Mobile channel, a sku equal to a crystal row's m_strProductId yields that
    // row's m_strMMProductId; a key found only as a merchandise row's getPayCode() yields that
    // row's m_strMMPayCode.
    const std::string payCode = Translate(
        sku, [](const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) { return row.m_strProductId; },
        [this](const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) { return getProductIdentifier(row); },
        [](const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) { return row.getPayCode(); },
        [this](const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) { return getProductPayCode(row); },
        "GetPayCodeFromSkuImplementation");
    QorLog("QorPaymentChannelInfoChineseBase::GetPayCodeFromSkuImplementation() end");
    return payCode;
}

std::string QorPaymentChannelInfoChineseBase::GetSkuFromPayCode(const std::string& payCode) {
    QorLog("QorPaymentChannelInfoChineseBase::GetSkuFromPayCodeImplementation() Begin");
    // The key and answer functions are swapped against GetPayCodeFromSku. If two crystal rows
    // share a channel identifier, the first one wins, so the sku returned can differ from the one
    // the code was made from.
    const std::string sku = Translate(
        payCode,
        [this](const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) { return getProductIdentifier(row); },
        [](const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) { return row.m_strProductId; },
        [this](const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) { return getProductPayCode(row); },
        [](const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) { return row.getPayCode(); },
        "GetSkuFromPayCodeImplementation");
    QorLog("QorPaymentChannelInfoChineseBase::GetSkuFromPayCodeImplementation() end");
    return sku;
}

std::string QorPaymentChannelInfoChineseBase::Translate(const std::string& key,
                                                        const CrystalText& crystalKey,
                                                        const CrystalText& crystalAnswer,
                                                        const MerchandiseText& merchandiseKey,
                                                        const MerchandiseText& merchandiseAnswer,
                                                        const char* step) const {
    // An empty key would match every row without an identifier of that kind.
    if (key.empty()) {
        return "";
    }
    for (const auto& row : m_aCrystalRows) {
        if (crystalKey(*row) == key) {
            // A matching crystal row ends the search even when its answer is empty; the
            // merchandise rows are not tried as a second source.
            return crystalAnswer(*row);
        }
    }
    QorLog("QorPaymentChannelInfoChineseBase::%s() begin search merchandis", step);
    std::string answer;
    for (const auto& row : m_aMerchandiseRows) {
        if (merchandiseKey(*row) == key) {
            answer = merchandiseAnswer(*row);
            // Stopping here makes the first match in table order win; without it a later duplicate
            // would replace the answer.
            break;
        }
    }
    QorLog("QorPaymentChannelInfoChineseBase::%s() end search merchandis", step);
    return answer;
}

std::string QorPaymentChannelInfoChineseBase::getProductIdentifier(
    const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& /*row*/) const {
    // In a reverse lookup this empty text is the row's key, and it matches nothing because
    // Translate turns away an empty key first.
    return "";
}

std::string QorPaymentChannelInfoChineseBase::getProductPayCode(
    const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& /*row*/) const {
    return "";
}
