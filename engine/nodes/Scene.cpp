/*
 * Makes a centre-anchored scene whose init() takes its content size from the director's window
 * size.
 */
#include "Scene.h"

#include "engine/app/Director.h"

namespace engine {

Scene* Scene::create() {
    return initialised(new Scene);
}

bool Scene::init() {
    setAnchor({0.5f, 0.5f});
    setAnchoredPositioning(false);
    setContentSize(Director::shared().windowSize());
    return true;
}

}  // namespace engine
