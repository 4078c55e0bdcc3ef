#pragma once
// What the Java payment side asks of a payment channel: the products it sells and the
// translation between the platform store's product identifiers (skus) and the channel's pay
// codes. A record of four texts describes one product; the empty text answers an unknown
// sku or pay code.

#include <string>
#include <vector>

struct QorPaymentSkuData {
    std::string m_strSku;
    std::string m_strPrice;
    std::string m_strThird;
    std::string m_strFourth;
};

class QorPaymentChannelInfo {
public:
    virtual ~QorPaymentChannelInfo();

    virtual std::vector<QorPaymentSkuData> GetProductsInfo() = 0;
    virtual std::string GetPayCodeFromSku(const std::string& sku) = 0;
    virtual std::string GetSkuFromPayCode(const std::string& payCode) = 0;
};
