/*
 * Cuts and adds the two-character prefix of carrier pay codes. The cut goes by length, whatever
 * the characters: "AB123" reads as "123" and is written as "MM123".
 */
#include "KQCarrierPayCode.h"

#include "Classes/Base/KQTableRow.h"

namespace {

constexpr std::size_t kPrefixLength = 2;
// What every unset identifier reads and writes as.
const std::string kNoPayCode;

}  // namespace

std::string KQReadCarrierPayCode(const Json::Value& row, const char* key) {
    const std::string text = KQRowString(row, key);
    return text.size() <= kPrefixLength ? kNoPayCode : text.substr(kPrefixLength);
}

std::string KQWriteCarrierPayCode(const std::string& payCode) {
    return payCode.empty() ? kNoPayCode : "MM" + payCode;
}
