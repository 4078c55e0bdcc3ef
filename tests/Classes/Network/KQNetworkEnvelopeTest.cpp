/*
 * Checks the request envelope end to end: hex text to bytes, RC4 under the configured content key,
 * the compact JSON line that gets enciphered, and the outer JSON that carries it. The key lives in
 * the KQDeployConfig singleton, so a test sets it through UseContentKey before it enciphers or
 * deciphers. Small fixed payloads let the expected bytes be worked out by hand.
 */
#include "Classes/Network/KQNetworkEnvelope.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQGameVersion.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// Loads settings that hold only the content key. The singleton outlives the test, so a key set
// here is still there when the next test starts.
void UseContentKey(const std::string& key) {
    Json::Value settings(Json::objectValue);
    settings[KQDeployConfig::CONTENT_KEY] = key;
    KQDeployConfig::GetInstance().LoadJson(settings);
}

// The published RC4 test vectors, through the reply decipher (hex in, plain bytes out).
TEST(KQNetworkEnvelopeTest, DeciphersThePublishedRc4Vectors) {
    const struct {
        const char* key;
        const char* cipherHex;
        const char* plain;
    } vectors[] = {
        {"Key", "BBF316E8D940AF0AD3", "Plaintext"},
        {"Wiki", "1021BF0420", "pedia"},
        {"Secret", "459448701A190F4FA514250A38D4", "Attack at dawn"},
        {"Secret", "4543cb48deea40ac797757fb1333", "Attack at dawn"},
    };
    // The key changes between vectors, so each pass loads its own. The last two vectors differ
    // only in the case of their hex digits and must give the same text.
    for (const auto& vector : vectors) {
        UseContentKey(vector.key);
        EXPECT_EQ(GenerateDecryptedContent(vector.cipherHex), vector.plain) << vector.cipherHex;
    }
}

TEST(KQNetworkEnvelopeTest, HexTextEdgesOfTheDecipher) {
    UseContentKey("Key");
    // "Key" starts its keystream with EB 9F 77: the same bytes decipher to zeros, kept.
    EXPECT_EQ(GenerateDecryptedContent("EB9F77"), std::string(3, '\0'));
    EXPECT_EQ(GenerateDecryptedContent("eb9f77"), std::string(3, '\0'));
    // A last odd digit is ignored; other characters count as 0.
    EXPECT_EQ(GenerateDecryptedContent("EB9F77F"), std::string(3, '\0'));
    // Two invalid digits make one zero byte, and 00 xor EB, the first keystream byte, is EB.
    EXPECT_EQ(GenerateDecryptedContent("zz"), std::string(1, '\xEB'));
    EXPECT_EQ(GenerateDecryptedContent(""), "");
    // One digit makes no full pair, so no byte comes out.
    EXPECT_EQ(GenerateDecryptedContent("A"), "");
    // The length is passed because the zero byte would otherwise end the literal early.
    EXPECT_EQ(string_to_hex(std::string("\x0a\xff\x00", 3)), "0AFF00");
}

TEST(KQNetworkEnvelopeTest, BothHexEncoderNamesGiveTheSameUpperCaseText) {
    // Bytes at and beyond 0x80 count as unsigned.
    EXPECT_EQ(String2Hex(std::string("\x00\x7f\x80\xab\xff", 5)), "007F80ABFF");
    EXPECT_EQ(String2Hex(""), "");
    std::string everyByte;
    // The counter is an int: a char-sized one could not reach 256 to end the loop.
    for (int value = 0; value < 256; ++value) {
        everyByte += static_cast<char>(value);
    }
    EXPECT_EQ(String2Hex(everyByte), string_to_hex(everyByte));
}

TEST(KQNetworkEnvelopeTest, EnciphersTheCompactJsonLineOfThePayload) {
    UseContentKey("Key");
    // "{}\n" is 7B 7D 0A; under the keystream EB 9F 77 it becomes 90 E2 7D.
    EXPECT_EQ(GenerateEncryptedContent(Json::Value(Json::objectValue)), "90E27D");
    Json::Value payload;
    payload["zeta"] = 1;
    payload["alpha"] = "a";
    // The members come back sorted by key, not in the order they were set. The round trip also
    // needs the keystream to start afresh on each call.
    EXPECT_EQ(GenerateDecryptedContent(GenerateEncryptedContent(payload)),
              "{\"alpha\":\"a\",\"zeta\":1}\n");
}

TEST(KQNetworkEnvelopeTest, TheEnvelopeCarriesTheDeviceFieldsInKeyOrder) {
    UseContentKey("Key");
    // Values that depend on the build or device are asked of their own sources. The whole text is
    // compared, so an added, missing or reordered field fails.
    const std::string expected =
        "{\"branding\":\"general\",\"content\":\"90E27D\",\"game_version\":" +
        std::to_string(KQ_GAME_VERSION) + ",\"language\":\"" +
        QorSDKUtil::getInstance()->GetLanguage() + "\",\"os\":\"android\",\"platform\":\"" +
        KQPlatformUtil::GetPlatform() + "\",\"theme\":\"origin\",\"uuid\":\"" +
        KQPlatformUtil::GetOpenUDID() + "\"}\n";
    EXPECT_EQ(GenerateNetworkData(Json::Value(Json::objectValue)), expected);
}

TEST(KQNetworkEnvelopeTest, TheKeyIsTheDeploymentSetting) {
    UseContentKey("Key");
    const std::string underKey = GenerateEncryptedContent(Json::Value(Json::objectValue));
    UseContentKey("another-key");
    EXPECT_NE(GenerateEncryptedContent(Json::Value(Json::objectValue)), underKey);
    // Deciphering follows the current key too, so the round trip still works after the switch.
    EXPECT_EQ(GenerateDecryptedContent(GenerateEncryptedContent(Json::Value(Json::objectValue))),
              "{}\n");
}

}  // namespace
