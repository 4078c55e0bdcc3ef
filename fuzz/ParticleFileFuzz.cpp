// The particle file reader (engine::ParticleSystem::create) over a 16 x 16 texture: a file
// either gives a system within the capacity limit or nothing, and a system it gives runs two
// seconds of frames never above its capacity.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The PNG signature and an IHDR chunk of 16 x 16 RGBA: all a headless texture load reads.
const std::string& TextureHeader() {
    static const std::string header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                                      std::string("\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\0\0\0\0", 17);
    return header;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    if (!fuzz_support::WriteFile(fuzz_support::AssetFile("gfx/particle.png"), TextureHeader()) ||
        !fuzz_support::WriteFile(fuzz_support::AssetFile("p.plist"),
                                 fuzz_support::Bytes(data, size))) {
        fuzz_support::Finding("the scratch files cannot be written");
    }
    engine::ParticleSystem* system = engine::ParticleSystem::create("p.plist");
    if (!system) {
        return 0;
    }
    const int capacity = system->config().maxParticles;
    if (capacity < 0 || capacity > engine::kMaxParticleCapacity) {
        fuzz_support::Finding("a capacity outside the limit");
    }
    for (int frame = 0; frame < 120; ++frame) {
        system->update(1.0f / 60.0f);
        if (system->particleCount() > static_cast<std::size_t>(capacity)) {
            fuzz_support::Finding("more particles than the capacity");
        }
    }
    return 0;
}
