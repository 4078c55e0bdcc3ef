#pragma once
// The root of what the director shows: the window's design size, placed by its origin.

#include "engine/nodes/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    bool init() override;
    std::string className() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
