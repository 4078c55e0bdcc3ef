#pragma once
// An SDL window with a GLES 2 context (through EGL), its GLESDriver behind engine::gl while
// it is open and its WindowBackend given to the director (the recording one back at close).
// Between frames pumpEvents hands the input to the engine: the left mouse button as touch 0
// (window pixels to design units through the director's surface), Esc as the back key, F1
// as the menu key. The game's time stays the caller's: present() only shows the frame,
// paced to at most 60 a second when asked. One window at a time.
//
//   std::string error;
//   std::unique_ptr<Window> window = Window::open(640, 960, true, error);
//   while (window->pumpEvents()) { director.mainLoop(1.0f / 60); window->present(true); }

#include <cstdint>
#include <memory>
#include <string>

#include "engine/window/FramePicture.h"
#include "engine/window/GLESDriver.h"

struct SDL_Window;

namespace engine {

class Window {
public:
    // Null, with SDL's reason, when there is no display or no GLES 2 context.
    static std::unique_ptr<Window> open(int width, int height, bool visible, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False once the window was closed.
    bool pumpEvents();
    void present(bool paced);
    // The frame last drawn, read before present() shows it.
    FramePicture readFrame() const;
    GLESDriver& driver() { return m_driver; }

private:
    Window(SDL_Window* window, void* context, int width, int height);
    void touch(int x, int y, bool down, bool up);

    SDL_Window* m_window;
    int m_width;
    int m_height;
    void* m_context;  // SDL_GLContext
    GLESDriver m_driver;
    bool m_touching = false;
    bool m_closed = false;
    std::uint64_t m_lastPresent = 0;  // SDL ticks, ms
};

}  // namespace engine
