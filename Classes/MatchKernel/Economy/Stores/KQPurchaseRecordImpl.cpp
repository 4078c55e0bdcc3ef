/*
 * Keeps the purchases in a map by transaction id and writes the whole map to the store after each
 * new one. Init loads the stored text through Parse, and IsRecordExist answers from the map alone,
 * so Init has to run before earlier purchases are known.
 */
#include "KQPurchaseRecordImpl.h"

#include "Classes/Base/IStore.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

KQPurchaseRecordImpl::KQPurchaseRecordImpl() : JsonStreaming(this) {}

bool KQPurchaseRecordImpl::Init(IStore* store) {
    m_pStore = store;
    // Without a store the record still works, but in memory only.
    if (m_pStore == nullptr) {
        return true;
    }
    const std::string text = m_pStore->Retrive();
    Json::Value value;
    if (!text.empty() && (!ParseJsonText(text, value, false) || !value.isObject())) {
        QorLog(2,
               "KQPurchaseRecordImpl::Init, the stored purchase record is not a JSON object; "
               "starting empty");
        return true;
    }
    // An empty text leaves the value null, which Parse ignores, so a first start begins with no
    // records.
    Parse(value);
    return true;
}

bool KQPurchaseRecordImpl::IsRecordExist(const std::string& orderId) const {
    return m_mapRecords.contains(orderId);
}

bool KQPurchaseRecordImpl::RecordPurchase(const std::string& orderId,
                                          const std::string& productId) {
    // The map changes before the write, so the id counts as recorded in this session even when
    // false is returned.
    m_mapRecords[orderId] = PUR_RECORD(orderId, productId);
    if (m_pStore != nullptr && !m_pStore->Store(*this)) {
        QorLog(2, "KQPurchaseRecordImpl::RecordPurchase, the record of %s could not be stored",
               orderId.c_str());
        return false;
    }
    return true;
}

Json::Value KQPurchaseRecordImpl::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const auto& [orderId, record] : m_mapRecords) {
        value[orderId] = record.toJSON();
    }
    return value;
}

void KQPurchaseRecordImpl::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        return;
    }
    int skipped = 0;
    for (const std::string& orderId : value.getMemberNames()) {
        if (!value[orderId].isObject()) {
            ++skipped;
            continue;
        }
        m_mapRecords[orderId].Parse(value[orderId]);
    }
    if (skipped > 0) {
        QorLog(2, "KQPurchaseRecordImpl::Parse, %d purchase entries that are not objects left out",
               skipped);
    }
}
