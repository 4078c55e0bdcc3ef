#pragma once
// The carrier rows the carrier parsers make of JSON texts, as the carrier kinds (null when the
// parser refused the row or made another kind).

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntryChinaMobile.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTableEntryChinaMobile.h"
#include "support/Data/JsonOf.h"

namespace testing_support {

inline std::shared_ptr<const CRYSTAL_STORE_ENTRY_CHINA_MOBILE> CarrierCrystalRow(
    const std::string& json) {
    return std::dynamic_pointer_cast<const CRYSTAL_STORE_ENTRY_CHINA_MOBILE>(
        std::shared_ptr<CRYSTAL_STORE_ENTRY>(
            KQCrystalStoreEntryParserChinaMobile().ParseCrystalStoreEntry(JsonOf(json))));
}

inline std::shared_ptr<const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE> CarrierMerchandiseRow(
    const std::string& json) {
    return std::dynamic_pointer_cast<const MERCHANDISE_TABLE_ENTRY_CHINA_MOBILE>(
        std::shared_ptr<MERCHANDISE_TABLE_ENTRY>(
            KQMerchandiseTableEntryParserChinaMobile().ParseMerchandiseEntry(JsonOf(json))));
}

}  // namespace testing_support
