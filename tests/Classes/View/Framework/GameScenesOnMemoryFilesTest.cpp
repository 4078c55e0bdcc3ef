// The splash and loading scenes over scene files the test writes, with no runtime proper: a
// splash without its picture, a login scene that cannot be built, a scene without pictures.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameLoadingScene.h"
#include "Classes/View/Scenes/GameSplash.h"
#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "engine/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace {

const std::string kSplash = R"({
  "format": "scene/1", "timelines": [], "root": {"class": "Node", "kind": "node"}})";
const std::string kClouds = R"({
  "format": "scene/1",
  "timelines": [{"name": "cloud_close", "duration": 0.5},
                {"name": "waiting_cloud_open", "duration": 0.5},
                {"name": "cloud_open", "duration": 0.5}],
  "root": {"class": "KQGameLoadingLayer", "kind": "layer"}})";
// A file of the cloud layer's name whose root is some other dialog: no scene with clouds
// can be built over it.
const std::string kNoClouds = R"({
  "format": "scene/1", "timelines": [], "root": {"class": "KQCCBDialog", "kind": "layer"}})";

class GameScenesOnMemoryFilesTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        KQCCBDialog::Initialize();
    }
    void TearDown() override {
        KQCCBDialog::Finalize();
        DirectorFixture::TearDown();
    }
    static void files(const std::map<std::string, std::string>& files) {
        engine::FileUtils::shared().mountMemory(files);
    }
    std::string runningClass() const {
        engine::Scene* scene = engine::Director::shared().runningScene();
        return scene ? scene->children().front()->className() : "-";
    }

    testing_support::FakeGameRuntimeScope m_kRuntime;
};

TEST_F(GameScenesOnMemoryFilesTest, ASplashWithoutItsPictureIsNoScene) {
    files({});
    testing_support::LogCapture log;
    EXPECT_EQ(GameSplash::scene(), nullptr);
    EXPECT_TRUE(log.contains("Splash.ccbi load failed", 2));
    EXPECT_TRUE(log.contains("failed to initialize the ui of the game splash scene", 2));
    EXPECT_TRUE(log.contains("GameSplash::scene: can not create the game splash", 2));
}

TEST_F(GameScenesOnMemoryFilesTest, ALoginSceneThatCannotBeBuiltOnTheThirdFrameIsFatal) {
    files({{GameSplash::kFileName, kSplash}, {KQGameLoadingLayer::kFileName, kNoClouds}});
    director().runFirstScene(GameSplash::scene());
    frames(3);
    EXPECT_FATAL(frames(1), "can not create the game login scene.");
}

TEST_F(GameScenesOnMemoryFilesTest, ASceneWithoutPicturesSwitchesOnTheFirstFrame) {
    files({{KQGameLoadingLayer::kFileName, kClouds}});
    director().runFirstScene(GameLoadingScene::scene(LOADING_PICKED_SCENE, 5));
    frames(1);
    EXPECT_EQ(runningClass(), "GameLoadingScene");
    // The switch comes on the scene's first frame; with no runtime proper there is no game
    // scene to switch to, which the view manager logs.
    testing_support::LogCapture log;
    frames(1);
    EXPECT_TRUE(log.contains("GameScene::init: no game runtime", 2));
    EXPECT_TRUE(log.contains("can not create the game scene.", 2));
    EXPECT_EQ(KQViewManagerImpl::GetInstance()->GetViewState(), KQViewManagerImpl::VIEW_WORLD_MAP);
}

}  // namespace
