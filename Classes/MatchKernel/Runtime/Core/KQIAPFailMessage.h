#pragma once
// A store purchase that failed, was cancelled or erred, handled once a user is bound: its
// completion lowers the purchase overlay, an offer being bought ends, and the player is told
// "Purchase Failed".
//
//   messages.AddMessage(std::make_shared<KQIAPFailMessage>(productId, [] { /* overlay off */ }));

#include <functional>
#include <string>

#include "Classes/MatchKernel/Runtime/Core/KQMessageUserShouldInited.h"

class KQIAPFailMessage : public KQMessageUserShouldInited {
public:
    // The completion is required (fatal "must be valid handler!" without one). Clears the
    // purchase place of the tracking listener.
    KQIAPFailMessage(std::string productId, std::function<void()> completion);
    void Handle() override;

private:
    std::string m_strProductId;
    std::function<void()> m_fnCompletion;
};
