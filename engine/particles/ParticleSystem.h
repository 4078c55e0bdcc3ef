#pragma once
// A particle emitter as nodes and timelines see it: how long it emits (seconds, -1 endless),
// whether it is emitting, and whether it is to leave its parent once it has finished.
// Emission, particle files, drawing and the removal itself come with the particle module;
// until then a system emits nothing and keeps only these settings.
//
//   ParticleSystem* spark = ParticleSystem::create();
//   spark->setDuration(0.5f);
//   spark->stop();    // live particles run out
//   spark->reset();   // emits again from the start

#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    static ParticleSystem* create();
    // A new system with the emitter properties of the other.
    static ParticleSystem* createCopyOf(const ParticleSystem& other);

    std::string className() const override { return "ParticleSystem"; }

    float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    bool isActive() const { return m_active; }
    void stop() { m_active = false; }
    void reset() { m_active = true; }
    bool removesWhenDone() const { return m_removeWhenDone; }
    void setRemoveWhenDone(bool remove) { m_removeWhenDone = remove; }

    // Copies the emitter properties of the other (not its state).
    void initCopyOf(const ParticleSystem& other);

protected:
    ParticleSystem() = default;

private:
    float m_duration = kDurationInfinity;
    bool m_active = true;
    bool m_removeWhenDone = false;
};

}  // namespace engine
