/*
 * The constructor looks up and casts each named member once and aborts on a wrong kind, so the
 * callbacks can use the pointers in m_vSystems without a check.
 */
#include "KQParticleSystemClosures.h"

#include "Classes/View/Framework/KQCCBNodeHelper.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"

KQParticleSystemClosure::KQParticleSystemClosure(KQCCBNodeHelper& helper, std::string arguments,
                                                 bool printsArguments)
    : KQCCBClosure(helper, std::move(arguments)) {
    for (const std::string& name : Items()) {
        // A null here means that the member exists but is of another kind.
        auto* system = m_kHelper.GetVarAs<engine::ParticleSystem>(name);
        if (!system) {
            Assert& context = QOR_CONTEXT();
            if (printsArguments) {
                context.print_current_val(m_strArguments, "strName");
            }
            AbortWithError("empty particle: \"" + name + "\" is no particle system in " +
                           m_kHelper.Where());
        }
        m_vSystems.push_back(system);
    }
}

void KQPlayParticleClosure::onCallback(engine::Node*) {
    for (engine::ParticleSystem* system : m_vSystems) {
        // A system hidden by the scene file or by other code would otherwise restart unseen.
        system->setVisible(true);
        system->stop();
        system->reset();
    }
}

void KQStopParticleClosure::onCallback(engine::Node*) {
    for (engine::ParticleSystem* system : m_vSystems) {
        // The system is shown so that the particles still alive can be seen running out.
        system->setVisible(true);
        system->stop();
    }
}
