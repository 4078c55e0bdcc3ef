/*
 * Holds the level-view settings in two layers: the constructor fills in the defaults, then Load
 * reads the JSON file and Parse overwrites the members whose keys are present and well formed. The
 * Read helpers take the member to change by reference and leave it alone when the key is missing,
 * null or of another form, so a partial file is enough. Parse handles the root keys itself and
 * hands "elementDef" to ParseElementDef, which edits the per-object table by type id. The
 * per-object getters go through GetElementConfig, which holds the range check for them.
 */
#include "KQGameConfig.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQJsonFile.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr KQColor3B kWhite = {255, 255, 255};
constexpr KQColor3B kEggColor = {211, 255, 50};

// One row of built-in art. The rows hold plain literals and constants; the KQGameConfig
// constructor copies them into strings that the file may then replace.
struct ElementDefault {
    const char* targetTexture;
    const char* ccbFile;
    KQColor3B color;
};

// Indexed by object type id.
const ElementDefault kElementDefaults[KQGameConfig::ELEMENT_COUNT] = {
    {"", "", {0, 0, 0}},
    {"hema_t.png", "anim/hema.ccbi", kWhite},
    {"mogu_t.png", "anim/mogu.ccbi", kWhite},
    {"xingxing_t.png", "anim/xingxing.ccbi", kWhite},
    {"huli_t.png", "anim/huli.ccbi", kWhite},
    {"qingwa_t.png", "anim/qingwa.ccbi", kWhite},
    {"tuzi_t.png", "anim/tuzi.ccbi", kWhite},
    {"haixing_t.png", "anim/haixing.ccbi", kWhite},
    {"egg1_t.png", "anim/egg1.ccbi", kEggColor},
    {"egg2_t.png", "anim/egg2.ccbi", kEggColor},
    {"egg3_t.png", "anim/egg3.ccbi", kEggColor},
    {"", "anim/shuzhuang.ccbi", kWhite},
    {"", "anim/boom.ccbi", kWhite},
    {"", "anim/tortoise.ccbi", kWhite},
    {"birdegg_t.png", "anim/birdegg1.ccbi", kEggColor},
    {"birdegg_t.png", "anim/birdegg2.ccbi", kEggColor},
    {"birdegg_t.png", "anim/birdegg3.ccbi", kEggColor},
    {"birdegg_t.png", "anim/birdegg4.ccbi", kEggColor},
    {"", "anim/wolf.ccbi", kWhite},
    {"", "anim/grassmaker.ccbi", kWhite},
    {"soil_t.png", "gfx/soil.ccbi", kWhite},
    {"ice_t.png", "anim/ice.ccbi", kWhite},
    {"ice_t.png", "anim/deepice.ccbi", kWhite},
    {"", "anim/zuanshi.ccbi", kWhite},
    {"", "anim/yanshu.ccbi", kWhite},
    {"baoshi_t.png", "anim/baoshi.ccbi", kWhite},
    {"nut_t.png", "anim/nut.ccbi", kWhite},
    {"banana_t.png", "anim/banana.ccbi", kWhite},
    {"polarbear_t.png", "anim/polarbear.ccbi", kWhite},
    {"", "anim/bingshan.ccbi", kWhite},
    {"", "anim/shuiguanR.ccbi", kWhite},
    {"", "anim/shuiguanL.ccbi", kWhite},
    {"", "anim/shuiguanU.ccbi", kWhite},
    {"", "anim/shuiguanD.ccbi", kWhite},
    {"", "anim/shuiguan4.ccbi", kWhite},
    {"", "anim/clampbox.ccbi", kWhite},
    {"", "anim/tower.ccbi", kWhite},
    {"climber_all_t.png", "anim/climber_all.ccbi", kWhite},
    {"climber_hema_t.png", "anim/hema.ccbi", kWhite},
    {"climber_mogu_t.png", "anim/mogu.ccbi", kWhite},
    {"climber_xingxing_t.png", "anim/xingxing.ccbi", kWhite},
    {"climber_huli_t.png", "anim/huli.ccbi", kWhite},
    {"climber_qingwa_t.png", "anim/qingwa.ccbi", kWhite},
    {"climber_tuzi_t.png", "anim/tuzi.ccbi", kWhite},
    {"", "anim/grove_anim.ccbi", kWhite},
};

// A present member of the wrong form keeps the default, with a line saying so.
void LogWrongForm(const char* key) {
    QorLog(1, "KQGameConfig, %s is not of its form, the default is kept", key);
}

// True when the member is there; a null member counts as missing.
bool Present(const Json::Value& object, const char* key) {
    // JsonCpp's const operator[] answers a null value for a missing key and inserts nothing, so
    // one test covers both cases. The object must really be a JSON object, which the callers check
    // beforehand.
    return !object[key].isNull();
}

