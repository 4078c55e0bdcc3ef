#pragma once
// The game's application: the first game object the platform makes, from the renderer's
// native init. It names the asset archive and its search paths, and puts the start-up of the
// whole system into one order when launching has finished: display geometry, the game's
// runtime parts and the view manager, the runtime, settings, the launch record, the frame
// rate, the view manager's initialisation, the quit question and the welcome-back dialog,
// the splash scene, the version check and the runtime's own launch step. It carries the
// going to the background and coming back. Render thread only.
//
//   GameApplication::NativeInit(640, 960);   // first call: a new application, launched
//   GameApplication::NativeInit(640, 960);   // later: the GL context is restored

#include "engine/app/Application.h"
#include "engine/math/Geometry.h"

class GameApplication : public engine::Application {
public:
    static constexpr const char* kArchive = "assets/gameres.001";
    static constexpr float kDesignWidth = 320;
    static constexpr float kDesignHeight = 480;
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr const char* kComeToForeground = "event_come_to_foreground";

    GameApplication();
    ~GameApplication() override;

    // The renderer's native init with the surface in pixels: without a surface yet, the
    // surface gets the frame size and a new application runs; with one (the GL context was
    // lost and made again), the GPU resources are reloaded and "event_come_to_foreground" is
    // posted. The application made lives until ShutDown.
    static void NativeInit(int width, int height);
    // Ends the application made by NativeInit (its teardown).
    static void ShutDown();

    // The design size widened or heightened to the screen's aspect (never below 320 x 480).
    static engine::Size FitDesignSize(float screenWidth, float screenHeight);

    bool didFinishLaunching() override;
    // Frames stop, the music pauses, the runtime goes to the background; the reverse.
    void didEnterBackground() override;
    void willEnterForeground() override;
};
