/*
 * Keeps named shader programs alive in one lazily created instance and rebuilds them when the app
 * returns to the foreground. Lookup is a linear search in the order of storing.
 */
#include "KQCustomShaderManager.h"

#include "engine/Notifier.h"

namespace {

engine::Rc<KQCustomShaderManager>& instance() {
    static engine::Rc<KQCustomShaderManager> manager;
    return manager;
}

}  // namespace

KQCustomShaderManager* KQCustomShaderManager::GetInstance() {
    if (!instance()) {
        instance() = engine::Rc<KQCustomShaderManager>(new KQCustomShaderManager());
        instance()->release();  // the Rc holds the only reference
        instance()->Init();
    }
    return instance().get();
}

void KQCustomShaderManager::Finalize() {
    if (instance()) {
        // The listener captures a raw this, so it must be removed before the instance can be
        // destroyed.
        engine::Notifier::shared().removeAll(instance().get());
        instance().reset();
    }
}

void KQCustomShaderManager::Init() {
    if (m_bInitialised) {
        return;
    }
    m_bInitialised = true;
    engine::Notifier::shared().add(this, kForegroundEvent, [this](engine::Object* notification) {
        listenBackToForeground(notification);
    });
}

void KQCustomShaderManager::listenBackToForeground(engine::Object*) {
    for (const auto& [name, program] : m_kPrograms) {
        // The old GL state is dropped first, so that Rebuild starts afresh on the same object and
        // pointers handed out by Find stay valid.
        program->reset();
        program->Rebuild();
    }
}

KQCustomProgram* KQCustomShaderManager::Find(const std::string& name) const {
    for (const auto& [key, program] : m_kPrograms) {
        if (key == name) {
            return program.get();
        }
    }
    return nullptr;
}

void KQCustomShaderManager::Store(const std::string& name, KQCustomProgram* program) {
    // Find returns the first match, so store each name once.
    m_kPrograms.emplace_back(name, engine::Rc<KQCustomProgram>(program));
    program->Rebuild();
}
