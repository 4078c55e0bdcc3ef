/*
 * Produces default record texts by serialising newly created objects, so the defaults follow
 * whatever those classes write.
 */
#include "Classes/MatchKernel/Runtime/Records/KQDBDefaultRecords.h"

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"

std::string KQDBDefaultRecords::Content(KQ_DBDATA_TYPE key) {
    switch (key) {
        case KQ_DBDATA_USERDATA:
            return FreshUserDataText();
        case KQ_DBDATA_SETTING:
            return FreshSettingText();
        default:
            return "";
    }
}

// The static is filled on the first call, and later calls answer a reference to that same text,
// which lives as long as the process.
const std::string& KQDBDefaultRecords::FreshUserDataText() {
    static const std::string text = KQUserData::Create()->toJSONStream();
    return text;
}

const std::string& KQDBDefaultRecords::FreshSettingText() {
    static const std::string text = KQSetting::Create()->toJSONStream();
    return text;
}
