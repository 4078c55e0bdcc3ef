// The binary and JSON forms of a level file hold their records to the same rules: each form
// reads back what it writes, and what one refuses the other refuses too.

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelRecordRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/SampleLevel.h"
#include "support/Data/StringFile.h"
#include "support/LogCapture.h"

using testing_support::LogCapture;
using testing_support::SampleLevel;
using testing_support::StringFile;

namespace {

// The sample with only what both forms carry: targets in the order the binary reader sorts
// them into, the weights the JSON arrays give back, and neither climber flags, conveyor
// directions, climber data nor the boss target's value, which the JSON form leaves out.
KQLevelData BothFormsLevel() {
    KQLevelData level = SampleLevel();
    level.m_iGameType = KQLEVEL_TYPE_NORMAL;
    // The loop works on a local copy of the cells, so the changes reach the level only through
    // SetCellData. The side given there has to fit the cell count: 2 stands for 2 by 2, four
    // records.
    std::vector<KQCellData5> cells = level.m_CellMapData.GetCellData();
    for (KQCellData5& cell : cells) {
        cell.m_bIsClimberGen = false;
        cell.m_iConveyorDir = 0;
    }
    level.m_CellMapData.SetCellData(2, cells);
    std::vector<KQObjectData2> objects = level.m_ObjectMapData.GetObjectData();
    for (KQObjectData2& object : objects) {
        object.m_bIsClimber = false;
    }
    level.m_ObjectMapData.SetInitialObjects(2, objects);
    // Unlike the cells and objects above, the drop columns are edited in place through references,
    // so nothing has to be put back.
    for (KQGenDropObjects::Column& column : level.m_GenDropObjects.GetColumns()) {
        for (KQObjectData2& object : column) {
            object.m_bIsClimber = false;
        }
    }
    level.m_LevelTargets.m_aTargets.clear();
    level.SyncTargetToLevelData(1, 30, false);
    level.SyncTargetToLevelData(5, 12, false);
    level.m_LevelTargets.m_pBossTarget->m_fValue = 0;
    level.m_ObjGenProb.m_mapNormalProbs = {{1, 10}, {3, 5}, {6, 0}};
    // The entries are derived from the maps, so they are rebuilt once the map has been replaced;
    // without this they would still describe the sample's weights. Type 6 keeps a weight of 0, so
    // a zero weight has to survive both forms too.
    level.m_ObjGenProb.RebuildEntriesFromMaps();
    level.m_ClimberData = KQClimberData();
    return level;
}

// Writes the level to an in-memory file and returns the bytes. The tests also use these bytes to
// compare whole levels: two levels count as equal when their binary forms match, so a difference
// the binary form does not carry goes unnoticed.
std::string Binary(const KQLevelData& level) {
    StringFile file("level.bin");
    level.SaveBinary(&file);
    return file.bytes();
}

std::string JsonText(const KQLevelData& level) {
    StringFile file("level.json");
    level.SaveJson(&file);
    return file.bytes();
}

// Changes one object through a copy of the list and puts it back with the map's own size, so the
// type is the only thing that differs. The index is not checked and must lie within the object
// list.
void SetObjectType(KQLevelData& level, size_t index, KQOBJECT_TYPE type) {
    std::vector<KQObjectData2> objects = level.m_ObjectMapData.GetObjectData();
    objects[index].m_iType = type;
    level.m_ObjectMapData.SetInitialObjects(level.m_ObjectMapData.GetObjectMapSize(), objects);
}

// Resizes cells, objects and drop columns together, so that the size itself is what a reader
// judges and not a mismatch between the three. Side 9 gives 81 cells, 81 objects and 9 columns;
// side 0 gives empty lists.
void SetBoard(KQLevelData& level, int32_t side) {
    KQCellData5 cell;
    cell.m_iCellType = KQCELL_TYPE_ORDINARY;
    cell.m_iConveyorDir = 0;
    level.m_CellMapData.SetCellData(side, std::vector<KQCellData5>(side * side, cell));
    level.m_ObjectMapData.SetInitialObjects(side, std::vector<KQObjectData2>(side * side));
    level.m_GenDropObjects.Init(side);
}

}  // namespace

