#pragma once
// The loading scene: behind the clouds it performs a social login (type 1), waits for the
// player data, requests the pictures of the target world scene from the texture cache, one
// per frame (first those of scene 0, shared by every scene, then the scene's own), and
// switches to the game scene once every requested picture has loaded. It also serves moves
// between world scenes (types 3 to 5). No waiting layer: those operations only log.
//
//   engine::Director::shared().replaceScene(GameLoadingScene::scene(LOADING_GUEST_LOGIN, 0));

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Scenes/GameLoadingBaseScene.h"

namespace engine {
class Scene;
}

// The result of a social login.
class SnsLogInData {
public:
    SnsLogInData(KQ_SOCIAL_LOGIN_RESULT result, std::string message)
        : m_eResult(result), m_strMessage(std::move(message)) {}
    KQ_SOCIAL_LOGIN_RESULT getResult() const { return m_eResult; }
    const std::string& getMessage() const { return m_strMessage; }

private:
    KQ_SOCIAL_LOGIN_RESULT m_eResult;
    std::string m_strMessage;
};

class GameLoadingScene : public GameLoadingBaseScene {
public:
    // An engine scene holding a new loading scene; null (logged) on failure.
    static engine::Scene* scene(LoadingSceneType type, int32_t sceneId);
    static GameLoadingScene* create(LoadingSceneType type, int32_t sceneId);
    ~GameLoadingScene() override;
    std::string className() const override { return "GameLoadingScene"; }

    bool init() override;
    // The clouds wait open; a social login starts.
    void onEnterFinished() override;
    // The step of the loading type, then the runtime's update.
    void update(float dt) override;

    // The size of both picture sets.
    int getNumberOfPictures() const;
    // Requests the next picture, or moves to the second set (requesting nothing then).
    void loadResourcesWhenUpdate();
    int getLoadedCount() const { return *m_pLoadedCount; }
    int32_t getSceneId() const { return m_iSceneId; }

    bool isWaitingLayerShowing() override;
    void showWaitingLayer() override;
    void hideWaitingLayer() override;
    void updateWaitingLayer(float seconds) override;

private:
    GameLoadingScene(LoadingSceneType type, int32_t sceneId);

    void fetchPictures();
    bool allLoaded() const;
    // The target scene: the world scene of the player's current level.
    void chooseSceneOfCurrentLevel();
    void socialLoginStep();
    void guestStep();
    void switchStep();

    bool m_bPicturesKnown = false;
    std::vector<std::string> m_vFirstSet;
    std::vector<std::string> m_vSecondSet;
    std::size_t m_iCursor = 0;
    // Shared with the load callbacks, which may end after the scene.
    std::shared_ptr<int> m_pLoadedCount = std::make_shared<int>(0);
    LoadingSceneType m_eLoadingType;
    bool m_bLoginResultArrived = false;
    std::shared_ptr<SnsLogInData> m_pLoginResult;
    int32_t m_iSceneId;
    bool m_bSecondSet = false;
};
