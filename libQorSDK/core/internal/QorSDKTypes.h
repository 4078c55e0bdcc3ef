#pragma once
// Small value types shared by the SDK facade, its listeners and the platform utility.

#include <cstdint>
#include <string>

// Result of showing an ad, as the ad listener hears it.
enum QOR_AD_SHOW_RESULTS : int {
    QOR_AD_SHOW_RESULT_SHOWN = 0,
    QOR_AD_SHOW_RESULT_NOT_READY = 1,
    QOR_AD_SHOW_RESULT_NOT_SHOWN = 2,
};

// Where a cross-promotion ad is shown; the values belong to the Java side and pass through.
enum QOR_AD_SHOW_LOCATION : int;

// Payment channels; the values belong to the purchase bridge and pass through.
enum QorPaymentChannelTypes : int;

class QorPaymentChannelInfo;
namespace qorsdk {
class QorIAPListenerV1;
}  // namespace qorsdk

// The running app's version, as the platform reports it.
struct QORPACKAGE_INFO {
    std::string versionCode;
    std::string versionName;
};

// Push-notification values handed to the platform.
enum PN_VALUE_TYPE : int {
    PN_VALUE_TYPE_INT = 0,
    PN_VALUE_TYPE_BOOL = 1,
    // Seconds since 1970; the platform receives it as a date.
    PN_VALUE_TYPE_TIME = 2,
};

enum PN_USER_FIELD : int {
    PN_USER_FIELD_IS_PAID = 0,
    PN_USER_FIELD_CURRENT_LEVEL = 1,
};

// One 32-bit value, read by its PN_VALUE_TYPE (or, for user values, by the field).
union PnValue {
    std::int32_t iValue;
    bool bValue;
    std::int32_t tValue;
};
