/*
 * Holds what the item kinds share: creation by type, stock and recovery time, and the order of a
 * use. Use checks the stock and the square, lets the kind's CreateResult act on the board, and
 * only then takes one from the user data and counts it in the level. Init must come before these
 * calls, since they need the user data and the level it stores. The level is held weakly, so each
 * operation locks it again and copes with its absence.
 */
#include "KQItem.h"

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemEraseCell.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemEraseRow.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemEraseType.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemHappyObject.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemPlusObject.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataBase.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

// Each kind is made with only its type set; the caller must still call Init before using it.
std::shared_ptr<KQItem> KQItem::Create(KQITEM_TYPES type) {
    switch (type) {
        case KQITEM_ERASE_CELL:
            return std::make_shared<KQItemEraseCell>();
        case KQITEM_ERASE_ROW:
            return std::make_shared<KQItemEraseRow>();
        case KQITEM_ERASE_TYPE:
            return std::make_shared<KQItemEraseType>();
        case KQITEM_PLUS_OBJECT:
            return std::make_shared<KQItemPlusObject>();
        case KQITEM_MAKE_HAPPY:
            return std::make_shared<KQItemHappyObject>();
        default:
            return nullptr;
    }
}

KQItem::KQItem(KQITEM_TYPES type) : m_iType(type) {}

KQItem::~KQItem() = default;

Json::Value KQItem::toJSON() const {
    // The value starts as null and becomes an object at the first key written.
    Json::Value value;
    // Type and enabled flag go through the virtual getters, so a subclass that overrides them is
    // written with its own answers.
    value["m_iType"] = GetType();
    value["m_pItemEntry"] = m_pItemEntry ? m_pItemEntry->toJSON() : Json::Value();
    value["m_bEnabled"] = IsEnabled();
    return value;
}

void KQItem::Parse(const Json::Value& value) {
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        QorLog(2, "%s:%d, %s", "Parse", __LINE__, "Item data must be an object");
        return;
    }
    // A missing key reads as null and fails the type test, so the current value stays. The item
    // row that toJSON writes is not read back.
    if (value["m_iType"].isInt()) {
        m_iType = static_cast<KQITEM_TYPES>(value["m_iType"].asInt());
    }
    if (value["m_bEnabled"].isBool()) {
        m_bEnabled = value["m_bEnabled"].asBool();
    }
}

KQITEM_TYPES KQItem::GetType() const {
    return m_iType;
}

bool KQItem::Init(const std::weak_ptr<KQLevelRuntimeBase>& level,
                  const std::shared_ptr<KQUserDataBase>& userData, bool enabled,
                  const std::shared_ptr<const KQITEM_ENTRY>& entry) {
    QOR_REQUIRE(userData, "User data must be valid!");
    // Checked before anything is stored, because the row supplies the recovery time and must
    // describe this same type.
    if (entry && entry->GetType() != GetType()) {
        QOR_CONTEXT()
            .print_current_val(static_cast<int32_t>(entry->GetType()), "pItemEntry->GetType()")
            .print_current_val(static_cast<int32_t>(GetType()), "GetType()");
        AbortWithError("Invalid item entry");
    }
    // A weak reference, so the item does not keep its level alive.
    m_pLevel = level;
    m_pUserData = userData;
    m_bEnabled = enabled;
    m_pItemEntry = entry;
    return true;
}

bool KQItem::IsNeedUseTarget() const {
    return true;
}

bool KQItem::IsWeekEventItem() const {
    return false;
}

bool KQItem::IsBalloonEventItem() const {
    return false;
}

// CanUse runs first because CreateResult may change the board. A null from the kind becomes the
// shared failure result, so callers can read the result without a null test.
std::shared_ptr<const KQItemUseResult> KQItem::UseWithoutConsuming(const KQCELLINDEX& cell) {
    if (!CanUse(cell)) {
        return KQItemUseResult::GenFailResult();
    }
    std::shared_ptr<const KQItemUseResult> result = CreateResult(cell);
    return result ? result : KQItemUseResult::GenFailResult();
}

