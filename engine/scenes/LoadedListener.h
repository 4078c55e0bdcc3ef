#pragma once
// A node told by the scene reader that it and all its children have been read (children are
// told before their parents).

namespace engine {

class Loader;
class Node;

class LoadedListener {
public:
    virtual ~LoadedListener() = default;
    virtual void onNodeLoaded(Node* node, Loader* loader) = 0;
};

}  // namespace engine
