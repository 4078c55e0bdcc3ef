#pragma once
// "p:" and "sp:": act on member particle systems, in the order named. Every item must name
// a registered particle system: a missing member is fatal "miss var", one of another kind
// "empty particle", when the closure is made.
//   KQPlayParticleClosure: shows, stops and restarts each from its beginning.
//   KQStopParticleClosure: shows and stops each (its live particles run out).

#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBClosure.h"

namespace engine {
class ParticleSystem;
}

class KQParticleSystemClosure : public KQCCBClosure {
protected:
    // printsArguments: the fatal text also prints the argument text as "strName".
    KQParticleSystemClosure(KQCCBNodeHelper& helper, std::string arguments, bool printsArguments);

    std::vector<engine::ParticleSystem*> m_vSystems;  // held by the helper's members
};

class KQPlayParticleClosure : public KQParticleSystemClosure {
public:
    KQPlayParticleClosure(KQCCBNodeHelper& helper, std::string arguments)
        : KQParticleSystemClosure(helper, std::move(arguments), true) {}

    void onCallback(engine::Node* sender) override;
};

class KQStopParticleClosure : public KQParticleSystemClosure {
public:
    KQStopParticleClosure(KQCCBNodeHelper& helper, std::string arguments)
        : KQParticleSystemClosure(helper, std::move(arguments), false) {}

    void onCallback(engine::Node* sender) override;
};
