/*
 * Forwards type, set-up, level, user data and board effect to the inner item, while a subclass
 * supplies GetCount and OnUsed. Use goes through the inherited UseWithoutConsuming and then
 * charges the subclass's stock.
 */
#include "KQItemDecorator.h"

#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Runs inside the initialiser list because the base class already needs the inner item's type; a
// check in the constructor body would come after the dereference.
const std::shared_ptr<KQItem>& Required(const std::shared_ptr<KQItem>& inner) {
    QOR_REQUIRE(inner, "Inner item must be valid!");
    return inner;
}

}  // namespace

// The base is initialised before m_pInner, so the type is read while the pointer is still intact
// and only then is it moved.
KQItemDecorator::KQItemDecorator(std::shared_ptr<KQItem> inner)
    : KQItem(Required(inner)->GetType()), m_pInner(std::move(inner)) {}

KQITEM_TYPES KQItemDecorator::GetType() const {
    return m_pInner->GetType();
}

bool KQItemDecorator::Init(const std::weak_ptr<KQLevelRuntimeBase>& level,
                           const std::shared_ptr<KQUserDataBase>& userData, bool enabled,
                           const std::shared_ptr<const KQITEM_ENTRY>& entry) {
    return m_pInner->Init(level, userData, enabled, entry);
}

bool KQItemDecorator::IsNeedUseTarget() const {
    return m_pInner->IsNeedUseTarget();
}

bool KQItemDecorator::IsEnabled() const {
    return m_pInner->IsEnabled();
}

std::shared_ptr<KQLevelRuntimeBase> KQItemDecorator::GetLevel() const {
    return m_pInner->GetLevel();
}

std::shared_ptr<KQUserDataBase> KQItemDecorator::GetUserData() const {
    return m_pInner->GetUserData();
}

std::shared_ptr<KQItemUseResult> KQItemDecorator::CreateResult(const KQCELLINDEX& cell) {
    return m_pInner->CreateResult(cell);
}

int32_t KQItemDecorator::GetSecondsToNextCount() {
    // A count of 0 gives 10000, a count of 1 or more gives 0.
    return GetCount() < 1 ? kNoRecoverSeconds : 0;
}

int32_t KQItemDecorator::GetTotalRecoverSeconds() const {
    return kNoRecoverSeconds;
}

std::shared_ptr<const KQItemUseResult> KQItemDecorator::Use(const KQCELLINDEX& cell) {
    std::shared_ptr<const KQItemUseResult> result = UseWithoutConsuming(cell);
    if (result->m_iResult == KQITEM_USE_SUCCESS) {
        OnUsed();
    }
    return result;
}
