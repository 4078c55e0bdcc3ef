// The application: the design size, the start-up order through the native init, a missing
// splash scene, a restored GL context, and the way to the background and back.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GameApplication.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/FileUtils.h"
#include "engine/Notifier.h"
#include "engine/Object.h"
#include "engine/RecordingSoundEngine.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::LogCapture;

// One side keeps its base of 320 x 480 and the other grows to match the screen. 1080 x 1920 is
// narrower than 2:3, so the width stays 320 and the height becomes 320 * 1920 / 1080 = 568.889.
// 1536 x 2048 is wider, so the height stays 480 and the width becomes 480 * 0.75 = 360. A
// landscape screen follows the same rule: 480 * 1.5 = 720.
TEST(GameApplicationDesignSizeTest, WidensOrHeightensTheDesignSizeToTheScreensAspect) {
    struct Case {
        float width, height, designWidth, designHeight;
    };
    for (const Case& test : {Case{1080, 1920, 320, 568.889f}, Case{1536, 2048, 360, 480},
                             Case{640, 960, 320, 480}, Case{480, 320, 720, 480}}) {
        const engine::Size size = GameApplication::FitDesignSize(test.width, test.height);
        EXPECT_NEAR(size.width, test.designWidth, 0.01) << test.width << "x" << test.height;
        EXPECT_NEAR(size.height, test.designHeight, 0.01) << test.width << "x" << test.height;
    }
}

// Puts a recording sound engine in place before each test and shuts the application down after it.
// The tests then drive the launch through NativeInit and read the effects from the log, the
// director and the sound records.
class GameApplicationTest : public testing_support::GameRuntimeFixture {
protected:
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        auto recorder = std::make_unique<engine::RecordingSoundEngine>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty. It
        // does not own the recorder and is valid only while that stays the shared engine.
        m_pSound = recorder.get();
        engine::SoundEngine::setShared(std::move(recorder));
    }
    // Without this the next test's NativeInit would find an application already there and take the
    // path of a restored GL context instead of a launch.
    void TearDown() override { GameApplication::ShutDown(); }

    std::vector<std::string> applicationLines(const LogCapture& log) const {
        std::vector<std::string> lines;
        for (const std::string& text : log.texts()) {
            // rfind with position 0 tests for the prefix only. Lines from other parts of the game
            // are dropped and the rest keep their order, so the expected lists do not depend on
            // what else is logged.
            if (text.rfind("GameApplication: ", 0) == 0 || text == "Game Did enter Background" ||
                text == "Game will enter foreground") {
                lines.push_back(text);
            }
        }
        return lines;
    }

    engine::RecordingSoundEngine* m_pSound = nullptr;
};

TEST_F(GameApplicationTest, LaunchRunsTheStartUpStepsInOrderAndTheSplashFirst) {
    LogCapture log;
    GameApplication::NativeInit(1080, 1920);
    // The whole list is compared, so a step that is missing, repeated or out of order fails, as
    // does a new step that logs with this prefix. The splash scene has to run before the version
    // check starts.
    EXPECT_EQ(applicationLines(log),
              (std::vector<std::string>{
                  "GameApplication: the launch record is sent",
                  "GameApplication: the frame interval is set",
                  "GameApplication: the view manager is initialized",
                  "GameApplication: the quit question and the welcome back dialog are installed",
                  "GameApplication: the splash scene is created",
                  "GameApplication: the splash scene runs",
                  "GameApplication: the version check is started",
                  "GameApplication: the runtime finished launching",
              }));
    engine::Director& director = engine::Director::shared();
    EXPECT_NEAR(director.visibleSize().width, 320, 0.01);
    EXPECT_NEAR(director.visibleSize().height, 568.889, 0.01);
    EXPECT_DOUBLE_EQ(director.frameInterval(), 1.0 / 60.0);
    // The runtime reaches the view's manager and its presentation.
    EXPECT_EQ(KQViewManager::GetInstance(), KQViewManagerImpl::GetInstance());
    // The runtime has to hold the very animation object of the view manager; a second one would
    // separate the game logic from what is shown.
    EXPECT_EQ(KQGameRuntimeImpl::GetInstance()->GetAnimation(),
              KQViewManagerImpl::GetInstance()->GetAnimation());
    // One pass of the main loop lets the director take up the scene set during the launch before
    // it is asked for.
    director.mainLoop(1.0f / 60.0f);
    // An assertion that ends the test here, because the next line follows the pointer.
    ASSERT_NE(director.runningScene(), nullptr);
    EXPECT_EQ(director.runningScene()->children().front()->className(), "GameSplash");
}

