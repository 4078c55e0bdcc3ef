/*
 * Keeps one template system per file name in a map shared by the whole program and hands out
 * copies of it. FindParticle fills the map on a miss, PreLoad goes through it ahead of time, and
 * LoadParticle clones what it returns. Clear empties the map, after which a file is read again at
 * its next use and may be preloaded again.
 */
#include "KQParticleMan.h"

#include <map>

#include "Classes/View/Level/KQParticleBounce.h"
#include "engine/Rc.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/SceneReader.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Each template retained.
std::map<std::string, engine::Rc<engine::ParticleSystem>>& templates() {
    static std::map<std::string, engine::Rc<engine::ParticleSystem>> map;
    return map;
}

// The root when it is a particle system, else the root's only child when that is one.
engine::ParticleSystem* templateIn(engine::Node* root) {
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(root)) {
        return system;
    }
    // With two or more children the choice would be ambiguous, so such a root gives null and
    // readTemplate stops with its fatal error.
    if (root && root->children().size() == 1) {
        return dynamic_cast<engine::ParticleSystem*>(root->children().front());
    }
    return nullptr;
}

engine::ParticleSystem* readTemplate(const std::string& fileName) {
    QorLog("Load particle: %s\r\n", fileName.c_str());
    engine::ParticleSystem* system = nullptr;
    // The extension is looked for anywhere in the name, and ".plist" is tried first. A name with
    // neither leaves system null and ends in the fatal error below.
    if (fileName.find(".plist") != std::string::npos) {
        system = engine::ParticleSystem::create(fileName);
    } else if (fileName.find(".ccbi") != std::string::npos) {
        engine::SceneReader reader;
        system = templateIn(reader.readFile(fileName, nullptr, {}));
    }
    if (!system) {
        QOR_CONTEXT().print_current_val(fileName, "szFileName");
        AbortWithError("load particle failed: " + fileName);
    }
    return system;
}

// A new system of the template's class.
engine::ParticleSystem* cloneOf(engine::ParticleSystem& source) {
    // The shining class is tested first, so a shining template is not taken for a plain bouncing
    // one should it count as both.
    if (dynamic_cast<KQParticleBounceShine*>(&source)) {
        return KQParticleBounceShine::create();
    }
    if (dynamic_cast<KQParticleBounce*>(&source)) {
        return KQParticleBounce::create();
    }
    return engine::ParticleSystem::create();
}

}  // namespace

void KQParticleMan::PreLoad(const std::string& fileName) {
    // FindParticle would quietly return a kept template, so the repeat has to be caught before
    // calling it.
    if (templates().contains(fileName)) {
        QOR_CONTEXT().print_current_val(fileName, "szFileName");
        AbortWithError("Particle already loaded");
    }
    FindParticle(fileName);
}

engine::ParticleSystem* KQParticleMan::FindParticle(const std::string& fileName) {
    const auto found = templates().find(fileName);
    if (found != templates().end()) {
        return found->second.get();
    }
    engine::ParticleSystem* system = readTemplate(fileName);
    // The map's reference keeps the template alive between uses. Callers get a borrowed pointer,
    // which the map backs only until Clear().
    templates().emplace(fileName, engine::Rc<engine::ParticleSystem>(system));
    return system;
}

engine::ParticleSystem* KQParticleMan::LoadParticle(const std::string& fileName,
                                                    engine::Node* parent, engine::Point position,
                                                    bool autoRemove) {
    engine::ParticleSystem* found = FindParticle(fileName);
    if (!found) {
        return nullptr;
    }
    engine::ParticleSystem* system = cloneOf(*found);
    // The copy comes first, so that the position and the removal flag set after it hold whatever
    // the template carries.
    system->initCopyOf(*found);
    system->setPosition(position);
    if (parent) {
        parent->addChild(system, kParticleZOrder);
    }
    system->setRemoveWhenDone(autoRemove);
    return system;
}

void KQParticleMan::Clear() {
    templates().clear();
}
