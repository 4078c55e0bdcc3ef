/*
 * Keeps a label in step with one number of the player's record. The derived class passes in the
 * label name, the function that reads the number, the events and the buy action; loading then
 * binds the label, fetches the record, shows the number and subscribes to the events.
 */
#include "KQCCBUserCounter.h"

#include <utility>

#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQLabel.h"

KQCCBUserCounter::KQCCBUserCounter(std::string labelName, CountOf countOf,
                                   std::initializer_list<int> events, std::string buySelector,
                                   Buy buy)
    : m_strLabelName(std::move(labelName)),
      m_fnCountOf(countOf),
      m_aEvents(events),
      m_strBuySelector(std::move(buySelector)),
      m_fnBuy(buy) {}

engine::MenuHandler KQCCBUserCounter::resolveMenuHandler(engine::Object* target,
                                                         const std::string& name) {
    if (target == this && name == m_strBuySelector) {
        // The function pointer is copied, so the handler itself holds no reference to the counter.
        return [buy = m_fnBuy](engine::Node*) { buy(); };
    }
    return KQCCBControl::resolveMenuHandler(target, name);
}

bool KQCCBUserCounter::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    KQCCBAnimNode::bindMember(target, name, node);
    if (target != this || name != m_strLabelName) {
        return false;
    }
    m_pLabel = KQLabel::CreateMember(this, node, name);
    return true;
}

void KQCCBUserCounter::onNodeLoaded(engine::Node*, engine::Loader*) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // Without a runtime the record is null; the events are still followed, but Refresh then writes
    // nothing.
    SetupUserData(runtime ? runtime->GetUserData() : nullptr);
}

void KQCCBUserCounter::SetupUserData(std::shared_ptr<KQUserData> userData) {
    m_pUserData = std::move(userData);
    Refresh();
    for (const int event : m_aEvents) {
        // Refresh reads the record anew at each event, so the event's own data is not needed.
        ListenOnEvent(event, [this](const QorEvent&) { Refresh(); });
    }
}

void KQCCBUserCounter::Refresh() {
    if (m_pLabel && m_pUserData) {
        m_pLabel->setString(NumberWithThousandSep(m_fnCountOf(*m_pUserData)));
    }
}
