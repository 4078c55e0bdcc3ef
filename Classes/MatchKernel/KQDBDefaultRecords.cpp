/*
 * Answers a record key with its default text: a fixed JSON object for the user data, an empty
 * string otherwise.
 */
#include "Classes/MatchKernel/KQDBDefaultRecords.h"

std::string KQDBDefaultRecords::Content(KQ_DBDATA_TYPE key) {
    switch (key) {
        case KQ_DBDATA_USERDATA:
            return FreshUserDataText();
        default:
            return "";
    }
}

const std::string& KQDBDefaultRecords::FreshUserDataText() {
    static const std::string text = "{\n   \"SocialUserId\" : \"\"\n}\n";
    return text;
}
