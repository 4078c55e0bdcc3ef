/*
 * Prepares a stage on which tests can run the goal display, KQTargetLayer, from the game's own
 * TargetLayer.ccbi. SetUp adds sounds, assets and node loaders to what DialogStage provides. Data
 * from NormalLevel or BossLevel becomes the runtime's level through currentLevel, and loadDisplay
 * loads the display, with edits if wanted. setCollected and addDamage change the level's targets,
 * while playedSounds and running report the sounds and animation that result.
 */
#include "GoalDisplayStage.h"

#include <json/json.h>

#include <fstream>
#include <sstream>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/scenes/ParticleKindLoader.h"

namespace view_testing {

namespace {

// One list serves the sound table, the sound files and the filter in playedSounds, so a name added
// here reaches all three.
constexpr const char* kGoalSounds[] = {"achieve_target", "fly_target",    "hit_boss",
                                       "achieve_star1",  "achieve_star2", "achieve_star3"};

// The display's file, its parts and what they show.
constexpr const char* kDisplayAssets[] = {
    "ccbanim/BossBody.ccbi",
    "ccbanim/BossStar.ccbi",
    "ccbanim/BossState.ccbi",
    "ccbanim/GuideGirl.ccbi",
    "ccbanim/Hero.ccbi",
    "ccbanim/ProgressStar1.ccbi",
    "ccbanim/ProgressStar2.ccbi",
    "ccbanim/ProgressStar3.ccbi",
    "gfx/boss_ef.ccbi",
    "gfx/boss_ef.plist",
    "gfx/particle.png",
    "starpercentspark.plist",
    "starspark.plist",
    "tick.plist",
    "ui/fruit_big.png",
    "ui/number/greencount.fnt",
    "ui/number/redcount.fnt",
    "ui/number/item.fnt",
    "ui/number/item.png",
    "ui/setup.png",
    "hema_t.png",
    "icon.png",
    "star.png",
    "xianjing.png",
    "yellow_back.png",
    "SettingLayer.ccbi",
    "noise.jpg",
};

// A file that cannot be opened gives an empty string, with no error raised.
std::string ReadGameAsset(const std::string& name) {
    std::ifstream file(std::string(KQ_DEMO_ASSET_ROOT) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Every entry of the graph, depth first.
void VisitEntries(Json::Value& entry, const std::function<void(Json::Value&)>& visit) {
    // The entry is visited before its children are looked up, so children changed by the visit are
    // walked in their new state.
    visit(entry);
    if (entry.isMember("children")) {
        for (Json::Value& child : entry["children"]) {
            VisitEntries(child, visit);
        }
    }
}

KQLevelData PlainLevel() {
    KQLevelData data;
    constexpr int32_t n = 4;
    std::vector<KQCellData5> cells(static_cast<size_t>(n * n));
    for (int32_t i = 0; i < n * n; ++i) {
        cells[static_cast<size_t>(i)].m_iCellType = 1;
        // Marks indexes 0 to 3 of the 16 cells as generating.
        cells[static_cast<size_t>(i)].m_bIsGenCell = i < n;
    }
    data.m_CellMapData.SetCellData(n, cells);
    data.m_ObjectMapData.SetInitialObjects(n, std::vector<KQObjectData2>(n * n));
    for (KQOBJECT_TYPE type = 1; type <= 4; ++type) {
        data.m_ObjGenProb.SetProbOfType(type, false, 10);
    }
    data.m_iInitMoveCount = 20;
    return data;
}

}  // namespace

KQLevelData NormalLevel(const std::vector<std::pair<int, int>>& goals, std::vector<int> stars) {
    KQLevelData data = PlainLevel();
    for (const auto& [type, count] : goals) {
        data.SyncTargetToLevelData(type, count, false);
    }
    // At most three star values are taken: {100, 200} fills the first two and leaves the third at
    // its default, and a fourth value would be ignored.
    for (size_t i = 0; i < 3 && i < stars.size(); ++i) {
        data.m_aStars[i] = stars[i];
    }
    return data;
}

KQLevelData BossLevel(int hitPoints, const std::vector<int>& weapons) {
    KQLevelData data = PlainLevel();
    data.m_iGameType = KQLEVEL_TYPE_BOSS;
    data.m_iBossHP = hitPoints;
    data.m_LevelTargets.m_pBossTarget->m_setWeapons = {weapons.begin(), weapons.end()};
    return data;
}

void GoalDisplayStage::SetUp() {
    Json::Value sounds;
    for (const char* name : {"button", "window", "star"}) {
        Json::Value row;
        row["name"] = name;
        row["file"] = std::string(name) + ".mp3";
        sounds["objects"].append(row);
    }
    for (const char* name : kGoalSounds) {
        Json::Value row;
        row["name"] = name;
        row["file"] = std::string(name) + ".mp3";
        sounds["objects"].append(row);
    }
    // The table is in place before DialogStage::SetUp runs. The assignment replaces the whole
    // entry, so button, window and star have to be listed beside the goal sounds.
    m_mPackageEntries["tables/sound.json"] = Json::FastWriter().write(sounds);
    DialogStage::SetUp();
    // This state outlives a single test, so it is reset here and again in TearDown.
    KQVersionConfig::ResetForTests();
    KQTargetLayer::TargetGroupBase::ResetSharedStyle();
    // The goal sounds' files, then the audio manager again to preload them.
    for (const char* name : kGoalSounds) {
        asset(std::string("origin/sound/") + name + ".mp3", name);
    }
    KQAudioManager::Finalize();
    KQAudioManager::Initialize(std::make_shared<KQGameConfig>());
    KQAudioManager::Update(0);
    for (const char* name : kDisplayAssets) {
        copyGameAsset(name);
    }
    engine::LoaderRegistry& loaders = engine::LoaderRegistry::shared();
    RegisterNodeClassLoaders(loaders);
    loaders.add("ParticleSystem", engine::ParticleKindLoader::loader());
    m_kRow.m_ID = 10;
    m_kRow.m_iShowId = 10;
    // Comes last so that sounds recorded during set-up are dropped and playedSounds reports only
    // what the test caused.
    m_pSound->clearRecords();
}

void GoalDisplayStage::TearDown() {
    KQParticleMan::Clear();
    m_pRuntime->runtime->currentLevel.reset();
    KQVersionConfig::ResetForTests();
    KQTargetLayer::TargetGroupBase::ResetSharedStyle();
    DialogStage::TearDown();
}

KQTargetLayer* GoalDisplayStage::loadDisplay(
    const std::vector<std::pair<std::string, Edit>>& edits) {
    std::string text = ReadGameAsset("TargetLayer.ccbi");
    if (!edits.empty()) {
        // Skips the first line to reach the JSON. Without a newline, find returns npos and npos +
        // 1 wraps to 0, which keeps the whole text. The rewritten file has no such first line,
        // whereas a load without edits passes the text on unchanged.
        const std::string body = text.substr(text.find('\n') + 1);
        Json::Value file;
        std::istringstream(body) >> file;
        VisitEntries(file["root"], [&edits](Json::Value& entry) {
            // JsonCpp's get returns a copy, so an edit that renames the member does not stop later
            // pairs from matching the old name.
            const Json::Value& bound = entry.get("member", Json::Value());
            for (const auto& [member, edit] : edits) {
                if (bound.isObject() && bound.get("name", "").asString() == member) {
                    edit(entry);
                }
            }
        });
        text = Json::StyledWriter().write(file);
    }
    sceneFile("TargetLayer.ccbi", text);
    return dynamic_cast<KQTargetLayer*>(load("TargetLayer.ccbi"));
}

std::shared_ptr<KQLevelRuntime> GoalDisplayStage::currentLevel(const KQLevelData& data) {
    std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create();
    // The row needs its level type before Initialize receives it. If Initialize fails, the test is
    // marked as failed, null is returned and the runtime keeps the level it had.
    m_kRow.m_iLevelType = data.m_iGameType;
    if (!level->Initialize(nullptr, data, KQUserData::Create(), &m_kRow)) {
        ADD_FAILURE() << "the level cannot be played";
        return nullptr;
    }
    m_pRuntime->runtime->currentLevel = level;
    return level;
}

// Sets the count through the target's Parse, using a record that holds m_iCurCount alone. A goal
// index out of range throws from at, and so does a negative one, which the cast turns into a huge
// number.
void GoalDisplayStage::setCollected(const KQLevelRuntime& level, int goal, int collected) {
    Json::Value count;
    count["m_iCurCount"] = collected;
    level.GetTargets().at(static_cast<size_t>(goal))->Parse(count);
}

// Each boss target takes the full damage; a level without one is left as it was.
void GoalDisplayStage::addDamage(const KQLevelRuntime& level, int damage) {
    for (const auto& target : level.GetTargets()) {
        if (const auto boss = target->GetAsKillBossTarget()) {
            boss->AddDamage(damage);
        }
    }
}

// Names follow the order of playedEffects, repeats included; sounds outside kGoalSounds, such as
// button, are left out.
std::vector<std::string> GoalDisplayStage::playedSounds() const {
    std::vector<std::string> names;
    for (const std::string& file : playedEffects()) {
        for (const char* name : kGoalSounds) {
            if (file == soundFile(name)) {
                names.emplace_back(name);
            }
        }
    }
    return names;
}

// A null name becomes an empty string, so callers can compare without a null check.
std::string GoalDisplayStage::running(engine::Node* node) {
    const char* name = GetRunningCCBAnimation(node);
    return name ? name : "";
}

}  // namespace view_testing
