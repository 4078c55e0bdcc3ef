#pragma once
// A particle emitter: a node that emits particles by its EmitterConfig while active and
// draws them as one batch of quads (a "particles" draw record).
//
//   ParticleSystem* spark = ParticleSystem::create("gfx/spark.plist");   // null when bad
//   layer->addChild(spark);
//   spark->stop();    // live particles run out
//   spark->reset();   // emits again from the start
//
// Updated every tick once it runs (enableUpdate): emits emissionRate particles a second up
// to maxParticles, moves each live one (gravity, radial and tangential acceleration), then
// calls willWriteParticle with the point it is drawn at before writing its quad. A system
// whose duration has passed stops; one set to remove itself leaves its parent when it has
// stopped and its last particle died.
//
// Deterministic: each system draws its random numbers from its own generator, seeded with
// the seed base (setSeedBase) plus the system's creation index since the last seed base set.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/gl/GLProgram.h"
#include "engine/nodes/Node.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/particles/Particle.h"
#include "engine/textures/Texture.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    // The default emitter, no texture.
    static ParticleSystem* create();
    // From a particle file (EmitterConfig's JSON); null, logged, when it cannot be read, is
    // not JSON, has a bad member or its texture does not load.
    static ParticleSystem* create(const std::string& file);
    // A new system with the emitter properties and the texture of the other.
    static ParticleSystem* createCopyOf(const ParticleSystem& other);
    // Restarts the creation index; systems created after are seeded base, base + 1, ...
    static void setSeedBase(std::uint32_t base);

    std::string className() const override { return "ParticleSystem"; }
    bool init() override;

    const EmitterConfig& config() const { return m_config; }
    // The file's emitter in place of the config, then the overrides given before; false
    // (config kept, logged) when the file or its texture cannot be read.
    bool loadFile(const std::string& file);
    // Applies the object's members over the config now and after every later loadFile (a
    // scene file's inline "emitter"); false (config kept, logged) when a member is bad.
    bool overrideEmitter(const Json::Value& object);
    // Also loads a changed texture; false (config kept, logged) when it does not load.
    bool setConfig(const EmitterConfig& config);
    Texture* texture() const { return m_texture.get(); }
    // Retained; null draws nothing.
    void setTexture(Texture* texture);
    GLProgram* program() const { return m_program.get(); }
    // Retained; "builtin.sprite" by default. Null is misuse.
    void setProgram(GLProgram* program);

    float duration() const { return m_config.duration; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    float emissionRate() const { return m_config.emissionRate; }
    void setEmissionRate(float rate) { m_config.emissionRate = rate; }
    ParticlePositionType positionType() const { return m_config.positionType; }
    void setPositionType(ParticlePositionType type) { m_config.positionType = type; }
    Color4F startColor() const { return m_config.startColor; }
    // Particles born from now on start in this colour (within the start colour variance).
    void setStartColor(Color4F colour) { m_config.startColor = colour; }

    bool isActive() const { return m_active; }
    void stop() { m_active = false; }
    // Drops the live particles and emits again from the start.
    void reset();
    bool removesWhenDone() const { return m_removeWhenDone; }
    void setRemoveWhenDone(bool remove) { m_removeWhenDone = remove; }
    std::size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // The quads written at the last update, four corners each ((-, +), (-, -), (+, +),
    // (+, -) about the drawn point), in the system's coordinates.
    const std::vector<Point>& quadCorners() const { return m_quadCorners; }

    // The emitter properties and the texture of the other; no live particles, active.
    void initCopyOf(const ParticleSystem& other);

    void update(float dt) override;
    void draw(Renderer& renderer) override;

protected:
    ParticleSystem() = default;

    // Per live particle after it moved, before its quad is written; drawn is where, in the
    // system's coordinates. The particle's position, velocity, colour and size may change.
    virtual void willWriteParticle(Particle& particle, Point drawn);
    // The program is in use, blend, texture (unit 0) and attributes set, just before drawing.
    virtual void onBeforeDraw() {}
    // A uniform number in [0, 1) from this system's generator.
    float random01();

private:
    float randomAround(float value, float variance);
    void emitOne();
    void moveParticles(float dt);

    EmitterConfig m_config;
    Json::Value m_overrides{Json::objectValue};
    Rc<Texture> m_texture;
    Rc<GLProgram> m_program;
    std::mt19937 m_random;
    std::vector<Particle> m_particles;
    std::vector<float> m_quadPositions;  // 6 vertices per particle, x y z
    std::vector<float> m_quadColors;
    std::vector<float> m_quadTexCoords;
    std::vector<Point> m_quadCorners;  // for the draw record
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
    bool m_removeWhenDone = false;
};

}  // namespace engine
