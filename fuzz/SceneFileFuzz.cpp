// The scene-file reader (engine::SceneReader) over any bytes, read as "Case.ccbi" of the asset
// tree beside a fixed sub-file "Strip.ccbi" (so that an input may include itself or the strip):
// a read gives a graph and no error line of its own, or null and exactly one; a graph plays each
// of its timelines to the end; whatever a read made is gone with its holders. The caches log
// the pictures and fonts an entry names that cannot be had on their own lines, and the read
// goes on without them, so only the reader's lines count.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/EngineLog.h"
#include "engine/Object.h"
#include "engine/app/Director.h"
#include "engine/gl/ProgramCache.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kStrip = R"({"format": "scene/1", "timelines": [{"name": "Shine", "duration": 1}],
  "root": {"class": "Layer", "kind": "layer", "props": {"size": [200, 50]},
           "tracks": {"Shine": {"scale": [[0, 1], [1, 2, "out"]]}},
           "children": [{"class": "Layer", "kind": "layer", "member": {"name": "m_pBar", "target": "root"}}]}})";

int g_errors = 0;

void PlayAll(engine::SceneReader& reader, engine::Node* root) {
    engine::Director& director = engine::Director::shared();
    director.runningScene()->addChild(root);
    engine::TimelineManager* timelines = reader.timelineManager();
    for (const std::string& name : timelines->names()) {
        timelines->run(name);
        director.mainLoop(1.0f / 60);
        director.mainLoop(1e7f);
        if (!timelines->runningName().empty()) {
            fuzz_support::Finding("a timeline ran past its duration");
        }
    }
    root->removeFromParent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    if (!fuzz_support::WriteFile(fuzz_support::AssetFile("Case.ccbi"),
                                 fuzz_support::Bytes(data, size)) ||
        !fuzz_support::WriteFile(fuzz_support::AssetFile("Strip.ccbi"), kStrip)) {
        fuzz_support::Finding("the scratch files cannot be written");
    }
    engine::Director& director = engine::Director::shared();
    director.runFirstScene(engine::Scene::create());
    director.mainLoop(1.0f / 60);
    // The registry's loaders and the built-in programs sprites use are made on first use.
    engine::LoaderRegistry::shared();
    engine::ProgramCache::shared();
    const std::size_t before = engine::liveObjectCount();
    g_errors = 0;
    engine::setLogSink([](int level, const std::string& line) {
        g_errors += level == engine::kLogError && line.starts_with("scene file ") ? 1 : 0;
    });
    {
        engine::SceneReader reader;
        engine::Node* root = reader.readFile("Case.ccbi", nullptr, {320, 480});
        if (g_errors != (root ? 0 : 1)) {
            fuzz_support::Finding(
                "a read did not log exactly one error line when, and only when, it failed");
        }
        if (root) {
            PlayAll(reader, root);
        }
    }
    director.mainLoop(1.0f / 60);
    if (engine::liveObjectCount() != before) {
        fuzz_support::Finding("a read left objects alive");
    }
    fuzz_support::QuietLogs();
    return 0;
}