TEST(KQLevelRecordRulesTest, EachFormReadsBackWhatItWritesAndBothGiveTheSameLevel) {
    const KQLevelData written = BothFormsLevel();
    KQLevelData fromBinary;
    KQLevelData fromJson;
    StringFile binary("level.bin", Binary(written));
    StringFile json("level.json", JsonText(written));
    // Both loads are asserted because the comparisons below mean nothing for a level that was not
    // read. Comparing the level read from JSON by its binary bytes, and the one read from binary
    // by its JSON, catches a value that either form loses or changes.
    ASSERT_TRUE(fromBinary.Load(&binary));
    ASSERT_TRUE(fromJson.Load(&json));
    EXPECT_EQ(Binary(fromBinary), Binary(written));
    EXPECT_EQ(Binary(fromJson), Binary(written));
    EXPECT_EQ(fromJson.toJSON(), written.toJSON());
    EXPECT_EQ(fromBinary.toJSON(), written.toJSON());
}

TEST(KQLevelRecordRulesTest, WhatOneFormRefusesTheOtherRefusesToo) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*damage)(KQLevelData&);
        bool formRefuses;   // the form's reader refuses it
        bool checkRefuses;  // the load-time level check refuses it
    };
    // Each case breaks one thing in an otherwise good level. The two flags differ where a record
    // is well formed but not playable: with no board both forms read the level, and only Load
    // turns it down.
    const Case cases[] = {
        {"a board of 9 by 9", [](KQLevelData& l) { SetBoard(l, 9); }, true, true},
        {"a board of 8 by 8", [](KQLevelData& l) { SetBoard(l, 8); }, false, false},
        {"no board", [](KQLevelData& l) { SetBoard(l, 0); }, false, true},
        {"an object type the factory refuses", [](KQLevelData& l) { SetObjectType(l, 1, 37); },
         true, true},
        {"an object type standing for a generated one",
         [](KQLevelData& l) { SetObjectType(l, 1, 64); }, false, false},
        {"a drop type the factory refuses",
         [](KQLevelData& l) { l.m_GenDropObjects.GetColumns()[1][0].m_iType = 45; }, true, true},
        {"9 drop columns", [](KQLevelData& l) { l.m_GenDropObjects.Init(9); }, true, true},
        {"a zero weight of a type without an object",
         [](KQLevelData& l) { l.m_ObjGenProb.m_mapNormalProbs[40] = 0; }, true, true},
        {"a weight of type 0", [](KQLevelData& l) { l.m_ObjGenProb.m_mapAngryProbs[0] = 4; }, true,
         true},
        {"generation steps of a type without an object",
         [](KQLevelData& l) {
             // The range 1 to 2 is in order, so the type is the only reason to refuse this.
             l.m_ObjGenProb.m_mapRangeSteps[38] = {{1, 2}};
         },
         true, true},
        {"an inverted generation step range",
         [](KQLevelData& l) {
             l.m_ObjGenProb.m_mapRangeSteps[7] = {{9, 3}};
         },
         true, true},
        {"a generation step before 0",
         [](KQLevelData& l) {
             // The range runs upwards from -2 to 3, so the forms accept it; only the level check
             // objects to the negative start.
             l.m_ObjGenProb.m_mapRangeSteps[7] = {{-2, 3}};
         },
         false, true},
        {"a cell type play does not know",
         [](KQLevelData& l) {
             std::vector<KQCellData5> cells = l.m_CellMapData.GetCellData();
             cells[0].m_iCellType = 7;
             l.m_CellMapData.SetCellData(2, cells);
         },
         false, true},
        {"no targets", [](KQLevelData& l) { l.m_LevelTargets.m_aTargets.clear(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh level, so damage does not pile up from one case to the
        // next.
        KQLevelData damaged = BothFormsLevel();
        c.damage(damaged);
        // A record other than the damaged level, in what both forms carry.
        KQLevelData before = SampleLevel();
        // The JSON form does not carry these two, so they start out as they are in the damaged
        // level. Otherwise a value left over from this record could make the JSON read differ from
        // the binary one.
        before.m_ClimberData = KQClimberData();
        before.m_LevelTargets.m_pBossTarget->m_fValue = 0;

        KQLevelData binaryRead = before;
        StringFile binary("level.bin", Binary(damaged));
        EXPECT_EQ(binaryRead.LoadBinary(&binary), !c.formRefuses);
        KQLevelData jsonRead = before;
        {
            LogCapture log;
            EXPECT_EQ(jsonRead.TryParse(damaged.toJSON()), !c.formRefuses);
            // The message must appear exactly when the form refuses, so an accepted level that
            // logs it fails as well.
            EXPECT_EQ(log.contains("KQLevelData::Parse: ", 2), c.formRefuses);
        }
        // A refused read must leave the level it was called on as it was, with no half-read
        // records. An accepted one must give the same level from either form.
        if (c.formRefuses) {
            EXPECT_EQ(Binary(binaryRead), Binary(before));
            EXPECT_EQ(Binary(jsonRead), Binary(before));
        } else {
            EXPECT_EQ(Binary(jsonRead), Binary(binaryRead));
        }

        for (const char* name : {"level.bin", "level.json"}) {
            SCOPED_TRACE(name);
            StringFile file(name,
                            std::string(name) == "level.bin" ? Binary(damaged) : JsonText(damaged));
            KQLevelData loaded = before;
            LogCapture log;
            // Load applies the form's rules and the level check, so either one is enough to
            // refuse. With cell type 7 the form reads the file, yet Load returns false and the
            // level keeps its earlier content.
            EXPECT_EQ(loaded.Load(&file), !(c.formRefuses || c.checkRefuses));
            if (c.formRefuses || c.checkRefuses) {
                EXPECT_EQ(Binary(loaded), Binary(before));
                EXPECT_TRUE(log.contains(name, 2));
            }
        }
    }
}

TEST(KQLevelRecordRulesTest, TheRulesAnswerTheirArgumentOrNameWhatBrokeThem) {
    EXPECT_EQ(KQLevelRecordRules::BoardSide(0, "cell"), 0);
    EXPECT_EQ(KQLevelRecordRules::BoardSide(64, "cell"), 8);
    // 2 and 63 are not square numbers, 81 is the square of 9 and so one side too large, and -1 is
    // no count at all.
    for (int64_t records : {2, 63, 81, -1}) {
        try {
            KQLevelRecordRules::BoardSide(records, "cell");
            // Reached only when BoardSide returns instead of throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << records;
        } catch (const KQLevelFileRefusal& refusal) {
            EXPECT_EQ(std::string(refusal.what()),
                      std::to_string(records) +
                          " cell records do not make a square board of side 0 to 8");
        }
    }
    EXPECT_EQ(KQLevelRecordRules::StepRange(2, 3), (KQStepRange{2, 3}));
    // A range must start below its end, so equal bounds are refused as well as inverted ones.
    EXPECT_THROW(KQLevelRecordRules::StepRange(3, 3), KQLevelFileRefusal);
    // Creatable lets -1 through, so being negative is not in itself a reason to refuse; 37 is the
    // object type the damaged levels above use.
    EXPECT_EQ(KQLevelRecordRules::Creatable(-1, "x"), -1);
    EXPECT_THROW(KQLevelRecordRules::Creatable(37, "x"), KQLevelFileRefusal);
    EXPECT_EQ(KQLevelRecordRules::ObjectClass(44, "x"), 44);
    EXPECT_THROW(KQLevelRecordRules::ObjectClass(0, "x"), KQLevelFileRefusal);
}
