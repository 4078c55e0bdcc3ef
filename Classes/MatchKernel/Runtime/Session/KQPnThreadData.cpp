/*
 * Builds the two kinds of queued value, each as a new shared object whose kind tells the worker
 * which fields to read. Fields of the other kind keep their defaults: a user value carries an
 * empty installation key and PN_VALUE_TYPE_INT, which the worker ignores.
 */
#include "KQPnThreadData.h"

std::shared_ptr<KQPnThreadData> createPnInstallationData(const std::string& key, PN_VALUE_TYPE type,
                                                         PnValue value, bool flag) {
    auto data = std::make_shared<KQPnThreadData>();
    data->m_iKind = KQPnThreadData::KIND_INSTALLATION;
    data->m_strInstallationKey = key;
    data->m_eValueType = type;
    data->m_kValue = value;
    data->m_bFlag = flag;
    return data;
}

std::shared_ptr<KQPnThreadData> createPnUserData(const std::string& userKey, PN_USER_FIELD field,
                                                 PnValue value, bool flag) {
    auto data = std::make_shared<KQPnThreadData>();
    data->m_iKind = KQPnThreadData::KIND_USER;
    data->m_strUserKey = userKey;
    data->m_eUserField = field;
    data->m_kValue = value;
    data->m_bFlag = flag;
    return data;
}