// Reals beyond the float range would not convert.
float ToFloat(double value) {
    // Converting a double outside the float range is undefined in C++, so the value is clamped
    // first: 1e300 becomes FLT_MAX, -1e300 becomes -FLT_MAX.
    return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, value)));
}

// An array of exactly (or, when not exact, at least) count integers into out; a wrong length
// is fatal, elements that are not integers answer false.
bool ToInts(const Json::Value& val, unsigned count, bool exact, int* out) {
    // The form is tested before the length: a value that is no array is a soft failure which the
    // caller logs, while an array of the wrong length ends the process below.
    if (!val.isArray()) {
        return false;
    }
    // With count 4 and exact, only four elements pass. With count 3 and not exact, [10, 20, 30,
    // 40] passes and the 40 is ignored, but [10, 20] is fatal.
    if (exact ? val.size() != count : val.size() < count) {
        QOR_CONTEXT().print_current_val(val.size(), "val.size()");
        AbortWithError("Color object must be array");
    }
    // All elements are tested before the first one is stored, so out is still untouched when the
    // answer is false. JsonCpp's isInt accepts a real with a whole value: 5.0 passes, 5.5 does
    // not.
    for (unsigned i = 0; i < count; ++i) {
        if (!val[i].isInt()) {
            return false;
        }
    }
    for (unsigned i = 0; i < count; ++i) {
        out[i] = val[i].asInt();
    }
    return true;
}

// Keeps the low eight bits and does not clamp: 300 becomes 44 and -1 becomes 255.
unsigned char Byte(int value) {
    return static_cast<unsigned char>(value);
}

// The common path of the typed readers: a missing or null member returns silently, a member that
// fails check is logged, and apply runs only on a value that passed. The check comes first because
// JsonCpp's as... conversions fail on values they cannot convert.
template <typename Apply>
void ReadMember(const Json::Value& object, const char* key, bool (*check)(const Json::Value&),
                Apply apply) {
    if (!Present(object, key)) {
        return;
    }
    if (!check(object[key])) {
        LogWrongForm(key);
        return;
    }
    apply(object[key]);
}

// These wrappers turn JsonCpp's member tests into plain functions, the form in which ReadMember
// takes its check. IsNumber accepts integers as well as reals, so 300 is fine for a float setting.
bool IsNumber(const Json::Value& value) {
    return value.isNumeric();
}
bool IsInt(const Json::Value& value) {
    return value.isInt();
}
bool IsString(const Json::Value& value) {
    return value.isString();
}
bool IsBool(const Json::Value& value) {
    return value.isBool();
}
bool IsArray(const Json::Value& value) {
    return value.isArray();
}
bool IsObject(const Json::Value& value) {
    return value.isObject();
}

void ReadFloat(const Json::Value& object, const char* key, float& out) {
    ReadMember(object, key, IsNumber, [&](const Json::Value& v) { out = ToFloat(v.asDouble()); });
}
// A fraction is a wrong form here and is not rounded: 2.5 keeps the old value.
void ReadInt(const Json::Value& object, const char* key, int& out) {
    ReadMember(object, key, IsInt, [&](const Json::Value& v) { out = v.asInt(); });
}
void ReadString(const Json::Value& object, const char* key, std::string& out) {
    ReadMember(object, key, IsString, [&](const Json::Value& v) { out = v.asString(); });
}
void ReadBool(const Json::Value& object, const char* key, bool& out) {
    ReadMember(object, key, IsBool, [&](const Json::Value& v) { out = v.asBool(); });
}

// Colours are integers kept as bytes: four (RGBA) in the root, the first three (RGB) of an
// element entry. Points are two integers.
void ToColor4(const Json::Value& val, const char* key, KQColor4B& out) {
    // Left uninitialised on purpose of use: the array is read only after ToInts has answered true,
    // and by then all four are filled.
    int rgba[4];
    if (ToInts(val, 4, true, rgba)) {
        out = {Byte(rgba[0]), Byte(rgba[1]), Byte(rgba[2]), Byte(rgba[3])};
    } else {
        LogWrongForm(key);
    }
}

// The presence test is kept apart from ToColor4 because ReadColorPair calls ToColor4 with array
// elements, which have no key of their own.
void ReadColor4(const Json::Value& object, const char* key, KQColor4B& out) {
    if (Present(object, key)) {
        ToColor4(object[key], key, out);
    }
}

