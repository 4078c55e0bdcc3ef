#pragma once
// The four carrier channels: each answers its own identifier of a crystal row and its own pay
// code of a merchandise row.
//   QorPaymentChannelInfoChinaMobile        China Mobile MM: "mm" identifier, MM pay code
//   QorPaymentChannelInfoChinaMobileHeGame  China Mobile game base: "he" identifier, HYX code
//   QorPaymentChannelInfoChinaTele          China Telecom: "telecom" identifier, Tele code
//   QorPaymentChannelInfoChinaUnicom        China Unicom: "unicom" identifier, Uni code

#include <string>

#include "Classes/MatchKernel/Economy/Stores/QorPaymentChannelInfoChineseBase.h"

// A channel whose identifier and pay code are the row members named.
template <std::string CRYSTAL_STORE_ENTRY_CHINA_MOBILE::*Identifier,
          std::string MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::*PayCode>
class QorPaymentChannelInfoChinaCarrier : public QorPaymentChannelInfoChineseBase {
public:
    using QorPaymentChannelInfoChineseBase::QorPaymentChannelInfoChineseBase;

    std::string getProductIdentifier(const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const override {
        return row.*Identifier;
    }
    std::string getProductPayCode(const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const override {
        return row.*PayCode;
    }
};

using QorPaymentChannelInfoChinaMobile =
    QorPaymentChannelInfoChinaCarrier<&CRYSTAL_STORE_ENTRY_CHINA_MOBILE::m_strMMProductId,
                                      &MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::m_strMMPayCode>;
using QorPaymentChannelInfoChinaMobileHeGame =
    QorPaymentChannelInfoChinaCarrier<&CRYSTAL_STORE_ENTRY_CHINA_MOBILE::m_strHeProductId,
                                      &MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::m_strHYXPayCode>;
using QorPaymentChannelInfoChinaTele =
    QorPaymentChannelInfoChinaCarrier<&CRYSTAL_STORE_ENTRY_CHINA_MOBILE::m_strTelecomProductId,
                                      &MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::m_strTelePayCode>;
using QorPaymentChannelInfoChinaUnicom =
    QorPaymentChannelInfoChinaCarrier<&CRYSTAL_STORE_ENTRY_CHINA_MOBILE::m_strUnicomProductId,
                                      &MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE::m_strUniPayCode>;
