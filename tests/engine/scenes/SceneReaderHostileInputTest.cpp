// The reader over damaged scene files: cut, with values of other kinds in every place, with
// bytes flipped, and JSON that is hostile on its own. Every read either gives a graph without
// an error line or null with exactly one, and whatever it made goes with its holders; the
// graphs it gives play their timelines to the end.

#include <gtest/gtest.h>
#include <json/json.h>

#include <random>
#include <sstream>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/EngineLog.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineManager.h"
#include "support/Data/HostileJson.h"
#include "support/Data/JsonMutations.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"
#include "support/Engine/SceneFakes.h"

namespace {

class SceneReaderHostileInputTest : public testing_support::FreshEngineFixture {
protected:
    void SetUp() override {
        FreshEngineFixture::SetUp();
        testing_support::RegisterFakeSceneClasses(m_journal);
        m_sample = testing_support::SceneFile("Sample.ccbi");
        asset("Strip.ccbi", testing_support::SceneFile("Strip.ccbi"));
        engine::Director::shared().runFirstScene(engine::Scene::create());
        engine::Director::shared().mainLoop(kFrame);
        m_baseline = engine::liveObjectCount();
    }

    // Reads the bytes, checks the log and plays every timeline of the graph to its end.
    void readAndPlay(const std::string& bytes, const std::string& what) {
        m_log.clear();
        readAndPlayOnce(bytes, what);
        engine::Director::shared().mainLoop(kFrame);
        ASSERT_EQ(engine::liveObjectCount(), m_baseline) << what;
    }
    void readAndPlayOnce(const std::string& bytes, const std::string& what) {
        engine::SceneReader reader;
        engine::Node* root = reader.readBytes(bytes, nullptr, {320, 480}, "Hostile.ccbi");
        int errors = 0;
        for (const testing_support::LogLine& line : m_log.lines()) {
            errors += line.level == engine::kLogError ? 1 : 0;
        }
        ASSERT_EQ(errors, root ? 0 : 1) << what;
        if (root) {
            ++m_graphs;
            engine::Director::shared().runningScene()->addChild(root);
            engine::TimelineManager* timelines = reader.timelineManager();
            for (const std::string& name : timelines->names()) {
                timelines->run(name);
                engine::Director::shared().mainLoop(1e6f);
                ASSERT_EQ(timelines->runningName(), "") << what;
            }
            root->removeFromParent();
        }
    }

    static constexpr float kFrame = 1.0f / 60;
    testing_support::EngineLogCapture m_log;
    std::shared_ptr<testing_support::CallJournal> m_journal = testing_support::NewCallJournal();
    std::string m_sample;
    std::size_t m_baseline = 0;
    int m_graphs = 0;
};

TEST_F(SceneReaderHostileInputTest, CutSamplesAreRefused) {
    readAndPlay(m_sample, "the whole sample");
    for (std::size_t length = 0; length + 1 < m_sample.size(); ++length) {
        readAndPlay(m_sample.substr(0, length), "cut at " + std::to_string(length));
    }
}

TEST_F(SceneReaderHostileInputTest, ValuesOfOtherKindsInEveryPlace) {
    Json::Value sample;
    std::istringstream stream(m_sample);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), stream, &sample, nullptr));
    testing_support::ForEachMutation(sample, [this](const Json::Value& mutated,
                                                    const std::string& at) {
        readAndPlay(Json::writeString(Json::StreamWriterBuilder(), mutated), "mutated at " + at);
    });
    // Some mutations (an unknown property, another tag) still read.
    EXPECT_GT(m_graphs, 0);
}

TEST_F(SceneReaderHostileInputTest, FlippedBytesAndHostileJson) {
    std::mt19937 random(20261227);
    for (int i = 0; i < 400; ++i) {
        std::string bytes = m_sample;
        for (int flips = 0; flips < 1 + i % 4; ++flips) {
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        readAndPlay(bytes, "flip round " + std::to_string(i));
    }
    for (const testing_support::HostileJson& text : testing_support::RefusedJsonTexts()) {
        readAndPlay(text.bytes, text.name);
    }
}

}  // namespace
