#pragma once
// The loader of sub-file entries ("SubFile", kind "subFile"): the reader reads the entry's
// "file" as a graph of its own, whose root takes the entry's place, and applies the entry's
// node properties to that root.

#include "engine/scenes/NodeKindLoader.h"

namespace engine {

class SubFileLoader : public NodeKindLoader {
public:
    static SubFileLoader* loader();

    std::string kind() const override { return "subFile"; }
};

}  // namespace engine
