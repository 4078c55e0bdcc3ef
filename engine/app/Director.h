#pragma once
// The shared director: it holds the surface and the running scene and drives frames.
//
// mainLoop(dt), one frame: (1) while frames are stopped only the autorelease pool drains;
// (2) the GL log is cleared, so that afterwards GLLog::shared() holds the frame's GL calls, and
// the shared scheduler ticks; (3) a pending scene switch happens: the old scene gets
// onExitStarting, onExit, cleanup and its release, then the new one onEnter and
// onEnterFinished (old first: the game clears its current scene before it sets the next);
// (4) the running scene is visited into a new draw list; (5) the pool drains.
// runFirstScene and replaceScene only schedule the switch: runningScene() changes in the
// next frame. A second runFirstScene, and a replaceScene before the first, are misuse.
// end() takes the running scene off in the next frame and stops frames.
// GL context loss: recoverGLContext() runs the hook the GL layer installs (forget the GL
// state, reload the default programs and the cached textures), then resetGLState().

#include <functional>
#include <memory>

#include "engine/Rc.h"
#include "engine/app/Surface.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Director {
public:
    // The process-wide instance, created on first use; dropped by engine::resetForTests().
    static Director& shared();
    static void purgeShared();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void setSurface(std::unique_ptr<Surface> surface);
    // Null until a surface is set.
    Surface* surface() const { return m_surface.get(); }
    // The surface's design size (before one is set, its frame size); 0 x 0 without a surface.
    Size windowSize() const;
    Point visibleOrigin() const;
    Size visibleSize() const;

    // Seconds between frames, as the platform's loop asks for them (1/60 by default).
    void setFrameInterval(double seconds) { m_frameInterval = seconds; }
    double frameInterval() const { return m_frameInterval; }
    void stopFrames() { m_stopped = true; }
    void startFrames() { m_stopped = false; }
    bool areFramesStopped() const { return m_stopped; }

    void runFirstScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return m_running.get(); }
    void end();

    // The headless RecordingBackend unless another is set.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *m_backend; }
    const DrawList& drawList() const { return m_backend->drawList(); }

    void mainLoop(float dt);

    void setContextLossHook(std::function<void()> hook) { m_contextLossHook = std::move(hook); }
    void recoverGLContext();
    // Back to the director's GL defaults (logged).
    void resetGLState();

private:
    void switchScene();
    void draw();

    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<RenderBackend> m_backend;
    Rc<Scene> m_running;
    Rc<Scene> m_next;
    bool m_switchPending = false;
    bool m_started = false;
    bool m_stopped = false;
    double m_frameInterval = 1.0 / 60.0;
    std::function<void()> m_contextLossHook;
};

}  // namespace engine