void ReadColor3(const Json::Value& object, const char* key, KQColor3B& out) {
    int rgb[3];
    if (!Present(object, key)) {
        return;
    }
    // Not exact, so an element colour written with a fourth alpha value is accepted and the alpha
    // dropped.
    if (ToInts(object[key], 3, false, rgb)) {
        out = {Byte(rgb[0]), Byte(rgb[1]), Byte(rgb[2])};
    } else {
        LogWrongForm(key);
    }
}

void ReadPoint(const Json::Value& object, const char* key, KQPoint& out) {
    int xy[2];
    if (!Present(object, key)) {
        return;
    }
    // Whole numbers only: [37, -35] is taken, while [1.5, 2] is logged and the old point kept.
    if (ToInts(object[key], 2, true, xy)) {
        out = {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    } else {
        LogWrongForm(key);
    }
}

// An array of colours: the first two are used; with fewer, only those given change.
void ReadColorPair(const Json::Value& object, const char* key, std::array<KQColor4B, 2>& out) {
    ReadMember(object, key, IsArray, [&](const Json::Value& colors) {
        for (Json::ArrayIndex i = 0; i < colors.size() && i < out.size(); ++i) {
            // A null element holds its place without changing anything: [null, [1, 2, 3, 4]]
            // replaces just the second colour. A wrong form in either colour is logged under the
            // key of the pair.
            if (!colors[i].isNull()) {
                ToColor4(colors[i], key, out[i]);
            }
        }
    });
}

}  // namespace

KQGameConfig::KQGameConfig()
    : m_aCellColors{{{180, 230, 250, 100}, {200, 255, 180, 100}}},
      m_aCellColorsHero{{{255, 230, 200, 255}, {200, 255, 180, 255}}},
      m_kBackColor{200, 200, 150, 255},
      m_kBackColorHero{255, 255, 255, 255},
      m_fMapViewWidth(300),
      m_fMapViewHeight(300),
      m_fObjectScale(1.15f),
      m_fCellViewScale(1.04f),
      m_fBackFadeInTime(0.2f),
      m_fBackFadeOutTime(0.6f),
      m_fBackFadeAlpha(150),
      m_fMapExitTime(0.5f),
      m_kBonusOffset{37, -35},
      m_strBonusFont("ui/number/item.fnt"),
      m_fBonusLabelScale(1),
      m_fTargetTickScale(1.3f),
      m_fSparklingCountMultiplier(1),
      m_fSparklingBaseEmitRate(0.5f),
      m_bEnableIdleAnim(true),
      m_iDefaultLevelOwner(2),
      m_kEventBoxOffset{-40, -25} {
    // Copies the preset rows, storing the index as the id and setting both shake values to 0. A
    // new object type needs its own row in kElementDefaults: a row left out would hold null
    // pointers, from which a std::string must not be built.
    for (int id = 0; id < ELEMENT_COUNT; ++id) {
        const ElementDefault& preset = kElementDefaults[id];
        m_aElementConfigs[id] = {id, preset.targetTexture, preset.ccbFile, 0, 0, preset.color};
    }
}

bool KQGameConfig::Load(const char* path) {
    static constexpr KQJsonFileReport kReport{
        2, {"Failed to open file ", "\n"}, {"Failed to parse data from file: ", "\n"}};
    EngineFileSource source;
    Json::Value root;
    // Any status but kRead returns before a member is touched, so the settings stay as they were.
    if (KQReadJsonFile(source, path, root, &kReport) != KQJsonFileStatus::kRead) {
        return false;
    }
    // Parse would ignore such a root silently; testing it here lets Load log the matter and answer
    // false.
    if (!root.isObject()) {
        QorLog(2, "JSON Object is not correct");
        return false;
    }
    Parse(root);
    return true;
}

