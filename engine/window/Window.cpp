/*
 * Opens an SDL window with a GLES 2 context and connects the engine to it for as long as the
 * Window lives: the constructor installs the driver and the backend, and the destructor takes them
 * out. A main loop calls pumpEvents, which turns the left mouse button into a single touch and two
 * keys into back and menu, then draws and calls present. readFrame copies the drawn frame out of
 * the context.
 */
#include "Window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/app/Director.h"
#include "engine/gl/GLDriver.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/RecordingBackend.h"
#include "engine/window/WindowBackend.h"

namespace engine {

namespace {

constexpr int kTouchId = 0;
// Whole milliseconds: 1000 / 60 is 16, so paced frames come at about 62 a second at most.
constexpr std::uint64_t kFrameMs = 1000 / 60;

}  // namespace

// Each step that fails undoes the ones before it, newest first, leaves the reason in error and
// returns null.
std::unique_ptr<Window> Window::open(int width, int height, bool visible, std::string& error) {
    // GLES through EGL also on X11, where SDL would otherwise ask GLX for desktop GL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drawing off screen, which shows nothing: no window then.
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
        error = "no display (set DISPLAY, or run under xvfb-run)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Set before the window is made, as SDL chooses its pixel format from them. The stencil bits
    // have to be asked for here too.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window = SDL_CreateWindow("Glimmerwood", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no GLES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // pacing is present()'s
    return std::unique_ptr<Window>(new Window(window, context, width, height));
}

Window::Window(SDL_Window* window, void* context, int width, int height)
    : m_window(window), m_width(width), m_height(height), m_context(context) {
    // The driver is in place before the backend that draws through it.
    gl::setDriver(&m_driver);
    Director::shared().setBackend(std::make_unique<WindowBackend>(
        m_driver, Size{static_cast<float>(width), static_cast<float>(height)}));
}

Window::~Window() {
    // The backend is replaced while the driver and the context are still there, as letting go of
    // it may still need them. The context then goes before its window.
    Director::shared().setBackend(std::make_unique<RecordingBackend>());
    gl::setDriver(nullptr);
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The rest of the queue is still handled, and m_closed is not reset here, so later
                // calls return false as well.
                m_closed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                    touch(event.button.x, event.button.y, down, !down);
                }
                break;
            case SDL_MOUSEMOTION:
                touch(event.motion.x, event.motion.y, false, false);
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated key-down events; only the first of them counts.
                if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_ESCAPE) {
                    keys().pressBack();
                } else if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1) {
                    keys().pressMenu();
                }
                break;
            default:
                break;
        }
    }
    return !m_closed;
}

void Window::touch(int x, int y, bool down, bool up) {
    const Surface* surface = Director::shared().surface();
    // Moves and releases without a press before them are dropped, so the dispatcher gets each move
    // or end after a began.
    if (!surface || (!down && !m_touching)) {
        return;
    }
    const Point at = surface->toDesign({static_cast<float>(x), static_cast<float>(y)});
    TouchDispatcher& touches = TouchDispatcher::shared();
    if (down) {
        touches.began(kTouchId, at);
    } else if (up) {
        touches.ended(kTouchId, at);
    } else {
        touches.moved(kTouchId, at);
    }
    // A press sets it, a move keeps it and a release clears it.
    m_touching = !up && (down || m_touching);
}

FramePicture Window::readFrame() const {
    // To be called before present(), as the back buffer's contents are undefined once swapped.
    const std::vector<std::uint8_t> bottomUp = m_driver.readPixels(0, 0, m_width, m_height);
    FramePicture picture{m_width, m_height, std::vector<std::uint8_t>(bottomUp.size())};
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    for (int row = 0; row < m_height; ++row) {
        // GL's rows start at the bottom: with a height of 4, the picture's row 0 comes from row 3.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((m_height - 1 - row) * rowBytes),
                    rowBytes, picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    return picture;
}

void Window::present(bool paced) {
    SDL_GL_SwapWindow(m_window);
    if (paced) {
        // Waits out what is left of the frame: if 5 ms have passed since the last present, 11
        // remain.
        const std::uint64_t since = SDL_GetTicks64() - m_lastPresent;
        if (since < kFrameMs) {
            SDL_Delay(static_cast<Uint32>(kFrameMs - since));
        }
    }
    // Taken after the wait, and for unpaced frames too, so that the next frame is measured from
    // here.
    m_lastPresent = SDL_GetTicks64();
}

}  // namespace engine
