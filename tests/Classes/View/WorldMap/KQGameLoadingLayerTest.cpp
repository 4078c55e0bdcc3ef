// The cloud layer when its loading scene cannot be built: the clouds open again and the view
// state from before the switch returns, so that the scene below takes touches again.

#include "Classes/View/WorldMap/KQGameLoadingLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameLoadingBaseScene.h"
#include "engine/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace {

// The cloud layer with its three timelines of 0.5 s.
const std::string kClouds = R"({
  "format": "scene/1",
  "timelines": [{"name": "cloud_close", "duration": 0.5},
                {"name": "waiting_cloud_open", "duration": 0.5},
                {"name": "cloud_open", "duration": 0.5}],
  "root": {"class": "KQGameLoadingLayer", "kind": "layer"}})";
// A file of the cloud layer's name whose root is some other dialog.
const std::string kNoClouds = R"({
  "format": "scene/1", "timelines": [],
  "root": {"class": "KQCCBDialog", "kind": "layer"}})";

// Stages a failed switch to the loading scene on a minimal base scene whose waiting layer does
// nothing. The switch closes the clouds at once, while the loading scene is built only as frames
// run, which lets the test exchange the cloud file in between. The outcome is read from the cloud
// layer, the running scene and the view manager's state.
class CloudScene : public GameLoadingBaseScene {
public:
    static CloudScene* create() {
        auto* layer = new CloudScene();
        // A layer whose set-up fails is released here, so the caller gets either a finished layer
        // or null.
        return layer->doAfterCreate() ? layer : (layer->release(), nullptr);
    }
    bool isWaitingLayerShowing() override { return false; }
    void showWaitingLayer() override {}
    void hideWaitingLayer() override {}
    void updateWaitingLayer(float) override {}
};

class KQGameLoadingLayerTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        KQCCBDialog::Initialize();
        // The file is mounted before the scene exists, so the first load of the cloud layer finds
        // the proper root class.
        engine::FileUtils::shared().mountMemory({{KQGameLoadingLayer::kFileName, kClouds}});
        engine::Scene* scene = engine::Scene::create();
        m_pScene = CloudScene::create();
        scene->addChild(m_pScene);
        director().runFirstScene(scene);
        frames(1);
    }
    void TearDown() override {
        // Undone in reverse order: the dialogs are finalized while the director they were
        // initialized on is still up.
        KQCCBDialog::Finalize();
        DirectorFixture::TearDown();
    }

    // As a fixture member the runtime exists before SetUp runs and outlives TearDown.
    testing_support::FakeGameRuntimeScope m_kRuntime;
    CloudScene* m_pScene = nullptr;
};

TEST_F(KQGameLoadingLayerTest, AFailedLoadingSceneOpensTheCloudsAndRestoresTheViewState) {
    KQViewManagerImpl& view = *KQViewManagerImpl::GetInstance();
    view.SwitchLoadingScene(LOADING_PICKED_SCENE, 2);
    KQGameLoadingLayer* clouds = m_pScene->getCloudLayer();
    EXPECT_EQ(view.GetViewState(), KQViewManagerImpl::VIEW_LOADING);
    EXPECT_TRUE(clouds->isVisible());
    EXPECT_TRUE(clouds->isTouchEnabled());

    // Mounting under the same name replaces the file for later loads only; the cloud layer already
    // held in clouds stays as it is and can still open.
    engine::FileUtils::shared().mountMemory({{KQGameLoadingLayer::kFileName, kNoClouds}});
    testing_support::LogCapture log;
    frames(30);
    EXPECT_TRUE(log.contains("can not create the game loading scene.", 2));
    // The first scene must still be running with its layer in place, not an empty or half-built
    // successor.
    EXPECT_EQ(director().runningScene()->children().front(), m_pScene);
    EXPECT_FALSE(clouds->isVisible());
    EXPECT_FALSE(clouds->isTouchEnabled());
    EXPECT_EQ(view.GetViewState(), KQViewManagerImpl::VIEW_LOGIN);
}

}  // namespace
