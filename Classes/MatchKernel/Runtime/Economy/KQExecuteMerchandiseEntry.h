#pragma once
// A merchandise row charged at another base price than the table's (the balloon event's item
// prices): a copy of the row whose base price is replaced; the row's other answers stay.
//
//   EXECUTE_MERCHANDISE_TABLE_ENTRY charged(*row);
//   charged.SetPriceNumber(13);
//   merchandiseLogic->ExecuteMerchandise(charged);

#include <cstdint>

#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"

struct EXECUTE_MERCHANDISE_TABLE_ENTRY : public MERCHANDISE_TABLE_ENTRY {
    // The row must outlive the copy.
    explicit EXECUTE_MERCHANDISE_TABLE_ENTRY(const MERCHANDISE_TABLE_ENTRY& row)
        : MERCHANDISE_TABLE_ENTRY(row), m_pRow(&row) {}

    void SetPriceNumber(int32_t price) { m_iPriceNumber = price; }
    int32_t GetCashPrice() const override { return m_pRow->GetCashPrice(); }

private:
    const MERCHANDISE_TABLE_ENTRY* m_pRow;
};
