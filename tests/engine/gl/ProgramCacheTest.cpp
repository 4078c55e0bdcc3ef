/*
 * Checks the shared cache that maps keys to GL programs: the built-in ones it makes itself and
 * those added by callers. The built-ins are judged by their uniform locations and by the attribute
 * bindings found in the GL log. Replacing an entry swaps the program under a key, while reloading
 * rebuilds the same program objects, so pointers handed out earlier stay valid.
 */
#include "engine/gl/ProgramCache.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/gl/GLLog.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"

namespace {

using ProgramCacheTest = testing_support::FreshEngineFixture;

// The attribute names bound to the program, by location.
std::set<std::pair<long long, std::string>> attributesOf(const engine::GLProgram& program) {
    // Depends on the log still holding the build of the program; after a clear() the result would
    // be empty. The set orders by location, so the order of binding does not matter.
    std::set<std::pair<long long, std::string>> bound;
    for (const engine::GLCall& call : engine::GLLog::shared().calls()) {
        if (call.op == "bindAttribLocation" && call.args[0] == program.programName()) {
            bound.emplace(call.args[1], call.text);
        }
    }
    return bound;
}

TEST_F(ProgramCacheTest, HoldsTheFourBuiltInsWithTheirAttributesAndUniforms) {
    using Attributes = std::set<std::pair<long long, std::string>>;
    // Slots are fixed across programs: one that does without colour still has its texture
    // coordinates at 2, not 1.
    const Attributes all{{0, "a_position"}, {1, "a_color"}, {2, "a_texCoord"}};
    const struct {
        const char* key;
        Attributes attributes;
        std::vector<std::string> uniforms;
    } cases[] = {
        {"builtin.sprite", all, {"u_mvpMatrix", "u_texture"}},
        {"builtin.color", {{0, "a_position"}, {1, "a_color"}}, {"u_mvpMatrix"}},
        {"builtin.alphaTest", all, {"u_mvpMatrix", "u_texture", "u_alphaValue"}},
        {"ShaderPositionTexture_uColor",
         {{0, "a_position"}, {2, "a_texCoord"}},
         {"u_mvpMatrix", "u_texture", "u_color"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const engine::GLProgram* program = engine::ProgramCache::shared().program(c.key);
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(program->isLinked());
        EXPECT_EQ(attributesOf(*program), c.attributes);
        for (const std::string& uniform : c.uniforms) {
            // Any location from 0 up will do, since what counts is that the uniform is declared
            // and the program linked.
            EXPECT_GE(program->uniformLocation(uniform), 0) << uniform;
        }
    }
    EXPECT_EQ(engine::ProgramCache::shared().program("builtin.none"), nullptr);
}

TEST_F(ProgramCacheTest, AddRetainsAndARepeatReplaces) {
    engine::ProgramCache& cache = engine::ProgramCache::shared();
    engine::Rc<engine::GLProgram> first(engine::GLProgram::create());
    engine::Rc<engine::GLProgram> second(engine::GLProgram::create());
    // Both programs are created alike, so this count serves as the baseline for either. After the
    // replacement the second is one above it, and the first is back to it because the cache let it
    // go.
    const unsigned before = second->retainCount();
    cache.add(first.get(), "Water");
    cache.add(second.get(), "Water");
    EXPECT_EQ(cache.program("Water"), second.get());
    EXPECT_EQ(second->retainCount(), before + 1);
    EXPECT_EQ(first->retainCount(), before);
}

TEST_F(ProgramCacheTest, ReloadDefaultsBuildsTheBuiltInsAgainInPlace) {
    engine::ProgramCache& cache = engine::ProgramCache::shared();
    engine::GLProgram* sprite = cache.program(engine::ProgramCache::kSprite);
    // Name and location are noted before the reload, because the same object is overwritten by it.
    // The name must change, as proof of a new GL program, while the location must not.
    const unsigned before = sprite->programName();
    const int texture = sprite->uniformLocation("u_texture");
    testing_support::EngineLogCapture log;
    cache.reloadDefaults();
    EXPECT_EQ(cache.program(engine::ProgramCache::kSprite), sprite);
    EXPECT_NE(sprite->programName(), before);
    EXPECT_TRUE(sprite->isLinked());
    EXPECT_EQ(sprite->uniformLocation("u_texture"), texture);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "programs: the built-in programs were built again");
}

}  // namespace
