#pragma once
// The request envelope of the game server and the analytics server, and its content cipher.
//
// Payloads travel as compact JSON text (members in ascending key order) with one line feed
// at the end, enciphered with RC4 under the content key (deployment setting "content_key";
// a fresh cipher state per message) and written as upper-case hexadecimal text. The
// envelope is the compact JSON text of {"branding", "content", "game_version", "language",
// "os", "platform", "theme", "uuid"}; a reply's "content" is deciphered the same way back.
//
//   request->setRequestData(GenerateNetworkData(payload));
//   std::string plain = GenerateDecryptedContent(reply["content"].asString());

#include <json/value.h>

#include <string>

// CompactJsonLine, the text form of the payloads.
#include "libQorSDK/core/internal/QorJsonText.h"

// The whole body of an enciphered post.
std::string GenerateNetworkData(const Json::Value& payload);
// Hex text of the enciphered compact JSON line of the payload.
std::string GenerateEncryptedContent(const Json::Value& payload);
// The plain bytes of enciphered hex text: pairs of digits of either case (others count as
// 0; a last odd character is ignored), deciphered; embedded zero bytes are kept.
std::string GenerateDecryptedContent(const std::string& hex);

// Upper-case hexadecimal text, two digits per byte, high nibble first; both names are the
// same encoder.
std::string string_to_hex(const std::string& bytes);
std::string String2Hex(const std::string& bytes);
