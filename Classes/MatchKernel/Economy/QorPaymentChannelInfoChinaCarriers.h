#pragma once
// The four carrier channels: each answers the pay code of its own channel from a carrier row.
//   QorPaymentChannelInfoChinaMobile        China Mobile MM: "mm" identifier, MM pay code
//   QorPaymentChannelInfoChinaMobileHeGame  China Mobile game base: "he" identifier, HYX code
//   QorPaymentChannelInfoChinaTele          China Telecom: "telecom" identifier, Tele code
//   QorPaymentChannelInfoChinaUnicom        China Unicom: "unicom" identifier, Uni code

#include "Classes/MatchKernel/Economy/QorPaymentChannelInfoChineseBase.h"

class QorPaymentChannelInfoChinaMobile : public QorPaymentChannelInfoChineseBase {
public:
    using QorPaymentChannelInfoChineseBase::QorPaymentChannelInfoChineseBase;
    std::string getProductIdentifier(const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const override;
    std::string getProductPayCode(const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const override;
};

class QorPaymentChannelInfoChinaMobileHeGame : public QorPaymentChannelInfoChineseBase {
public:
    using QorPaymentChannelInfoChineseBase::QorPaymentChannelInfoChineseBase;
    std::string getProductIdentifier(const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const override;
    std::string getProductPayCode(const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const override;
};

class QorPaymentChannelInfoChinaTele : public QorPaymentChannelInfoChineseBase {
public:
    using QorPaymentChannelInfoChineseBase::QorPaymentChannelInfoChineseBase;
    std::string getProductIdentifier(const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const override;
    std::string getProductPayCode(const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const override;
};

class QorPaymentChannelInfoChinaUnicom : public QorPaymentChannelInfoChineseBase {
public:
    using QorPaymentChannelInfoChineseBase::QorPaymentChannelInfoChineseBase;
    std::string getProductIdentifier(const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const override;
    std::string getProductPayCode(const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const override;
};
