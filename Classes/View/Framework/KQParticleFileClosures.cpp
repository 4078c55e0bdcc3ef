/*
 * The base constructor resolves the argument text into file and anchor pairs once, so a callback
 * only walks m_vSpawns. The three callbacks differ in the parent they choose and in how they turn
 * the anchor's place into that parent's space.
 */
#include "KQParticleFileClosures.h"

#include "Classes/View/Framework/KQCCBNodeHelper.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"

KQParticleFileClosure::KQParticleFileClosure(KQCCBNodeHelper& helper, std::string arguments)
    : KQCCBClosure(helper, std::move(arguments)) {
    const std::vector<std::string> items = Items();
    // Testing i + 1 against the size also covers an empty list, where size() - 1 would wrap round.
    // Three items give one spawn, from items 0 and 1.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        m_vSpawns.push_back({items[i], m_kHelper.GetVar(items[i + 1])});
    }
}

void KQPlayParticleFileClosure::onCallback(engine::Node*) {
    for (const Spawn& spawn : m_vSpawns) {
        KQParticleMan::LoadParticle(spawn.file, spawn.anchor->parent(), spawn.anchor->position(),
                                    true);
    }
}

void KQPlayParticleFileOnParentNodeClosure::onCallback(engine::Node*) {
    engine::Node* parent = m_kHelper.GetOwner()->parent();
    if (!parent) {
        return;
    }
    for (const Spawn& spawn : m_vSpawns) {
        // An anchor at (50, 80) with the parent at (10, 20) gives (40, 60).
        const engine::Point anchor = spawn.anchor->position();
        const engine::Point base = parent->position();
        KQParticleMan::LoadParticle(spawn.file, parent, {anchor.x - base.x, anchor.y - base.y},
                                    true);
    }
}

void KQPlayParticleFileOnWorldNodeClosure::onCallback(engine::Node*) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) {
        return;
    }
    for (const Spawn& spawn : m_vSpawns) {
        engine::ParticleSystem* system =
            KQParticleMan::LoadParticle(spawn.file, scene, spawn.anchor->toWorld({0, 0}), true);
        if (!system) {
            continue;
        }
        // The system hangs on the scene and inherits none of the scales between it and the anchor,
        // so they are multiplied up here: 0.5 under a parent of 2 gives 1.
        float scaleX = 1;
        float scaleY = 1;
        for (engine::Node* node = spawn.anchor; node; node = node->parent()) {
            scaleX *= node->scaleX();
            scaleY *= node->scaleY();
        }
        system->setScale(scaleX, scaleY);
    }
}
