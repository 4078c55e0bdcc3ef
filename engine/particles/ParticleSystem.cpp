/*
 * Simulates particles on the CPU and draws them as textured triangles. Each update turns elapsed
 * time into new particles, checks the duration, then has moveParticles age the whole set and
 * rebuild the vertex arrays; draw hands those arrays to GL without touching the particles. Files
 * and override objects are both parsed into a copy of the config, which replaces the current one
 * through setConfig once its texture has loaded. The random values of a particle come from the
 * system's own generator, so the order of the draws in emitOne decides what a given seed produces.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/gl/GL.h"
#include "engine/gl/GLConstants.h"
#include "engine/gl/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

std::uint32_t g_seedBase = 0;
std::uint32_t g_created = 0;

// At most this much emission time is carried into a tick, so that a long frame emits a
// bounded number of particles.
constexpr float kMaxCarriedEmission = 1.0f;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

Color4F clamped(Color4F c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

}  // namespace

ParticleSystem* ParticleSystem::create() {
    return initialised(new ParticleSystem());
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    ParticleSystem* system = create();
    if (system && !system->loadFile(file)) {
        return nullptr;  // the autoreleased system goes with the pool
    }
    return system;
}

ParticleSystem* ParticleSystem::createCopyOf(const ParticleSystem& other) {
    ParticleSystem* copy = create();
    if (copy) {
        copy->initCopyOf(other);
    }
    return copy;
}

void ParticleSystem::setSeedBase(std::uint32_t base) {
    g_seedBase = base;
    g_created = 0;
}

bool ParticleSystem::init() {
    if (!Node::init()) {
        return false;
    }
    // The index advances only once Node::init has succeeded, and copies and systems whose file
    // then fails to load use one up too. After setSeedBase(7), the next three systems get seeds 7,
    // 8 and 9.
    m_random.seed(g_seedBase + g_created++);
    m_program = Rc<GLProgram>(ProgramCache::shared().program(ProgramCache::kSprite));
    enableUpdate(0);
    return true;
}

bool ParticleSystem::setConfig(const EmitterConfig& config) {
    // An unchanged name keeps the texture already held, including one given by setTexture; it is
    // loaded again only when none is held. A change to an empty name drops the texture.
    if (config.texture != m_config.texture || (!m_texture && !config.texture.empty())) {
        Texture* texture = nullptr;
        if (!config.texture.empty()) {
            texture = TextureCache::shared().load(config.texture);
            if (!texture) {
                log(2, "particle texture " + config.texture + " does not load");
                return false;
            }
        }
        m_texture = Rc<Texture>(texture);
    }
    // Stored last, so a texture that fails to load leaves both the config and the old texture in
    // place.
    m_config = config;
    return true;
}

bool ParticleSystem::loadFile(const std::string& file) {
    const std::optional<std::string> bytes = FileUtils::shared().readAll(file);
    if (!bytes) {
        log(2, "particle file " + file + ": cannot be read");
        return false;
    }
    std::string reason;
    const std::optional<Json::Value> json = parseJsonText(*bytes, reason);
    // Starts from the defaults, not from m_config, so a member the file omits returns to its
    // default. The overrides go on afterwards and win over the file.
    EmitterConfig config;
    if (!json || !applyEmitterJson(*json, config, reason) ||
        !applyEmitterJson(m_overrides, config, reason)) {
        log(2, "particle file " + file + ": " + reason);
        return false;
    }
    return setConfig(config);
}

bool ParticleSystem::overrideEmitter(const Json::Value& object) {
    EmitterConfig config = m_config;
    std::string reason;
    if (!applyEmitterJson(object, config, reason) || !setConfig(config)) {
        log(2, "particle emitter: " + reason);
        return false;
    }
    // Remembered only after the object has been applied in full, since loadFile replays
    // m_overrides and a bad member there would make each later load fail. A repeated name replaces
    // its earlier value: speed 50, then speed 80, replays as 80.
    for (const std::string& name : object.getMemberNames()) {
        m_overrides[name] = object[name];
    }
    return true;
}

void ParticleSystem::setTexture(Texture* texture) {
    m_texture = Rc<Texture>(texture);
}

// draw uses the program without a null test, so null is refused here.
void ParticleSystem::setProgram(GLProgram* program) {
    if (!program) {
        fail("a particle system's program set to null");
    }
    m_program = Rc<GLProgram>(program);
}

// The generator is not seeded again, so the restarted emission continues the random sequence
// instead of repeating the first run.
void ParticleSystem::reset() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// The overrides, the generator and the remove-when-done flag are not taken over; this system keeps
// its own.
void ParticleSystem::initCopyOf(const ParticleSystem& other) {
    m_config = other.m_config;
    m_texture = other.m_texture;
    m_program = other.m_program;
    reset();
}

float ParticleSystem::random01() {
    return std::generate_canonical<float, 24>(m_random);
}

// Maps [0, 1) onto [-1, 1) and scales it: value 100, variance 20 and a draw of 0.75 give 100 + 20
// * 0.5 = 110. A zero variance still consumes a draw, so setting one to zero does not shift the
// values that follow.
float ParticleSystem::randomAround(float value, float variance) {
    return value + variance * (random01() * 2 - 1);
}

// The draws happen in the order written, as braced lists evaluate left to right. Reordering them,
// or adding one, changes the particles every seed gives.
void ParticleSystem::emitOne() {
    const EmitterConfig& c = m_config;
    Particle p;
    p.position = {randomAround(0, c.positionVar.x), randomAround(0, c.positionVar.y)};
    p.emittedAt = position();
    p.timeToLive = std::max(0.0f, randomAround(c.life, c.lifeVar));

    const Color4F start = clamped({randomAround(c.startColor.r, c.startColorVar.r),
                                   randomAround(c.startColor.g, c.startColorVar.g),
                                   randomAround(c.startColor.b, c.startColorVar.b),
                                   randomAround(c.startColor.a, c.startColorVar.a)});
    const Color4F end = clamped(
        {randomAround(c.endColor.r, c.endColorVar.r), randomAround(c.endColor.g, c.endColorVar.g),
         randomAround(c.endColor.b, c.endColorVar.b), randomAround(c.endColor.a, c.endColorVar.a)});
    // Keeps the divisions below finite when the drawn life is zero.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.color = start;
    // Both ends are clamped before the rate is taken, so the colour arrives at its end value as
    // life runs out. Alpha 1 to 0 over a life of 2 seconds gives -0.5 per second.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, randomAround(c.startSize, c.startSizeVar));
    // A negative end size leaves deltaSize at 0, and no random number is drawn for it.
    if (c.endSize >= 0) {
        const float endSize = std::max(0.0f, randomAround(c.endSize, c.endSizeVar));
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = randomAround(c.startSpin, c.startSpinVar);
    p.deltaRotation = (randomAround(c.endSpin, c.endSpinVar) - p.rotation) / life;

    const float angle = radians(randomAround(c.angle, c.angleVar));
    const float speed = randomAround(c.speed, c.speedVar);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = randomAround(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = randomAround(c.tangentialAccel, c.tangentialAccelVar);
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    const Rc<Node> keepAlive(this);  // removal below may drop the parent's reference
    if (m_active && m_config.emissionRate > 0) {
        const float interval = 1.0f / m_config.emissionRate;
        // With rate 40 the interval is 0.025, so the counter stops at 1.025 and one tick emits
        // about 41 particles at most, however long the frame was.
        m_emitCounter = std::min(m_emitCounter + dt, kMaxCarriedEmission + interval);
        // The small tolerance lets a counter that rounding left just under a full interval still
        // emit in this tick.
        while (m_emitCounter >= interval - 1e-6f &&
               m_particles.size() < static_cast<std::size_t>(m_config.maxParticles)) {
            emitOne();
            m_emitCounter -= interval;
        }
        // While the system is full, at most one interval is kept; otherwise the waiting time would
        // come out as a burst when particles die.
        if (m_particles.size() >= static_cast<std::size_t>(m_config.maxParticles)) {
            m_emitCounter = std::min(m_emitCounter, interval);
        }
    }
    if (m_active) {
        // Checked after emission, so the tick that reaches the duration still emits its share.
        m_elapsed += dt;
        if (m_config.duration >= 0 && m_elapsed >= m_config.duration) {
            stop();
        }
    }
    // Runs for stopped systems too, so the remaining particles live out their time. Particles born
    // this tick also move by the full dt.
    moveParticles(dt);
    if (!m_active && m_particles.empty() && m_removeWhenDone && parent()) {
        removeFromParent(true);
    }
}

void ParticleSystem::moveParticles(float dt) {
    m_quadPositions.clear();
    m_quadColors.clear();
    m_quadTexCoords.clear();
    m_quadCorners.clear();
    std::vector<Particle> alive;
    alive.reserve(m_particles.size());
    for (Particle p : m_particles) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            continue;
        }
        const float length = std::hypot(p.position.x, p.position.y);
        // A particle exactly at the origin has no outward direction, so radial and tangential
        // acceleration are zero for it.
        const Point radial = length > 0 ? p.position * (1 / length) : Point{};
        const Point tangential{-radial.y, radial.x};
        const Point acceleration =
            m_config.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes before position: with velocity 100, gravity -200 and dt 0.1, velocity
        // becomes 80 and the particle moves 8, not 10.
        p.velocity = p.velocity + acceleration * dt;
        p.position = p.position + p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;

        // A free particle is shifted back by the emitter's movement since its birth. Born at x 10
        // with the emitter now at 30, it is drawn 20 to the left and so stays put in the parent.
        const Point drawn = m_config.positionType == ParticlePositionType::Free
                                ? p.position + (p.emittedAt - position())
                                : p.position;
        // Runs before the particle is stored and its quad built, so a new size or colour shows at
        // once and persists. The drawn point is already fixed, so a changed position shows from
        // the next update.
        willWriteParticle(p, drawn);
        alive.push_back(p);

        const float half = p.size / 2;
        // Negated so that positive rotation turns clockwise with y up: at 90 degrees the corner
        // (-, +) lands at (+, +).
        const float turn = -radians(p.rotation);
        const float cs = std::cos(turn);
        const float sn = std::sin(turn);
        auto corner = [&](float x, float y) {
            return Point{drawn.x + x * cs - y * sn, drawn.y + x * sn + y * cs};
        };
        const Point quad[4] = {corner(-half, half), corner(-half, -half), corner(half, half),
                               corner(half, -half)};
        const Point uv[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        const Color4F colour = clamped(p.color);
        // Two triangles share the edge between corners 1 and 2, giving six vertices per particle,
        // while m_quadCorners keeps four.
        for (int index : {0, 1, 2, 2, 1, 3}) {
            m_quadPositions.insert(m_quadPositions.end(), {quad[index].x, quad[index].y, 0});
            m_quadColors.insert(m_quadColors.end(), {colour.r, colour.g, colour.b, colour.a});
            m_quadTexCoords.insert(m_quadTexCoords.end(), {uv[index].x, uv[index].y});
        }
        m_quadCorners.insert(m_quadCorners.end(), std::begin(quad), std::end(quad));
    }
    m_particles = std::move(alive);
}

void ParticleSystem::willWriteParticle(Particle&, Point) {}

void ParticleSystem::draw(Renderer& renderer) {
    if (!m_texture || m_quadCorners.empty()) {
        return;
    }
    m_program->use();
    m_program->setStandardUniforms(renderer.modelView());
    gl::blendFunc(m_config.blend.source, m_config.blend.destination);
    gl::bindTexture(0, m_texture->name());
    gl::enableVertexAttribs(gl::kVertexAttribPosition | gl::kVertexAttribColor |
                            gl::kVertexAttribTexCoord);
    gl::vertexAttribPointer(GLProgram::kAttribPosition, 3, m_quadPositions);
    gl::vertexAttribPointer(GLProgram::kAttribColor, 4, m_quadColors);
    gl::vertexAttribPointer(GLProgram::kAttribTexCoord, 2, m_quadTexCoords);
    onBeforeDraw();
    // Three floats make a vertex: two particles give 36 floats and 12 vertices.
    gl::drawArrays(gl::kTriangles, 0, static_cast<int>(m_quadPositions.size() / 3));

    DrawRecord record = renderer.shapeRecord(*this, "particles", m_quadCorners);
    record.texture = m_texture->name();
    record.program = ProgramCache::shared().keyOf(m_program.get());
    record.blend = m_config.blend;
    renderer.draw(std::move(record));
}

}  // namespace engine
