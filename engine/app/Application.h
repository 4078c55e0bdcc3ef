#pragma once
// The game's application derives from this; there is one at a time. run() is the start of
// the application's run loop: it calls didFinishLaunching. The platform calls the other two
// as the process loses and regains the foreground.

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The living application, or null.
    static Application* shared();

    bool run() { return didFinishLaunching(); }

    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace engine
