/*
 * Follows a particle system from its configuration file to its draw call: loading and refusing
 * files, copying, emission, ageing, colours, the per-particle hook and replay under a seed. Most
 * tests put a system on a running scene, advance frames, sometimes of a chosen length, and then
 * look at the live particles. The shared file emits 30 a second for 0.5 s, holds at most 12 and
 * lets particles live 0.7 to 0.9 s; many expected numbers follow from these. A subclass that
 * records each hook call shows where particles are written.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/gl/GLLog.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/SceneReader.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"
#include "support/Engine/ImageFiles.h"

namespace {

using engine::EmitterConfig;
using engine::Particle;
using engine::ParticlePositionType;
using engine::ParticleSystem;
using engine::Point;

// Every member a particle file can set, none at its default.
constexpr const char* kSpark = R"({
  "texture": "gfx/spark.png", "duration": 0.5, "emissionRate": 30, "maxParticles": 12,
  "life": 0.8, "lifeVar": 0.1, "angle": 80, "angleVar": 15, "speed": 60, "speedVar": 5,
  "gravity": [0, -100], "radialAccel": 3, "radialAccelVar": 1, "tangentialAccel": 2,
  "tangentialAccelVar": 0.5, "startSize": 12, "startSizeVar": 2, "endSize": 4,
  "endSizeVar": 1, "startSpin": 10, "startSpinVar": 5, "endSpin": 90, "endSpinVar": 10,
  "startColor": [1, 0.5, 0.25, 1], "startColorVar": [0, 0.1, 0.1, 0],
  "endColor": [0.5, 0.5, 0.5, 0], "endColorVar": [0.1, 0, 0, 0], "positionVar": [4, 2],
  "positionType": "relative", "blend": [770, 1]
})";

class ParticleSystemTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        asset("gfx/spark.png", testing_support::PngHeader({.width = 8, .height = 8}));
        asset("gfx/spark.plist", kSpark);
        m_scene = runScene();
    }

    // Adds a file to the memory tree the engine reads.
    void asset(const std::string& name, const std::string& bytes) {
        // The whole map is mounted again on each call, so files added earlier stay available and a
        // repeated name replaces its bytes.
        m_files[name] = bytes;
        engine::FileUtils::shared().mountMemory(m_files);
    }

    ParticleSystem* spark() {
        ParticleSystem* system = ParticleSystem::create("gfx/spark.plist");
        // ASSERT macros cannot be used in a function that returns a value, so a failed load is
        // reported here and the null is still passed on.
        EXPECT_NE(system, nullptr);
        return system;
    }

    std::map<std::string, std::string> m_files;
    engine::Scene* m_scene = nullptr;
};

// Counts the hook's calls per particle address and update.
class CountingSystem : public ParticleSystem {
public:
    static CountingSystem* create() { return initialised(new CountingSystem()); }
    // Grows with every hook call, so a test clears it before the frame it wants to measure.
    std::vector<Point> drawn;

protected:
    // The particle comes by reference, so a change made here stays in the system's list as well as
    // reaching the quad. The point is in the node's own space.
    void willWriteParticle(Particle& particle, Point at) override {
        drawn.push_back(at);
        particle.color.a = 0.5f;  // writable: the quad takes it
    }
};

TEST_F(ParticleSystemTest, AFileSetsEveryMemberAndItsTexture) {
    ParticleSystem* system = spark();
    const EmitterConfig& c = system->config();
    EXPECT_EQ(c.texture, "gfx/spark.png");
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_EQ(c.maxParticles, 12);
    EXPECT_FLOAT_EQ(c.gravity.y, -100);
    EXPECT_FLOAT_EQ(c.tangentialAccelVar, 0.5f);
    EXPECT_FLOAT_EQ(c.endSpinVar, 10);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColorVar.r, 0.1f);
    EXPECT_FLOAT_EQ(c.positionVar.x, 4);
    EXPECT_EQ(c.positionType, ParticlePositionType::Relative);
    // The second number of the file's blend pair is the destination factor.
    EXPECT_EQ(c.blend.destination, 1u);
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->contentSize().width, 8);
}

TEST_F(ParticleSystemTest, ACopyMatchesItsTemplateWithoutItsParticles) {
    ParticleSystem* original = spark();
    m_scene->addChild(original);
    frames(10);
    // Ten frames at 30 a second bear about five particles. Without any, the copy's count of zero
    // would prove nothing.
    ASSERT_GT(original->particleCount(), 0u);

    ParticleSystem* copy = ParticleSystem::createCopyOf(*original);
    EXPECT_EQ(copy->config(), original->config());
    EXPECT_EQ(copy->texture(), original->texture());
    EXPECT_EQ(copy->program(), original->program());
    // The copy takes the settings but starts without particles and with emission on, whatever the
    // original has reached.
    EXPECT_EQ(copy->particleCount(), 0u);
    EXPECT_TRUE(copy->isActive());
    EXPECT_FALSE(copy->removesWhenDone());
}

TEST_F(ParticleSystemTest, BadFilesGiveNullWithOneErrorLine) {
    // Each entry breaks one rule: text that does not parse, a root that is no object, a capacity
    // below zero or far too large, a vector that is too short, a string among numbers, an unknown
    // word, and a texture that does not exist.
    const std::map<std::string, std::string> cases = {
        {"notjson.plist", "{"},
        {"array.plist", "[1, 2]"},
        {"capacity.plist", R"({"maxParticles": -1})"},
        {"huge.plist", R"({"maxParticles": 1000000})"},
        {"gravity.plist", R"({"gravity": [1]})"},
        {"colour.plist", R"({"startColor": [1, 1, "1", 1]})"},
        {"type.plist", R"({"positionType": "sideways"})"},
        {"texture.plist", R"({"texture": "gfx/none.png"})"},
    };
    for (const auto& [name, bytes] : cases) {
        asset(name, bytes);
    }
    // The first name is deliberately absent from the map above, so it covers a file that cannot be
    // found.
    for (const std::string name :
         {"missing.plist", "notjson.plist", "array.plist", "capacity.plist", "huge.plist",
          "gravity.plist", "colour.plist", "type.plist", "texture.plist"}) {
        SCOPED_TRACE(name);
        testing_support::EngineLogCapture log;
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        const auto errors = log.linesAt(2);
        // Must be fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(errors.empty());
        // The last error names the particle file, except when its texture is at fault: then it
        // names the picture.
        EXPECT_NE(errors.back().text.find(name == "texture.plist" ? "gfx/none.png" : name),
                  std::string::npos)
            << errors.back().text;
    }
}

TEST_F(ParticleSystemTest, TheHookSeesEveryLiveParticleOncePerUpdate) {
    CountingSystem* system = CountingSystem::create();
    ASSERT_TRUE(system->loadFile("gfx/spark.plist"));
    m_scene->addChild(system);
    bool sawMany = false;
    // Forty frames last about 0.67 s, so both the emission and the time after it are covered.
    for (int i = 0; i < 40; ++i) {
        system->drawn.clear();
        frames(1);
        EXPECT_EQ(system->drawn.size(), system->particleCount()) << "frame " << m_frame;
        // Keeps the test from passing on a system that stays empty, where zero calls would equal
        // zero particles.
        sawMany = sawMany || system->particleCount() > 3;
        for (const Particle& p : system->particles()) {
            // Reads the alpha the hook wrote, so the update must not overwrite it afterwards.
            EXPECT_FLOAT_EQ(p.color.a, 0.5f);
        }
    }
    EXPECT_TRUE(sawMany);
}

TEST_F(ParticleSystemTest, EmissionIsBoundedByRateCapacityAndDuration) {
    ParticleSystem* system = spark();
    m_scene->addChild(system);
    frames(1, 0.1f);  // 30 a second: 3 in 0.1 s
    EXPECT_EQ(system->particleCount(), 3u);
    frames(1, 10.0f);  // a long frame: the old ones die, at most capacity are born
    EXPECT_LE(system->particleCount(), 12u);
    EXPECT_FALSE(system->isActive());  // 0.5 s of emission have passed
    // No more are born by now and one second is longer than the longest life of 0.9 s, so all must
    // be gone.
    frames(1, 1.0f);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, AFinishedSystemRemovesItselfOnlyWhenSetTo) {
    ParticleSystem* kept = spark();
    ParticleSystem* removed = spark();
    removed->setRemoveWhenDone(true);
    m_scene->addChild(kept);
    m_scene->addChild(removed);
    // That is two seconds against a worst case of 0.5 + 0.9 = 1.4.
    frames(120);  // 0.5 s of emission, at most 0.9 s of life
    EXPECT_EQ(kept->parent(), m_scene);
    // The count is checked in place of the second pointer: the scene was that system's last owner,
    // so it must not be touched after removing itself.
    EXPECT_EQ(m_scene->children().size(), 1u);
}

TEST_F(ParticleSystemTest, SystemsReplayUnderTheSameSeedBase) {
    auto run = [this](std::uint32_t seed) {
        // The base is set before the systems are created, and setting it again to the same value
        // must restart the sequence: the second run of 7 equals the first.
        ParticleSystem::setSeedBase(seed);
        ParticleSystem* first = spark();
        ParticleSystem* second = spark();
        m_scene->addChild(first);
        m_scene->addChild(second);
        frames(20);
        std::vector<float> xs;
        for (const ParticleSystem* system : {first, second}) {
            for (const Particle& p : system->particles()) {
                xs.push_back(p.position.x);
            }
            // A marker far outside any particle's position ends each system's stretch, so the two
            // can be told apart later.
            xs.push_back(-1e9f);
        }
        // Empties the scene so that the next run starts with its own two systems only.
        m_scene->removeAllChildren();
        return xs;
    };
    const std::vector<float> once = run(7);
    EXPECT_EQ(run(7), once);
    EXPECT_NE(run(8), once);
    const auto split = std::find(once.begin(), once.end(), -1e9f);
    // The first stretch ends before the first marker. The second starts after it and leaves out
    // the closing marker, hence end() - 1.
    EXPECT_NE(std::vector<float>(once.begin(), split),
              std::vector<float>(split + 1, once.end() - 1));  // each system its own numbers
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereBornRelativeOnesFollow) {
    for (const ParticlePositionType type :
         {ParticlePositionType::Free, ParticlePositionType::Relative}) {
        CountingSystem* system = CountingSystem::create();
        EmitterConfig config;
        // A sixtieth of a second at this rate would bear about sixteen; the capacity of 1 cuts
        // that to a single particle, and its life of 10 s outlasts the test.
        config.emissionRate = 1000;
        config.maxParticles = 1;
        config.life = 10;
        config.positionType = type;
        ASSERT_TRUE(system->setConfig(config));
        m_scene->addChild(system);
        frames(1);
        // Moved only after the particle is born. A free particle keeps its place in the world, so
        // seen from the node, now 100 to the right, it is at -100; a relative one moves along and
        // stays at 0.
        system->setPosition({100, 0});
        system->drawn.clear();
        frames(1);
        ASSERT_EQ(system->drawn.size(), 1u);
        EXPECT_FLOAT_EQ(system->drawn[0].x, type == ParticlePositionType::Free ? -100 : 0);
    }
}

TEST_F(ParticleSystemTest, ParticlesGoFromTheirStartColourToTheEndColourOverTheirLife) {
    ParticleSystem* system = ParticleSystem::create();
    EmitterConfig config;
    config.emissionRate = 4;  // one a frame of 0.25 s
    config.life = 1;
    config.startColor = {0.2f, 0.4f, 0.6f, 1};
    config.endColor = {0.6f, 0.4f, 0.2f, 0};
    ASSERT_TRUE(system->setConfig(config));
    m_scene->addChild(system);
    auto expectColour = [](const Particle& p, engine::Color4F expected) {
        EXPECT_NEAR(p.color.r, expected.r, 1e-5f);
        EXPECT_NEAR(p.color.g, expected.g, 1e-5f);
        EXPECT_NEAR(p.color.b, expected.b, 1e-5f);
        EXPECT_NEAR(p.color.a, expected.a, 1e-5f);
    };
    frames(1, 0.25f);
    ASSERT_EQ(system->particleCount(), 1u);
    // The particle has already aged by the frame it was born in: a quarter of its life takes red
    // from 0.2 to 0.2 + 0.4 / 4 = 0.3 and alpha from 1 to 0.75.
    expectColour(system->particles()[0], {0.3f, 0.4f, 0.5f, 0.75f});

    // A new start colour reaches the particles born after it, not those alive.
    system->setStartColor({0, 0, 1, 1});
    EXPECT_EQ(system->startColor(), (engine::Color4F{0, 0, 1, 1}));
    frames(1, 0.25f);
    ASSERT_EQ(system->particleCount(), 2u);
    // The older particle comes first and is at half its life on the old colours, so red is 0.4 and
    // alpha 0.5.
    expectColour(system->particles()[0], {0.4f, 0.4f, 0.4f, 0.5f});
    // The younger one runs from the new start colour: a quarter of the way from blue 1 to 0.2 is
    // 0.8.
    expectColour(system->particles()[1], {0.15f, 0.1f, 0.8f, 0.75f});
    // The copy takes the colour as changed at run time, not the one first configured.
    EXPECT_EQ(ParticleSystem::createCopyOf(*system)->startColor(), system->startColor());
}

TEST_F(ParticleSystemTest, AStartColourVariedPastOneIsClampedAtBirth) {
    ParticleSystem* system = ParticleSystem::create();
    EmitterConfig config;
    config.emissionRate = 1000;
    config.maxParticles = 50;
    config.life = 10;
    config.startColor = {1, 0, 0.5f, 1};
    config.startColorVar = {0.5f, 0.5f, 0.2f, 0};
    // With the end equal to the unvaried start, ageing can only pull a colour towards the middle
    // of its range, so the bounds below hold at any age.
    config.endColor = config.startColor;
    ASSERT_TRUE(system->setConfig(config));
    m_scene->addChild(system);
    // 1000 a second for 0.05 s is exactly the capacity of 50.
    frames(1, 0.05f);
    ASSERT_EQ(system->particleCount(), 50u);
    bool variedBlue = false;
    for (const Particle& p : system->particles()) {
        // Red varies over 0.5 to 1.5 and is cut at 1; green varies over -0.5 to 0.5 and is cut at
        // 0. Blue, at 0.3 to 0.7, never reaches a limit.
        EXPECT_LE(p.color.r, 1.0f);
        EXPECT_GE(p.color.r, 0.5f);
        EXPECT_GE(p.color.g, 0.0f);
        EXPECT_LE(p.color.g, 0.5f);
        EXPECT_NEAR(p.color.b, 0.5f, 0.2f + 1e-5f);
        // The bounds would also hold if no variance were applied, so at least one blue must differ
        // visibly from 0.5.
        variedBlue = variedBlue || std::abs(p.color.b - 0.5f) > 0.01f;
    }
    EXPECT_TRUE(variedBlue);
}

TEST_F(ParticleSystemTest, OneDrawOfAllQuadsWithItsTexture) {
    ParticleSystem* system = spark();
    m_scene->addChild(system);
    frames(10);
    const std::size_t live = system->particleCount();
    ASSERT_GT(live, 0u);
    // Drops the calls of the ten frames before, so the draws counted belong to the next frame.
    engine::GLLog::shared().clear();
    frames(1);
    std::vector<long long> drawCounts;
    for (const engine::GLCall& call : engine::GLLog::shared().calls()) {
        if (call.op == "drawArrays") {
            drawCounts.push_back(call.args.back());
        }
    }
    ASSERT_EQ(drawCounts.size(), 1u);
    // Six vertices make the two triangles of one quad. The count is read again after the frame
    // because particles may have been born in it.
    EXPECT_EQ(drawCounts[0], static_cast<long long>(6 * system->particleCount()));
}

TEST_F(ParticleSystemTest, ASceneFileEntryTakesTheFileAndItsInlineOverrides) {
    asset("Spark.ccbi", R"({"format": "scene/1", "root": {"class": "ParticleSystem",
        "kind": "particleSystem",
        "props": {"file": "gfx/spark.plist", "emitter": {"speed": 5, "gravity": [1, 2]}}}})");
    engine::SceneReader reader;
    // The cast gives null both for a failed read and for a node of another class, so the check
    // below covers the two.
    auto* system = dynamic_cast<ParticleSystem*>(reader.readFile("Spark.ccbi", nullptr, {}));
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->config().speed, 5);
    EXPECT_FLOAT_EQ(system->config().gravity.x, 1);
    // Life and texture are not in the inline part, so they must come from the file; speed and
    // gravity must not.
    EXPECT_FLOAT_EQ(system->config().life, 0.8f);
    EXPECT_EQ(system->config().texture, "gfx/spark.png");
}

class ParticleStateTest : public testing_support::FreshEngineFixture {};

// No frame is run here, so each change of the active state comes from the call itself. Stopping
// ends emission, and a reset starts it again with no particles.
TEST_F(ParticleStateTest, StopsAndRestarts) {
    ParticleSystem* system = ParticleSystem::create();
    EXPECT_FLOAT_EQ(system->duration(), ParticleSystem::kDurationInfinity);
    EXPECT_TRUE(system->isActive());
    system->setDuration(0.5f);
    system->stop();
    EXPECT_FALSE(system->isActive());
    system->reset();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->particleCount(), 0u);
}

}  // namespace
