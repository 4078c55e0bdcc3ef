/*
 * The target is resolved once, at construction, while the timeline is looked up at each callback.
 * With too few items m_pTarget stays null, which is what the callback tests first.
 */
#include "KQPlayCCBAnimClosure.h"

#include "Classes/View/Framework/KQCCBNodeHelper.h"
#include "Classes/View/Framework/KQViewHelpers.h"

KQPlayCCBAnimClosure::KQPlayCCBAnimClosure(KQCCBNodeHelper& helper, std::string arguments)
    : KQCCBClosure(helper, std::move(arguments)) {
    const std::vector<std::string> items = Items();
    if (items.size() >= 2) {
        m_pTarget = m_kHelper.GetVar(items[0]);
        m_strSequence = items[1];
    }
}

void KQPlayCCBAnimClosure::onCallback(engine::Node*) {
    if (m_pTarget && HasCCBAnimation(m_pTarget, m_strSequence)) {
        PlayCCBAnimation(m_pTarget, m_strSequence, 0);
    }
}
