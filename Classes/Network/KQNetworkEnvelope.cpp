/*
 * Builds the enciphered body of a server post and undoes the cipher for replies.
 * GenerateNetworkData puts the envelope together, and its content passes through CompactJsonLine,
 * Rc4 and string_to_hex in that order. GenerateDecryptedContent takes the way back, first the
 * digits, then Rc4. Only the content member is enciphered; the others stay readable.
 */
#include "KQNetworkEnvelope.h"

#include <algorithm>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQStringEscape.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// RC4 combines the bytes with a key stream by exclusive or, so the same call enciphers and
// deciphers, and the result is as long as the input.
std::string Rc4(const std::string& bytes) {
    const std::string key = KQDeployConfig::GetInstance().GetString(KQDeployConfig::CONTENT_KEY);
    std::string out(bytes.size(), '\0');
    QorCrypto::rc4(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
                   reinterpret_cast<const unsigned char*>(bytes.data()),
                   static_cast<int>(bytes.size()), reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// Characters that are no hex digit count as 0.
int HexDigit(char c) {
    return std::max(HexValue(c), 0);
}

}  // namespace

std::string GenerateNetworkData(const Json::Value& payload) {
    Json::Value envelope(Json::objectValue);
    envelope["branding"] = "general";
    envelope["content"] = GenerateEncryptedContent(payload);
    envelope["game_version"] = KQ_GAME_VERSION;
    envelope["language"] = QorSDKUtil::getInstance()->GetLanguage();
    envelope["os"] = KQPlatformUtil::GetIapPlatform();
    envelope["platform"] = KQPlatformUtil::GetPlatform();
    envelope["theme"] = "origin";
    envelope["uuid"] = KQPlatformUtil::GetOpenUDID();
    return CompactJsonLine(envelope);
}

std::string GenerateEncryptedContent(const Json::Value& payload) {
    return string_to_hex(Rc4(CompactJsonLine(payload)));
}

std::string GenerateDecryptedContent(const std::string& hex) {
    std::string bytes(hex.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // "4A" gives 4 * 16 + 10 = 74; of "4A7" the 7 is never read, as the size was halved
        // rounding down.
        bytes[i] = static_cast<char>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    }
    return bytes.empty() ? bytes : Rc4(bytes);
}

std::string string_to_hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // Without the unsigned step a byte such as 0xE9 could turn negative and index far outside
        // the table; here it gives 14 and 9, "E9".
        const unsigned value = static_cast<unsigned char>(byte);
        hex += digits[value >> 4];
        hex += digits[value & 15];
    }
    return hex;
}

std::string String2Hex(const std::string& bytes) {
    return string_to_hex(bytes);
}
