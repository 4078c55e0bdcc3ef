#pragma once
// Particles that bounce off the bottom of the visible screen. On entering the stage the floor
// becomes the height of (visible origin + (0, 2)) in the system's coordinates (−1000000, no
// floor, before); a falling particle drawn below it turns upward with 20 % to 60 % of its
// vertical speed and the bounce signal is raised, synchronously, once per bounce.
//
//   KQParticleBounce* debris = ...;   // from KQParticleMan::LoadParticle
//   debris->m_kBounceSignal.connect([](KQParticleBounce*) { ... });

#include <boost/signals2/signal.hpp>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/ParticleKindLoader.h"

class KQParticleBounce : public engine::ParticleSystem {
public:
    static constexpr float kNoFloor = -1000000.0f;

    static KQParticleBounce* create();
    std::string className() const override { return "KQParticleBounce"; }

    float GetFloorHeight() const { return m_fFloorHeight; }
    void onEnter() override;
    // The sound at the first bounce only: every other slot of the signal is dropped.
    void SoundFirstBounce(const std::string& sound, float minInterval);

    boost::signals2::signal<void(KQParticleBounce*)> m_kBounceSignal;

protected:
    KQParticleBounce() = default;

    void willWriteParticle(engine::Particle& particle, engine::Point drawn) override;

private:
    float m_fFloorHeight = kNoFloor;
};

// Bouncing particles that shine: drawn, once on the stage, with the "Colorize" program in
// their start colour ("uColor").
class KQParticleBounceShine : public KQParticleBounce {
public:
    static KQParticleBounceShine* create();
    std::string className() const override { return "KQParticleBounceShine"; }
    void onEnter() override;

protected:
    KQParticleBounceShine() = default;

    void onBeforeDraw() override;
};

KQ_DECLARE_NODE_LOADER(KQParticleBounce, engine::ParticleKindLoader)

KQ_DECLARE_NODE_LOADER(KQParticleBounceShine, engine::ParticleKindLoader)
