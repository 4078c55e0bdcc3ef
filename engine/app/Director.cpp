/*
 * Drives the game frame by frame: the scheduler ticks, a requested scene change is carried out,
 * the running scene is drawn and the autorelease pool drains. Scene requests only fill m_next and
 * raise m_switchPending; switchScene consumes both, and a raised flag with an empty m_next means
 * the end.
 */
#include "Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/Scheduler.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLLog.h"
#include "engine/gl/ProgramCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

std::unique_ptr<Director> g_shared;

}  // namespace

Director& Director::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<Director>();
    }
    return *g_shared;
}

void Director::purgeShared() {
    // The local empties g_shared before the destructor runs, so a scene callback that calls
    // shared() meanwhile gets a new Director, not the one being destroyed.
    std::unique_ptr<Director> dropped = std::move(g_shared);
}

// A new GL context has none of the old one's state, programs or textures: they are made again.
Director::Director()
    : m_backend(std::make_unique<RecordingBackend>()), m_contextLossHook([] {
          // Forgetting comes first: otherwise a bind made during the reloads could be skipped as
          // already set, though the new context holds nothing.
          gl::forgetState();
          ProgramCache::shared().reloadDefaults();
          TextureCache::shared().reloadAll();
      }) {}

// The scenes go with their tree: off the stage first, so that every node's entries go too.
Director::~Director() {
    for (Rc<Scene>* scene : {&m_running, &m_next}) {
        // A scene that was scheduled but has not entered gets no exit calls, only the cleanup
        // below.
        if (*scene && (*scene)->isRunning()) {
            (*scene)->onExitStarting();
            (*scene)->onExit();
        }
        if (*scene) {
            (*scene)->cleanup();
        }
        scene->reset();
    }
}

void Director::setSurface(std::unique_ptr<Surface> surface) {
    m_surface = std::move(surface);
}

Size Director::windowSize() const {
    return m_surface ? m_surface->designSize() : Size{};
}

Point Director::visibleOrigin() const {
    return m_surface ? m_surface->visibleOrigin() : Point{};
}

Size Director::visibleSize() const {
    return m_surface ? m_surface->visibleSize() : Size{};
}

void Director::runFirstScene(Scene* scene) {
    if (!scene) {
        fail("runFirstScene without a scene");
    }
    // m_started is not lowered again, so even after end() a new scene has to come through
    // replaceScene.
    if (m_started) {
        fail("a second runFirstScene");
    }
    m_started = true;
    m_next = Rc<Scene>(scene);
    m_switchPending = true;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        fail("replaceScene without a scene");
    }
    if (!m_started) {
        fail("replaceScene before runFirstScene");
    }
    m_next = Rc<Scene>(scene);
    m_switchPending = true;
}

void Director::end() {
    // The empty m_next is the signal to stop. A replaceScene before the switch fills it again and
    // so cancels the end.
    m_next.reset();
    m_switchPending = true;
}

void Director::setBackend(std::unique_ptr<RenderBackend> backend) {
    // backend(), drawList() and draw() dereference m_backend unchecked, so it must not become
    // null.
    if (!backend) {
        fail("Director::setBackend without a backend");
    }
    m_backend = std::move(backend);
}

void Director::mainLoop(float dt) {
    if (!m_stopped) {
        // The log then holds this frame's GL calls only, for comparing frames.
        GLLog::shared().clear();
        // Ticking before the switch lets a scene requested by a scheduled callback take over
        // within this same call.
        Scheduler::shared().tick(dt);
        if (m_switchPending) {
            switchScene();
        }
        draw();
    }
    // Drained while frames are stopped too, so autoreleased objects do not pile up.
    AutoreleasePool::current().drain();
}

void Director::recoverGLContext() {
    log(kLogInfo, "Director: GL context recovered");
    if (m_contextLossHook) {
        m_contextLossHook();
    }
    resetGLState();
}

void Director::resetGLState() {
    log(kLogInfo, "Director: GL state reset");
}

void Director::switchScene() {
    // Lowered before the callbacks, so that a replaceScene made in the new scene's onEnter stays
    // pending for the next frame.
    m_switchPending = false;
    const bool ending = !m_next;
    if (Rc<Scene> old = std::move(m_running)) {
        old->onExitStarting();
        old->onExit();
        old->cleanup();
    }
    m_running = std::move(m_next);
    if (m_running) {
        m_running->onEnter();
        m_running->onEnterFinished();
    }
    if (ending) {
        m_stopped = true;
    }
}

void Director::draw() {
    // The backend gets a begin and an end without a running scene too, so the frame in which end()
    // takes effect is drawn empty.
    m_backend->beginFrame();
    if (m_running) {
        Renderer renderer(*m_backend);
        m_running->visit(renderer);
    }
    m_backend->endFrame();
}

}  // namespace engine