// Writes over the current values and does not go back to the defaults first. After a second Load,
// a key that the new file lacks keeps what the first file gave it.
void KQGameConfig::Parse(const Json::Value& root) {
    if (!root.isObject()) {
        return;
    }
    ReadColorPair(root, "cellColors", m_aCellColors);
    ReadColor4(root, "backColor", m_kBackColor);
    ReadColorPair(root, "cellColorsHero", m_aCellColorsHero);
    ReadColor4(root, "backColorHero", m_kBackColorHero);
    ReadFloat(root, "mapViewWidth", m_fMapViewWidth);
    ReadFloat(root, "mapViewHeight", m_fMapViewHeight);
    ReadFloat(root, "objectScale", m_fObjectScale);
    ReadFloat(root, "cellViewScale", m_fCellViewScale);
    ReadFloat(root, "backFadeInTime", m_fBackFadeInTime);
    ReadFloat(root, "backFadeOutTime", m_fBackFadeOutTime);
    // The fraction is cut off while the value is still a double, and then it is clamped: 150.9
    // becomes 150. No integer type is involved, so a huge number cannot overflow on the way.
    ReadMember(root, "backFadeAlpha", IsNumber, [this](const Json::Value& v) {
        m_fBackFadeAlpha = ToFloat(std::trunc(v.asDouble()));
    });
    ReadFloat(root, "mapExitTime", m_fMapExitTime);
    ReadFloat(root, "bonusLabelScale", m_fBonusLabelScale);
    ReadPoint(root, "bonusOffset", m_kBonusOffset);
    ReadPoint(root, "eventBoxOffset", m_kEventBoxOffset);
    ReadString(root, "bonusFont", m_strBonusFont);
    ReadFloat(root, "targetTickScale", m_fTargetTickScale);
    ReadFloat(root, "sparklingCountMultiplier", m_fSparklingCountMultiplier);
    ReadFloat(root, "sparklingBaseEmitRate", m_fSparklingBaseEmitRate);
    ReadBool(root, "enableIdleAnim", m_bEnableIdleAnim);
    ReadInt(root, "defaultLevelOwner", m_iDefaultLevelOwner);
    ReadMember(root, "elementDef", IsObject,
               [this](const Json::Value& elementDef) { ParseElementDef(elementDef); });
    // Entries are merged by name into the map. Unlike the root keys, a null entry here is logged
    // too, because it is not a string.
    ReadMember(root, "music", IsObject, [this](const Json::Value& music) {
        for (const std::string& name : music.getMemberNames()) {
            if (music[name].isString()) {
                m_mapMusic[name] = music[name].asString();
            } else {
                LogWrongForm(("music " + name).c_str());
            }
        }
    });
}

Json::Value KQGameConfig::toJSON() const {
    throw std::runtime_error("Unimplemented method");
}

const GAME_ELEMENT_CONFIG& KQGameConfig::GetElementConfig(int type) const {
    // Must come before the array access. With ELEMENT_COUNT at 45, types 0 to 44 pass, while -1
    // and 45 end the process.
    if (type < 0 || type >= ELEMENT_COUNT) {
        QOR_CONTEXT().print_current_val(type, "type");
        AbortWithError("object type out of range");
    }
    return m_aElementConfigs[type];
}

// The reference points into this object's table, so it lasts as long as the config does, and a
// later Parse can change the text behind it.
const std::string& KQGameConfig::GetObjectTargetTexture(int type) const {
    return GetElementConfig(type).targetTexture;
}

const std::string& KQGameConfig::GetObjectCcbFile(int type) const {
    return GetElementConfig(type).ccbFile;
}

// Stays 0 unless the file sets "shake_time" for this type, as the presets carry no shake values.
float KQGameConfig::GetObjectShakeTime(int type) const {
    return GetElementConfig(type).shakeTime;
}

int KQGameConfig::GetObjectShakeWave(int type) const {
    return GetElementConfig(type).shakeWave;
}

KQColor3B KQGameConfig::GetObjectColor(int type) const {
    return GetElementConfig(type).color;
}

// Returns a copy, since the "" for an unknown name is a temporary with no stored string to refer
// to.
std::string KQGameConfig::GetMusic(const std::string& name) const {
    const auto file = m_mapMusic.find(name);
    return file == m_mapMusic.end() ? "" : file->second;
}

// Changes single fields of the table: {"5": {"shake_time": 0.5}} leaves the texture, animation
// file and colour of type 5 as they were. Two names that read as the same id, such as "3" and
// "3abc", both apply to entry 3, the later one winning where they share a field.
void KQGameConfig::ParseElementDef(const Json::Value& elementDef) {
    for (const std::string& name : elementDef.getMemberNames()) {
        // The id is the name read as atoi reads it ("3abc" is 3); strtol keeps names beyond
        // the int range out of range instead of wrapping them.
        const long id = std::strtol(name.c_str(), nullptr, 10);
        // Tested on the long, before it is used as an index. A name without leading digits reads
        // as 0 and so addresses entry 0.
        QOR_REQUIRE(id >= 0 && id < ELEMENT_COUNT, "elementDef id out of range");
        const Json::Value& entry = elementDef[name];
        // The readers below look members up by key, which JsonCpp allows on an object but not on a
        // number or a text.
        QOR_REQUIRE(entry.isObject(), "elementDef item error");
        GAME_ELEMENT_CONFIG& config = m_aElementConfigs[id];
        ReadString(entry, "target_texture", config.targetTexture);
        ReadString(entry, "ccb_file", config.ccbFile);
        ReadFloat(entry, "shake_time", config.shakeTime);
        ReadInt(entry, "shake_wave", config.shakeWave);
        ReadColor3(entry, "color", config.color);
    }
}
