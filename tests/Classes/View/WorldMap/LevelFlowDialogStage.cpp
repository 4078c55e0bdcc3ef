/*
 * Starts a test on the login scene with an initialised user and an empty dialog stack, and lets it
 * change rows of the level table. Changes go through entryOf, which notes a row's values before
 * handing it out; TearDown writes the noted values back. Replacement files live in the stage's own
 * memory source, which the changed row points to.
 */
#include "LevelFlowDialogStage.h"

#include "Classes/MatchKernel/Data/KQLevelIdTrackingEvent.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/View/Scenes/GameLoginScene.h"

namespace view_testing {

// An event that carries a level is noted as "10008 1", another one as its id alone, in the order
// they arrive.
TrackingJournal::TrackingJournal(std::vector<int> ids) {
    for (int id : ids) {
        ListenOnEvent(id, [this](const QorEvent& event) {
            const auto* level = dynamic_cast<const KQLevelIdTrackingEvent*>(&event);
            heard.push_back(std::to_string(event.GetEventId()) +
                            (level ? " " + std::to_string(level->GetLevelId()) : ""));
        });
    }
}

void LevelFlowDialogStage::SetUp() {
    FlowStage::SetUp();
    m_pRuntime->InitWhenUserLogin("");
    ASSERT_TRUE(m_pRuntime->IsUserInited());
    // The scene comes after the login, and the stack is emptied last, so dialogs the scene may
    // have stacked are gone too.
    run(GameLoginScene::scene());
    clearStack();
}

void LevelFlowDialogStage::TearDown() {
    for (const SavedEntry& saved : m_vSaved) {
        saved.entry->m_aLevelFiles[0] = saved.file;
        saved.entry->m_pFileSource = saved.source;
        saved.entry->m_iLevelType = saved.type;
    }
    m_pRuntime->SetWorldMapLayer(nullptr);
}

void LevelFlowDialogStage::clearStack() {
    while (runningLayer()->popDialog()) {
    }
}

// The level must exist in the table. Only the first level file, the source and the type are noted,
// so a change to another field outlives the test.
LEVEL_TABLE_ENTRY& LevelFlowDialogStage::entryOf(int32_t levelId) {
    auto& entry =
        const_cast<LEVEL_TABLE_ENTRY&>(*m_pRuntime->GetLevelLogic()->GetLevelEntry(levelId));
    m_vSaved.push_back({&entry, entry.m_aLevelFiles[0], entry.m_pFileSource, entry.m_iLevelType});
    return entry;
}

Json::Value LevelFlowDialogStage::levelFileOf(int32_t levelId) {
    return m_pRuntime->GetLevelLogic()->GetLevelEntry(levelId)->LoadLevelData()->toJSON();
}

// Level 1 becomes "levels/test_1.json"; name and source are set together, since the name is found
// only in that source.
void LevelFlowDialogStage::replaceLevelFile(int32_t levelId, const Json::Value& level) {
    const std::string name = "levels/test_" + std::to_string(levelId) + ".json";
    m_kLevels.add(name, Json::writeString(Json::StreamWriterBuilder(), level));
    LEVEL_TABLE_ENTRY& entry = entryOf(levelId);
    entry.m_aLevelFiles[0] = name;
    entry.m_pFileSource = &m_kLevels;
}

}  // namespace view_testing
