#pragma once
// The view configuration ("config/config.json", read through the engine's file utilities):
// colours, scales, timings and per-object art of the level views, each with a built-in
// default. Keys that are missing, null or of another form keep the default; a colour or point
// of the wrong length and a bad "elementDef" entry stop the process. Times are seconds.
//
//   KQGameConfig config;
//   config.Load("config/config.json");
//   const std::string& art = config.GetObjectCcbFile(3);

#include <json/value.h>

#include <array>
#include <map>
#include <string>

#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQColor4B {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 0;
    bool operator==(const KQColor4B&) const = default;
};

struct KQColor3B {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    bool operator==(const KQColor3B&) const = default;
};

struct KQPoint {
    float x = 0;
    float y = 0;
    bool operator==(const KQPoint&) const = default;
};

// The art of one object type (its id is the type id, 0 to 44).
struct GAME_ELEMENT_CONFIG {
    int id = 0;
    std::string targetTexture;
    std::string ccbFile;
    float shakeTime = 0;
    int shakeWave = 0;
    KQColor3B color;
};

class KQGameConfig : public IJsonSerializable {
public:
    static constexpr int ELEMENT_COUNT = KQOBJECT_TYPE_WRAPPER + 1;

    // Every default.
    KQGameConfig();

    // Reads and parses the file; false, with a log line and the defaults kept, when it does
    // not open or parse or its root is not an object.
    bool Load(const char* path);
    // Applies the keys the root carries; a root that is not an object changes nothing.
    void Parse(const Json::Value& root) override;
    // Not supported: throws std::runtime_error "Unimplemented method".
    Json::Value toJSON() const override;

    // Board and background colours (RGBA bytes), plain and in hero mode.
    const std::array<KQColor4B, 2>& GetCellColors() const { return m_aCellColors; }
    const std::array<KQColor4B, 2>& GetCellColorsHero() const { return m_aCellColorsHero; }
    KQColor4B GetBackColor() const { return m_kBackColor; }
    KQColor4B GetBackColorHero() const { return m_kBackColorHero; }
    // Map view size and scales.
    float GetMapViewWidth() const { return m_fMapViewWidth; }
    float GetMapViewHeight() const { return m_fMapViewHeight; }
    float GetObjectScale() const { return m_fObjectScale; }
    float GetCellViewScale() const { return m_fCellViewScale; }
    // Background fade (seconds; the alpha a whole number) and the map exit time.
    float GetBackFadeInTime() const { return m_fBackFadeInTime; }
    float GetBackFadeOutTime() const { return m_fBackFadeOutTime; }
    float GetBackFadeAlpha() const { return m_fBackFadeAlpha; }
    float GetMapExitTime() const { return m_fMapExitTime; }
    // Bonus label, target tick, sparkling and idle animation.
    KQPoint GetBonusOffset() const { return m_kBonusOffset; }
    const std::string& GetBonusFont() const { return m_strBonusFont; }
    float GetBonusLabelScale() const { return m_fBonusLabelScale; }
    float GetTargetTickScale() const { return m_fTargetTickScale; }
    float GetSparklingCountMultiplier() const { return m_fSparklingCountMultiplier; }
    float GetSparklingBaseEmitRate() const { return m_fSparklingBaseEmitRate; }
    bool GetEnableIdleAnim() const { return m_bEnableIdleAnim; }
    int GetDefaultLevelOwner() const { return m_iDefaultLevelOwner; }
    KQPoint GetEventBoxOffset() const { return m_kEventBoxOffset; }

    // The art of an object type, 0 to 44; another type is fatal.
    const GAME_ELEMENT_CONFIG& GetElementConfig(int type) const;
    const std::string& GetObjectTargetTexture(int type) const;
    const std::string& GetObjectCcbFile(int type) const;
    float GetObjectShakeTime(int type) const;
    int GetObjectShakeWave(int type) const;
    KQColor3B GetObjectColor(int type) const;

    // The music file under the name ("map", "game", "eventmap", "eventgame"), or "".
    std::string GetMusic(const std::string& name) const;

private:
    void ParseElementDef(const Json::Value& elementDef);

    std::array<KQColor4B, 2> m_aCellColors;
    std::array<KQColor4B, 2> m_aCellColorsHero;
    KQColor4B m_kBackColor;
    KQColor4B m_kBackColorHero;
    float m_fMapViewWidth;
    float m_fMapViewHeight;
    float m_fObjectScale;
    float m_fCellViewScale;
    float m_fBackFadeInTime;
    float m_fBackFadeOutTime;
    float m_fBackFadeAlpha;
    float m_fMapExitTime;
    KQPoint m_kBonusOffset;
    std::string m_strBonusFont;
    float m_fBonusLabelScale;
    float m_fTargetTickScale;
    float m_fSparklingCountMultiplier;
    float m_fSparklingBaseEmitRate;
    bool m_bEnableIdleAnim;
    int m_iDefaultLevelOwner;
    KQPoint m_kEventBoxOffset;
    std::array<GAME_ELEMENT_CONFIG, ELEMENT_COUNT> m_aElementConfigs;
    std::map<std::string, std::string> m_mapMusic;
};