std::shared_ptr<const KQItemUseResult> KQItem::Use(const KQCELLINDEX& cell) {
    std::shared_ptr<const KQItemUseResult> result = UseWithoutConsuming(cell);
    if (result->m_iResult != KQITEM_USE_SUCCESS) {
        return result;
    }
    // The board has already changed here and CanUse saw stock, so a refusal means the two disagree
    // and is fatal rather than reported as a failed use.
    const bool used = RequireUserData().UseItem(GetType());
    QOR_REQUIRE(used, "Use Item From UserData Must Be Succeed!!!");
    // If the level is gone by now, the stock is still taken and only the level's count is skipped.
    if (const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel()) {
        level->IncreaseItemUsed(GetType());
    }
    return result;
}

// Stock is tested first, so an item that has run out fails without the log line about the board.
bool KQItem::CanUse(const KQCELLINDEX& cell) {
    if (GetCount() <= 0) {
        return false;
    }
    const std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    const std::shared_ptr<KQCellMap> map = level ? level->GetCellMap() : nullptr;
    if (!map) {
        QorLog(2, "%s:%d, %s", "CanUse", __LINE__, "Items are used on the board of a level");
        return false;
    }
    const int32_t size = map->GetMapSize();
    // The board is square, so one size bounds both coordinates: with size 9, x and y run from 0 to
    // 8.
    return cell.x >= 0 && cell.x < size && cell.y >= 0 && cell.y < size;
}

bool KQItem::IsEnabled() const {
    return m_bEnabled;
}

KQUserDataBase& KQItem::RequireUserData() const {
    const std::shared_ptr<KQUserDataBase> userData = GetUserData();
    QOR_REQUIRE(userData, "User data must be valid!");
    return *userData;
}

int32_t KQItem::GetCount() {
    return RequireUserData().GetAvaiableItemCount(GetType());
}

int32_t KQItem::GetSecondsToNextCount() {
    if (GetCount() > 0) {
        return 0;
    }
    const int64_t lastUse = RequireUserData().GetLastUseTime(GetType());
    // A last use of 0 stands for never used and leaves the full recovery time. With 3600 seconds
    // to recover and a use 600 seconds ago, the answer is 3000.
    const int64_t passed = lastUse == 0 ? 0 : KQClock::Get().WallSeconds() - lastUse;
    return static_cast<int32_t>(GetTotalRecoverSeconds() - passed);
}

int32_t KQItem::GetTotalRecoverSeconds() const {
    QOR_REQUIRE(m_pItemEntry, "Item entry must be valid!");
    return m_pItemEntry->m_iSecondsToRecover;
}

std::shared_ptr<KQLevelRuntimeBase> KQItem::GetLevel() const {
    return m_pLevel.lock();
}

// RequireUserData goes through this virtual getter, so an override also changes where stock and
// last use are read.
std::shared_ptr<KQUserDataBase> KQItem::GetUserData() const {
    return m_pUserData;
}

// The returned pointer keeps the level alive while the caller works on it.
std::shared_ptr<KQLevelRuntimeBase> KQItem::LevelForUse(const char* operation) const {
    std::shared_ptr<KQLevelRuntimeBase> level = GetLevel();
    if (!level) {
        QorLog(2, "%s:%d, %s", operation, __LINE__, "The level of the item is gone");
    }
    return level;
}

// Logs once at most: a missing level is already logged by LevelForUse, a missing controller here.
std::shared_ptr<KQCellMapController> KQItem::ControllerForUse(const char* operation) const {
    const std::shared_ptr<KQLevelRuntimeBase> level = LevelForUse(operation);
    if (!level) {
        return nullptr;
    }
    std::shared_ptr<KQCellMapController> controller = level->GetCellMapController();
    if (!controller) {
        QorLog(2, "%s:%d, %s", operation, __LINE__, "The level has no board controller");
    }
    return controller;
}

// Marked as success from the start, so a kind whose board operation gave no step must return null
// instead of this.
std::shared_ptr<KQItemUseResult> KQItem::NewResult() const {
    return std::make_shared<KQItemUseResult>(KQITEM_USE_SUCCESS, GetType());
}
