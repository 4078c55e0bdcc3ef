#pragma once
// What a timeline callback of a scene file runs: a closure made from one command of the node
// helper's language (KQCCBNodeHelper.h), keeping the helper and the command's argument text.
// Subclasses parse the arguments when made and act in onCallback.

#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Node;
}

class KQCCBNodeHelper;

class KQCCBClosure : public engine::Object {
public:
    KQCCBClosure(KQCCBNodeHelper& helper, std::string arguments)
        : m_kHelper(helper), m_strArguments(std::move(arguments)) {}

    // Called by the timeline when it reaches the keyframe.
    virtual void onCallback(engine::Node* sender) = 0;

protected:
    // The arguments split at every ",", empty items dropped, nothing trimmed.
    std::vector<std::string> Items() const;

    KQCCBNodeHelper& m_kHelper;
    std::string m_strArguments;
};
