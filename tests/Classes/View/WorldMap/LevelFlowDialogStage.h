#pragma once
// The level flow's dialogs on the game runtime proper over the demo asset tree: a logged-in
// guest on the login scene, the stack emptied, the tracking ids heard on the event bus, and a
// way to give a level of the table another level file (JSON) for a test.
//
//   KQStartLevelLayer* dialog = loadAs<KQStartLevelLayer>("StartLevelLayer.ccbi");

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "Classes/View/Scenes/GameBaseScene.h"
#include "FlowStage.h"
#include "libQorSDK/core/internal/QorEventListener.h"
#include "support/Data/MemorySource.h"

struct LEVEL_TABLE_ENTRY;

namespace view_testing {

// The ids and level ids of the level tracking events, as "10008 1".
class TrackingJournal : public QorEventListener {
public:
    explicit TrackingJournal(std::vector<int> ids);
    std::vector<std::string> heard;
};

class LevelFlowDialogStage : public FlowStage {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class Dialog>
    Dialog* loadAs(const std::string& file) {
        return dynamic_cast<Dialog*>(runningLayer()->loadFromFile(file));
    }
    void clearStack();
    const KQCCBDialog* top() const { return runningLayer()->getTopDialog(); }
    // The row of the level in the table, changed by the test and restored at the end.
    LEVEL_TABLE_ENTRY& entryOf(int32_t levelId);
    // The level's file as JSON, for a test to change and give back with replaceLevelFile.
    Json::Value levelFileOf(int32_t levelId);
    void replaceLevelFile(int32_t levelId, const Json::Value& level);

    TrackingJournal tracking{{10008, 10009, 10010, 10016, 10017, 10018}};

private:
    struct SavedEntry {
        LEVEL_TABLE_ENTRY* entry;
        std::string file;
        QorIMemFileSource* source;
        int32_t type;
    };
    std::vector<SavedEntry> m_vSaved;
    testing_support::MemorySource m_kLevels;
};

}  // namespace view_testing
