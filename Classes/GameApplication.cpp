/*
 * Starts, pauses, resumes and ends the game on top of the engine's director. NativeInit sets up
 * the surface and the one application object, or only recovers the graphics context when a surface
 * already exists. didFinishLaunching then connects view manager, runtime, network and dialogs in a
 * fixed order and shows the splash scene. The background and foreground methods pass the change on
 * to frames, music and runtime, and ShutDown destroys the application.
 */
#include "GameApplication.h"

#include <memory>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Game/KQGameRuntimeParts.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkWelcomeBack.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/View/Dialogs/KQWelcomeBackLayer.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Framework/KQViewOfferScreens.h"
#include "Classes/View/Scenes/GameSplash.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "engine/FileUtils.h"
#include "engine/Notifier.h"
#include "engine/app/Director.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

std::unique_ptr<GameApplication>& TheApplication() {
    // The holder is allocated and never deleted, so static destruction at process exit does not
    // destroy the application; that happens in ShutDown.
    static auto* const application = new std::unique_ptr<GameApplication>();
    return *application;
}

}  // namespace

GameApplication::GameApplication() {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setArchive(kArchive);
    files.setSearchPaths({"respub", "data-origin", "origin"});
}

GameApplication::~GameApplication() {
    // These shared services end with the application, so ShutDown is enough to finalize them.
    KQCCBDialog::Finalize();
    KQAudioManager::Finalize();
    KQGameNetwork::Finalize();
    KQRecordPnInformationManager::destroyInstance();
}

void GameApplication::NativeInit(int width, int height) {
    engine::Director& director = engine::Director::shared();
    // A surface means the game was already set up in this process. The existing application goes
    // on, and width and height are ignored on this path.
    if (director.surface()) {
        // The context is recovered before the notice goes out, so that listeners do not run with
        // the lost one.
        director.recoverGLContext();
        engine::Notifier::shared().post(kComeToForeground);
        return;
    }
    auto surface = std::make_unique<engine::Surface>();
    surface->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // didFinishLaunching uses the director's surface without a null check, so it must be set
    // before the application runs.
    director.setSurface(std::move(surface));
    // Stored before run, so TheApplication already holds the object while launching.
    TheApplication() = std::make_unique<GameApplication>();
    TheApplication()->run();
}

void GameApplication::ShutDown() {
    // Runs the destructor; without an application this does nothing.
    TheApplication().reset();
}

engine::Size GameApplication::FitDesignSize(float screenWidth, float screenHeight) {
    const float aspect = screenWidth / screenHeight;
    // The result has the screen's aspect and is never smaller than the design on either side. If
    // the design were 640 by 960, a square screen would give 960 by 960, and a 500 by 1000 screen,
    // aspect 0.5, would give 640 by 1280. Both screen sides must be above 0.
    if (aspect > kDesignWidth / kDesignHeight) {
        return {aspect * kDesignHeight, kDesignHeight};
    }
    return {kDesignWidth, kDesignWidth / aspect};
}

bool GameApplication::didFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    engine::Surface* surface = director.surface();
    const engine::Size screen = director.windowSize();
    const engine::Size design = FitDesignSize(screen.width, screen.height);
    surface->setDesignResolution(design.width, design.height, engine::Surface::Fit::ShowAll);

    // The view manager exists before the runtime, which takes it from its parts.
    KQGameRuntimeImpl::SetParts(
        std::make_shared<KQGameRuntimeParts>(std::make_shared<KQViewOfferScreens>()));
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    // The stored settings are applied before the view manager is initialized and before the first
    // scene runs.
    runtime->GetSetting()->Apply();

    KQGameNetwork::SendRecord();
    QorLog("GameApplication: the launch record is sent");
    director.setFrameInterval(kFrameInterval);
    QorLog("GameApplication: the frame interval is set");
    view->Initialize();
    QorLog("GameApplication: the view manager is initialized");
    // Both handlers are installed before the first scene runs, so either dialog can be shown from
    // then on.
    KQPlatformUtil::SetExitConfirmation(&KQConfirmLayer::ShowQuitGame);
    KQDeepLinkWelcomeBack::SetDialogPresenter(&KQWelcomeBackLayer::Show);
    QorLog("GameApplication: the quit question and the welcome back dialog are installed");

    engine::Scene* splash = GameSplash::scene();
    // Checked here because the director is handed the scene on the next step.
    QOR_REQUIRE(splash != nullptr, "failed to create the game splash scene.");
    QorLog("GameApplication: the splash scene is created");
    director.runFirstScene(splash);
    QorLog("GameApplication: the splash scene runs");
    KQGameNetwork::StartVersionCheck();
    QorLog("GameApplication: the version check is started");
    // The runtime hears of the launch last, when the splash scene has been started and the view
    // manager is ready.
    runtime->DidFinishLaunching();
    QorLog("GameApplication: the runtime finished launching");
    return true;
}

void GameApplication::didEnterBackground() {
    // Frames stop first, then the music, and the runtime is told last; willEnterForeground follows
    // the same order.
    engine::Director::shared().stopFrames();
    KQAudioManager::PauseMusic();
    // The runtime may be null here, in which case only frames and music are paused.
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance()) {
        runtime->DidEnterBackground();
    }
}

void GameApplication::willEnterForeground() {
    // Frames and music are running again before the runtime handles the return.
    engine::Director::shared().startFrames();
    KQAudioManager::ResumeMusic();
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance()) {
        runtime->WillEnterForeground();
    }
}
