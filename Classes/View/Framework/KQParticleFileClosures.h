#pragma once
// "pf:", "pp:" and "pw:": spawn particle files (KQParticleMan::LoadParticle) at anchor
// members, each removed when it finishes. Items go in pairs (file, anchor member); a last
// unpaired item is ignored; a missing anchor is fatal "miss var" when the closure is made.
//   KQPlayParticleFileClosure: in the anchor's parent at the anchor's position.
//   KQPlayParticleFileOnParentNodeClosure: in the owner's parent at the anchor's position
//     less that parent's; nothing when the owner has no parent.
//   KQPlayParticleFileOnWorldNodeClosure: in the running scene at the anchor's origin in
//     world space, scaled by the anchor's and its ancestors' scales; nothing without a scene.

#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBClosure.h"

class KQParticleFileClosure : public KQCCBClosure {
protected:
    KQParticleFileClosure(KQCCBNodeHelper& helper, std::string arguments);

    struct Spawn {
        std::string file;
        engine::Node* anchor;  // held by the helper's members
    };
    std::vector<Spawn> m_vSpawns;
};

class KQPlayParticleFileClosure : public KQParticleFileClosure {
public:
    KQPlayParticleFileClosure(KQCCBNodeHelper& helper, std::string arguments)
        : KQParticleFileClosure(helper, std::move(arguments)) {}

    void onCallback(engine::Node* sender) override;
};

class KQPlayParticleFileOnParentNodeClosure : public KQParticleFileClosure {
public:
    KQPlayParticleFileOnParentNodeClosure(KQCCBNodeHelper& helper, std::string arguments)
        : KQParticleFileClosure(helper, std::move(arguments)) {}

    void onCallback(engine::Node* sender) override;
};

class KQPlayParticleFileOnWorldNodeClosure : public KQParticleFileClosure {
public:
    KQPlayParticleFileOnWorldNodeClosure(KQCCBNodeHelper& helper, std::string arguments)
        : KQParticleFileClosure(helper, std::move(arguments)) {}

    void onCallback(engine::Node* sender) override;
};
