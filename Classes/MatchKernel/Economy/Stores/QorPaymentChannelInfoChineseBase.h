#pragma once
// The payment-channel record of a carrier build: the crystal-store products it sells and the
// translation between skus and a channel's pay codes over the carrier rows of the crystal
// store and the merchandise table. Each channel (QorPaymentChannelInfoChinaCarriers.h) names
// which of a row's pay codes is its own.
//
//   QorPaymentChannelInfoChinaMobile channel(crystalRows, merchandiseRows);
//   std::string payCode = channel.GetPayCodeFromSku("crystal_pack_1");

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntryChinaMobile.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTableEntryChinaMobile.h"
#include "libQorSDK/core/purchase/QorPaymentChannelInfo.h"

class QorPaymentChannelInfoChineseBase : public QorPaymentChannelInfo {
public:
    using CrystalRows = std::vector<std::shared_ptr<const CRYSTAL_STORE_ENTRY_CHINA_MOBILE>>;
    using MerchandiseRows =
        std::vector<std::shared_ptr<const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE>>;

    // The rows in table order.
    QorPaymentChannelInfoChineseBase(CrystalRows crystalRows, MerchandiseRows merchandiseRows);
    ~QorPaymentChannelInfoChineseBase() override;

    // One record per crystal row: its sku and its price text.
    std::vector<QorPaymentSkuData> GetProductsInfo() override;
    // The channel's identifier of the first crystal row of the sku, else the channel's pay
    // code of the first merchandise row of that general pay code, else the empty text.
    std::string GetPayCodeFromSku(const std::string& sku) override;
    // The reverse: the sku of the first crystal row with the channel identifier, else the
    // general pay code of the first merchandise row with the channel pay code.
    std::string GetSkuFromPayCode(const std::string& payCode) override;

    // The channel's own identifier of a crystal row and pay code of a merchandise row; the
    // base has none.
    virtual std::string getProductIdentifier(const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const;
    virtual std::string getProductPayCode(const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const;

private:
    using CrystalText = std::function<std::string(const CRYSTAL_STORE_ENTRY_CHINA_MOBILE&)>;
    using MerchandiseText = std::function<std::string(const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE&)>;
    // The answer of the first crystal row whose key is the key, else of the first merchandise
    // row; the empty text for an empty key or no such row. step names the logged step.
    std::string Translate(const std::string& key, const CrystalText& crystalKey,
                          const CrystalText& crystalAnswer, const MerchandiseText& merchandiseKey,
                          const MerchandiseText& merchandiseAnswer, const char* step) const;

    CrystalRows m_aCrystalRows;
    MerchandiseRows m_aMerchandiseRows;
};
