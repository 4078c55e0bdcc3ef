#pragma once
// "a:node,timeline": plays the timeline of a member node's scene file with no tween; a node
// without that timeline is skipped. With fewer than two items the closure does nothing;
// items past the second are ignored. A missing node is fatal when the closure is made.

#include <string>

#include "Classes/View/Framework/KQCCBClosure.h"

class KQPlayCCBAnimClosure : public KQCCBClosure {
public:
    KQPlayCCBAnimClosure(KQCCBNodeHelper& helper, std::string arguments);

    void onCallback(engine::Node* sender) override;

private:
    engine::Node* m_pTarget = nullptr;  // held by the helper's members
    std::string m_strSequence;
};
