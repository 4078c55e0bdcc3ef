#pragma once
// One push-notification value waiting for the worker: an installation value (key, type) or a
// value of the player (social user id, field), with the flag handed to the platform along.

#include <cstdint>
#include <memory>
#include <string>

#include "libQorSDK/core/internal/QorSDKTypes.h"

struct KQPnThreadData {
    enum Kind : int32_t {
        KIND_INSTALLATION = 0,
        KIND_USER = 1,
        KIND_INVALID = 2,
    };

    int32_t m_iKind = KIND_INVALID;
    std::string m_strInstallationKey;
    std::string m_strUserKey;
    PN_VALUE_TYPE m_eValueType = PN_VALUE_TYPE_INT;
    PN_USER_FIELD m_eUserField = PN_USER_FIELD_IS_PAID;
    PnValue m_kValue{};
    bool m_bFlag = false;
};

std::shared_ptr<KQPnThreadData> createPnInstallationData(const std::string& key, PN_VALUE_TYPE type,
                                                         PnValue value, bool flag);
std::shared_ptr<KQPnThreadData> createPnUserData(const std::string& userKey, PN_USER_FIELD field,
                                                 PnValue value, bool flag);
