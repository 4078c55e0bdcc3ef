#pragma once
// The A/B keys the game server assigns to the player: the difficulty-adjustment experiment
// and the level-access recording switch. Cached in the settings ("GroupKeys") as the compact
// JSON of toJSON; the recording switch is not cached.
//
//   auto keys = std::make_shared<KQABGroupKey>();
//   keys->Init(setting);
//   bool adjust = keys->IsEnableDifficulty(levelId);

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQSetting;

extern const char* const TEST_LEVEL_DIFFICULTY_ADJUST;
extern const char* const IS_RECORD_LEVEL_ACCESS;

class KQABGroupKey : public IJsonSerializable {
public:
    // Keeps the settings and applies their cached keys (logged when the text is no JSON).
    // True.
    bool Init(const std::shared_ptr<KQSetting>& setting);
    // {"TEST_LEVEL_DIFFICULTY_ADJUST"} when that key is held; the switch is not written.
    Json::Value toJSON() const override;
    // Empties the keys; false for a non-object. Keeps the difficulty key when it is a text and
    // sets the recording switch when its key is a boolean.
    bool TryParse(const Json::Value& value);
    void Parse(const Json::Value& value) override;
    // Writes the compact JSON into the settings, which store themselves. True.
    bool Save();

    // The held text, or the empty text.
    std::string GetValue(const std::string& key) const;
    bool IsRecordLevelAccess() const { return m_bRecordLevelAccess; }
    void SetABTestLevelInfo(int32_t levelId, int32_t groupId);
    // The player's group for the stored A/B test level; -1 for any other level.
    int32_t GetABTestLevelGroupId(int32_t levelId) const;
    // Enabled unless the experiment runs ("TEST_LEVEL_DIFFICULTY_ADJUST" other than "false"
    // or empty) and the player is in a group other than 0 of this level.
    bool IsEnableDifficulty(int32_t levelId) const;

private:
    std::shared_ptr<KQSetting> m_pSetting;
    std::map<std::string, std::string> m_mapKeys;
    bool m_bRecordLevelAccess = false;
};
