/*
 * Maps each carrier channel to its own columns of two shared row types, one for crystal store rows
 * and one for merchandise rows. Callers work through the base class's virtual methods, so the
 * channel object alone decides which column is read, and the text is returned as stored, empty if
 * the column is empty.
 */
#include "QorPaymentChannelInfoChinaCarriers.h"

std::string QorPaymentChannelInfoChinaMobile::getProductIdentifier(
    const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const {
    return row.m_strMMProductId;
}

std::string QorPaymentChannelInfoChinaMobile::getProductPayCode(
    const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const {
    return row.getMMPayCode();
}

std::string QorPaymentChannelInfoChinaMobileHeGame::getProductIdentifier(
    const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const {
    return row.m_strHeProductId;
}

std::string QorPaymentChannelInfoChinaMobileHeGame::getProductPayCode(
    const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const {
    return row.getHYXPayCode();
}

// The row type carries the China Mobile name but holds the columns of the other carriers too, so
// no separate row is needed here.
std::string QorPaymentChannelInfoChinaTele::getProductIdentifier(
    const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const {
    return row.m_strTelecomProductId;
}

std::string QorPaymentChannelInfoChinaTele::getProductPayCode(
    const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const {
    return row.getTelePayCode();
}

std::string QorPaymentChannelInfoChinaUnicom::getProductIdentifier(
    const CRYSTAL_STORE_ENTRY_CHINA_MOBILE& row) const {
    return row.m_strUnicomProductId;
}

std::string QorPaymentChannelInfoChinaUnicom::getProductPayCode(
    const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE& row) const {
    return row.getUniPayCode();
}
