#pragma once
// Identifiers of carrier billing as the tables keep them: with a two-character prefix. A value
// of fewer than three characters reads as the empty text, a longer one as the text from its
// third character on; an identifier is written back as "MM" and itself, the empty text as
// itself.
//
//   row.m_strMMPayCode = KQReadCarrierPayCode(json, "mm_productIdentifier");

#include <json/value.h>

#include <string>

// The member of the row under the prefix rule; a missing or non-text member reads as empty.
std::string KQReadCarrierPayCode(const Json::Value& row, const char* key);
std::string KQWriteCarrierPayCode(const std::string& payCode);
