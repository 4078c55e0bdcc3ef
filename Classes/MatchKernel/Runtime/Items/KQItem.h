#pragma once
// A booster item of the level being played: the player's stock of it, and its use on the
// board (the tapped square, for the items that need one). The level creates one per row of
// the item table (Create, then Init); the week-event and balloon-event levels wrap the items
// in decorators that keep their own stock (KQItemWeekEvent, KQItemBalloonEvent).
//
//   std::shared_ptr<KQItem> item = KQItem::Create(KQITEM_ERASE_ROW);
//   item->Init(level, userData, true, itemTable.GetEntryByID(KQITEM_ERASE_ROW));
//   std::shared_ptr<const KQItemUseResult> result = item->Use({3, 5});
//
// The kinds: KQItemEraseCell, KQItemEraseRow and KQItemEraseType erase through the level,
// which counts a step for each; KQItemPlusObject and KQItemHappyObject go to the board
// controller directly. A failed use answers the shared failure result and consumes nothing.
// A use never costs a move.

#include <cstdint>
#include <memory>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Puzzle/KQUserDataTypes.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemUseResult.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQITEM_ENTRY;
class KQCellMapController;
class KQLevelRuntimeBase;
class KQUserDataBase;

class KQItem : public IJsonSerializable {
public:
    // The item of the type (0 to 4); null for any other type.
    static std::shared_ptr<KQItem> Create(KQITEM_TYPES type);

    ~KQItem() override;
    KQItem(const KQItem&) = delete;
    KQItem& operator=(const KQItem&) = delete;

    // {"m_iType", "m_pItemEntry" (the row's JSON, null without one), "m_bEnabled"}.
    Json::Value toJSON() const override;
    // Reads "m_iType" and "m_bEnabled" when present; null changes nothing, any other
    // non-object is logged and changes nothing.
    void Parse(const Json::Value& value) override;

    virtual KQITEM_TYPES GetType() const;
    // Keeps the level, the user data, the enabled flag and the row (which may be null); true.
    // Fatal without user data ("User data must be valid!") or with a row of another type
    // ("Invalid item entry").
    virtual bool Init(const std::weak_ptr<KQLevelRuntimeBase>& level,
                      const std::shared_ptr<KQUserDataBase>& userData, bool enabled,
                      const std::shared_ptr<const KQITEM_ENTRY>& entry);
    // The item is used on a tapped square.
    virtual bool IsNeedUseTarget() const;
    virtual bool IsWeekEventItem() const;
    virtual bool IsBalloonEventItem() const;
    // The board result of a use, after the stock and the level's use count took it; the
    // shared failure result when the item cannot be used there or the board had nothing to
    // act on. Fatal when the user data refuses a use it counted ("Use Item From UserData
    // Must Be Succeed!!!").
    virtual std::shared_ptr<const KQItemUseResult> Use(const KQCELLINDEX& cell);
    // In stock, and the square on the level's board (false, logged, without a level or a
    // board).
    virtual bool CanUse(const KQCELLINDEX& cell);
    // The level allows the item.
    virtual bool IsEnabled() const;
    // The uses available now (a free use that has recovered counts). Fatal without user
    // data ("User data must be valid!").
    virtual int32_t GetCount();
    // 0 while in stock; else the recovery time less the seconds since the last use (no time
    // has passed when it was never used).
    virtual int32_t GetSecondsToNextCount();
    // The row's "seconds_to_recover"; fatal without a row ("Item entry must be valid!").
    virtual int32_t GetTotalRecoverSeconds() const;
    virtual std::shared_ptr<KQLevelRuntimeBase> GetLevel() const;
    virtual std::shared_ptr<KQUserDataBase> GetUserData() const;
    // The board operation of the kind as a success result; null when it gave no step.
    virtual std::shared_ptr<KQItemUseResult> CreateResult(const KQCELLINDEX& cell) = 0;

protected:
    explicit KQItem(KQITEM_TYPES type);

    // The decorators' use: the inner item's result without touching the user data or the
    // level's counts; the failure result when CanUse fails or the board gave no step.
    std::shared_ptr<const KQItemUseResult> UseWithoutConsuming(const KQCELLINDEX& cell);
    // GetUserData; fatal without one ("User data must be valid!").
    KQUserDataBase& RequireUserData() const;
    // For the kinds' board operations: the level, or its controller, or none with a log line
    // naming the operation.
    std::shared_ptr<KQLevelRuntimeBase> LevelForUse(const char* operation) const;
    std::shared_ptr<KQCellMapController> ControllerForUse(const char* operation) const;
    // A success result {0, the type}, to be filled from the step.
    std::shared_ptr<KQItemUseResult> NewResult() const;

private:
    std::weak_ptr<KQLevelRuntimeBase> m_pLevel;
    std::shared_ptr<KQUserDataBase> m_pUserData;
    KQITEM_TYPES m_iType;
    std::shared_ptr<const KQITEM_ENTRY> m_pItemEntry;
    bool m_bEnabled = false;
};
