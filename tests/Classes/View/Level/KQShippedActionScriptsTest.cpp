// Every action script the demo assets ship loads and lasts the time written beside it.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Level/KQAnimActionData.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQAnimActionRuntime.h"
#include "engine/FileUtils.h"
#include "engine/Rc.h"
#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"
#include "support/Engine/StageFixture.h"

namespace {

// The (script, seconds) rows of the table beside the scripts.
std::vector<std::pair<std::string, float>> WrittenDurations() {
    std::ifstream table(std::string(KQ_DEMO_ASSET_ROOT) + "/actions/DURATIONS.md");
    const std::regex row(R"(^\| ([a-z_0-9]+) \| ([0-9.]+) \|$)");
    std::vector<std::pair<std::string, float>> rows;
    std::string line;
    std::smatch match;
    while (std::getline(table, line)) {
        if (std::regex_match(line, match, row)) {
            rows.emplace_back(match[1], std::stof(match[2]));
        }
    }
    return rows;
}

class KQShippedActionScriptsTest : public testing_support::StageFixture {};

TEST_F(KQShippedActionScriptsTest, EveryScriptLoadsAndLastsItsWrittenTime) {
    ASSERT_TRUE(engine::FileUtils::shared().setAssetRoot(KQ_DEMO_ASSET_ROOT));
    KQAnimActionRuntime& runtime = KQAnimActionRuntime::GetInstance();
    runtime.ResetForTests();
    runtime.SetBoardVariables();
    // The object's animated node and the timeline it plays on a belt: none.
    const engine::Rc<engine::Node> animated(engine::Node::create());
    const auto rows = WrittenDurations();
    EXPECT_EQ(rows.size(), 38u);
    for (const auto& [name, seconds] : rows) {
        SCOPED_TRACE(name);
        KQAnimActionHelper helper;
        helper.GetData()->SetCallback("hit_target", [](const auto&) {});
        helper.GetData()->SetCallback("move_change", [](const auto&) {});
        helper.GetData()->SetNode("ccbnode", animated.get());
        helper.GetData()->SetStringVar("enter0", "");
        helper.AddAction(name);
        EXPECT_NEAR(helper.GetDuration(), seconds, 1e-5f);
    }
    runtime.ResetForTests();
}

}  // namespace
