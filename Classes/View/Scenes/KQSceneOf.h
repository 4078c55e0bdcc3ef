#pragma once
// The engine scene of a scene layer, as each scene's static scene function builds it.

class GameBaseScene;

namespace engine {
class Scene;
}

// A new engine scene holding the layer; null, with the error line noScene or noLayer, when
// the scene or the layer (null: its create failed) is missing.
engine::Scene* KQSceneOf(GameBaseScene* layer, const char* noScene, const char* noLayer);
