#pragma once
// The default contents of the GAMEDATA records: the styled JSON text of a fresh progress
// record (record 0) and of fresh settings (record 1), built once on first need; every other
// record defaults to the empty text.

#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQDBDataType.h"

class KQDBDefaultRecords {
public:
    static std::string Content(KQ_DBDATA_TYPE key);
    // The styled JSON text of a fresh progress record; also what a profile without a row
    // answers.
    static const std::string& FreshUserDataText();
    static const std::string& FreshSettingText();
};
