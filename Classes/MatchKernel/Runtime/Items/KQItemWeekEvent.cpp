/*
 * Keeps the remaining count in the object itself and lowers it by one per successful use.
 */
#include "KQItemWeekEvent.h"

KQItemWeekEvent::KQItemWeekEvent(std::shared_ptr<KQItem> inner, int32_t count)
    : KQItemDecorator(std::move(inner)), m_iCount(count) {}

bool KQItemWeekEvent::IsWeekEventItem() const {
    return true;
}

int32_t KQItemWeekEvent::GetCount() {
    return m_iCount;
}

void KQItemWeekEvent::OnUsed() {
    --m_iCount;
}
