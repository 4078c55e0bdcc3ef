#pragma once
// Level data records that the board reads: one cell (KQCellData5), one initial object
// (KQObjectData2) and the board's cells (KQCellMapData). Records are stored row by row: the
// record of column x, row y is at index x + y * size.
//
// JSON (the level file's "cells" and "objects" entries):
//   cell   {"type", "frozen", "collectible", "genCell", "genClimber", "conveyorDir"}
//   object {"type", "angry", "bIsClimber"}

#include <cstdint>
#include <vector>

#include "Classes/MatchKernel/KQBaseDef.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQCellData5 {
    int32_t m_iCellType = 0;  // 0 no cell, 1 ordinary ... 6 conveyor
    bool m_bIsFrozen = false;
    bool m_bIsGenCell = false;
    bool m_bIsCollectible = false;
    bool m_bIsClimberGen = false;
    int32_t m_iConveyorDir = KQDIRECTION_UP;  // a KQDIRECTION flag

    Json::Value toJSON() const;
    // Reads type, frozen, collectible and genCell; the climber-generator flag and the
    // conveyor direction become 0. A non-object value changes nothing.
    void Parse(const Json::Value& value);
};

struct KQObjectData2 {
    KQOBJECT_TYPE m_iType = 0;  // 0 random piece, -1 empty
    bool m_bIsAngry = false;
    bool m_bIsClimber = false;

    Json::Value toJSON() const;
    // Reads type and angry. A non-object value changes nothing.
    void Parse(const Json::Value& value);
};

class KQCellMapData : public IJsonSerializable {
public:
    // Replaces size and records; a record count other than size * size is fatal ("FATAL
    // at" form, runtime error "Cell size must be cellmapsize * cellmapsize").
    void SetCellData(int32_t size, const std::vector<KQCellData5>& cells);

    int32_t GetCellMapSize() const { return m_iMapSize; }
    const std::vector<KQCellData5>& GetCellData() const { return m_aCells; }
    // Number of records with the climber-generator flag.
    int32_t GetClimberGenCount() const { return m_iClimberGenCount; }

    // The "cells" array; Parse replaces the records from an array and keeps the size.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

private:
    void CountClimberGenerators();

    std::vector<KQCellData5> m_aCells;
    int32_t m_iMapSize = 0;
    int32_t m_iClimberGenCount = 0;
};