TEST_F(GameApplicationTest, WithoutItsSplashSceneTheLaunchIsFatal) {
    // The demo tree as links, all but the splash scene's file.
    const std::filesystem::path demo = engine::FileUtils::shared().assetRoot();
    const std::filesystem::path tree = m_dir.file("tree");
    std::filesystem::create_directory(tree);
    // Only the top level is walked and a subdirectory is linked as a whole, so leaving the file
    // out works because it lies directly in the asset root.
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(demo)) {
        if (entry.path().filename() != "Splash.ccbi") {
            std::filesystem::create_symlink(entry.path(), tree / entry.path().filename());
        }
    }
    EXPECT_FATAL(
        {
            engine::FileUtils::shared().setAssetRoot(tree.string());
            GameApplication::NativeInit(640, 960);
        },
        "failed to create the game splash scene.");
}

TEST_F(GameApplicationTest, ARestoredGLContextMakesNoSecondApplicationOrSplash) {
    GameApplication::NativeInit(640, 960);
    engine::Director& director = engine::Director::shared();
    director.mainLoop(1.0f / 60.0f);
    engine::Application* application = engine::Application::shared();
    // Both addresses are kept from the first launch; comparing them later shows that nothing was
    // created anew.
    engine::Scene* splash = director.runningScene();
    int posts = 0;
    engine::Rc<engine::Object> observer = engine::makeRc<engine::Object>();
    // Registered after the first launch, so the count covers only the second NativeInit.
    engine::Notifier::shared().add(observer.get(), GameApplication::kComeToForeground,
                                   [&posts](engine::Object*) { ++posts; });

    // The same entry point is called again when the GL context is restored. With an application
    // already present it posts the return to the foreground instead of launching.
    GameApplication::NativeInit(640, 960);
    // A second splash would become the running scene only during a pass of the main loop, so one
    // is run before comparing.
    director.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(engine::Application::shared(), application);
    EXPECT_EQ(director.runningScene(), splash);
    EXPECT_EQ(posts, 1);
    // The callback holds a reference to the local counter, so it has to be gone before this
    // function returns.
    engine::Notifier::shared().removeAll(observer.get());
}

TEST_F(GameApplicationTest, BackgroundAndForegroundStopAndRestartFramesAndMusicEachTime) {
    GameApplication::NativeInit(640, 960);
    engine::Application* application = engine::Application::shared();
    // Created after the launch, so that the start-up lines are not part of the comparison at the
    // end.
    LogCapture log;
    // Drops the sounds recorded during the launch for the same reason.
    m_pSound->clearRecords();
    // Two rounds, because a state that is not put back after the first return would show only in
    // the second.
    for (int round = 0; round < 2; ++round) {
        application->didEnterBackground();
        EXPECT_TRUE(engine::Director::shared().areFramesStopped());
        application->willEnterForeground();
        EXPECT_FALSE(engine::Director::shared().areFramesStopped());
    }
    std::vector<std::string> musicOps;
    for (const engine::SoundRecord& record : m_pSound->records()) {
        // Other recorded sound operations are ignored; what matters is that pause and resume
        // alternate, once per change.
        if (record.op == "pauseMusic" || record.op == "resumeMusic") {
            musicOps.push_back(record.op);
        }
    }
    EXPECT_EQ(musicOps,
              (std::vector<std::string>{"pauseMusic", "resumeMusic", "pauseMusic", "resumeMusic"}));
    EXPECT_EQ(
        applicationLines(log),
        (std::vector<std::string>{"Game Did enter Background", "Game will enter foreground",
                                  "Game Did enter Background", "Game will enter foreground"}));
}

}  // namespace
