/*
 * Checks how KQLevelData reads and writes its binary level form, for the newest version 29 and for
 * older layouts back to 3. A sample record is turned into bytes by LevelFileBytes, a writer apart
 * from the class's own SaveBinary, then often damaged at a known offset and handed to LoadBinary.
 * Success is judged by the fields that come back, refusal by the log text and by the record
 * staying as it was. The offsets rest on the shape of the sample and of an empty record, so a
 * change to either moves them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "support/Data/ByteBuffer.h"
#include "support/Data/LevelFileWriter.h"
#include "support/Data/SampleLevel.h"
#include "support/Data/StringFile.h"
#include "support/LogCapture.h"

using testing_support::ByteBuffer;
using testing_support::LevelFileBytes;
using testing_support::LogCapture;
using testing_support::SampleLevel;
using testing_support::StringFile;

namespace {

// Offsets in a version 29 file of a 2 by 2 level.
constexpr size_t kFirstCell = 28;
// Version 14 cell records are 8 bytes long, against 12 in version 29, so four cells and the object
// map's side count put the first object at 28 + 32 + 4 = 64.
constexpr size_t kFirstObjectV14 = kFirstCell + 4 * 8 + 4;

bool Load(KQLevelData& level, const std::string& bytes) {
    StringFile file("level.bin", bytes);
    return level.LoadBinary(&file);
}

// Serves as the equality check for whole records: two levels count as equal when their saved bytes
// agree. Fields that the binary form does not carry, such as m_iRow, escape the comparison.
std::string Saved(const KQLevelData& level) {
    StringFile file("level.bin");
    EXPECT_TRUE(level.SaveBinary(&file));
    return file.bytes();
}

// Overwrites four bytes in place, so the length and the later offsets stay as they were. The
// caller has to keep offset + 4 within the string, since memcpy checks nothing.
void PutInt(std::string& bytes, size_t offset, int32_t value) {
    std::memcpy(bytes.data() + offset, ByteBuffer().i32(value).str().data(), 4);
}

std::vector<KQOBJECT_TYPE> TargetTypes(const KQLevelData& level) {
    std::vector<KQOBJECT_TYPE> types;
    for (const auto& target : level.m_LevelTargets.m_aTargets) {
        types.push_back(target->GetAsCollectTarget()->m_iObjType);
    }
    return types;
}

// Edits a copy of the objects and hands it back with the old map size. The index must lie below
// the object count.
void SetInitialObjectType(KQLevelData& level, size_t index, KQOBJECT_TYPE type) {
    std::vector<KQObjectData2> objects = level.m_ObjectMapData.GetObjectData();
    objects[index].m_iType = type;
    level.m_ObjectMapData.SetInitialObjects(level.m_ObjectMapData.GetObjectMapSize(), objects);
}

}  // namespace

TEST(KQLevelFileTest, NewestVersionRoundTripsByteForByte) {
    KQLevelData sample = SampleLevel();
    std::string bytes = Saved(sample);
    // Two separate writers have to agree here. A mistake made alike in SaveBinary and LoadBinary
    // would pass a plain round trip.
    EXPECT_EQ(bytes, LevelFileBytes(sample, 29));
    EXPECT_EQ(bytes.substr(0, 8), ByteBuffer().u8(0x00).u8(0xEF).u8(0xCD).u8(0xAB).i32(29).str());

    KQLevelData read;
    // The row is not part of the binary form, so a value set beforehand has to survive the load.
    read.m_iRow = 5;
    ASSERT_TRUE(Load(read, bytes));
    EXPECT_EQ(TargetTypes(read), (std::vector<KQOBJECT_TYPE>{1, 5, 37}));
    EXPECT_EQ(read.m_iRow, 5);
    EXPECT_EQ(read.m_ObjGenProb.m_aPropEntry, sample.m_ObjGenProb.m_aPropEntry);
    EXPECT_EQ(read.m_LevelTargets.m_pBossTarget->m_fValue, 1.5f);
    EXPECT_TRUE(read.HasClimberTarget());

    KQLevelData again;
    // The second save is compared with the first read, not with the sample's bytes. Loading may
    // put data in a settled order, such as targets by ascending type, but a further round must
    // change nothing more.
    ASSERT_TRUE(Load(again, Saved(read)));
    EXPECT_EQ(Saved(again), Saved(read));
}

TEST(KQLevelFileTest, EveryVersionLoadsTheFieldsItsLayoutCarries) {
    const KQLevelData sample = SampleLevel();
    // The versions lie on both sides of most layout changes: seconds arrive with 7, so version 6
    // gives 0 and version 7 gives 90. The level is created anew in each round, which makes a
    // missing field show its default instead of a value left by the round before.
    for (int32_t version :
         {3, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 23, 24, 25, 26, 28, 29}) {
        SCOPED_TRACE("version " + std::to_string(version));
        KQLevelData level;
        ASSERT_TRUE(Load(level, LevelFileBytes(sample, version)));

        EXPECT_EQ(level.m_iInitMoveCount, 25);
        EXPECT_EQ(level.m_iSeconds, version >= 7 ? 90 : 0);
        EXPECT_EQ(level.m_iBossHP, version >= 8 ? 30 : 0);
        EXPECT_EQ(level.m_GenDropObjects.GetColumns().size(), version >= 9 ? 2u : 0u);
        EXPECT_EQ(level.m_iGenWolf, version >= 10 ? 1 : 0);
        EXPECT_EQ(level.m_aStars[2], 3000);
        EXPECT_EQ(level.m_fUnitTargetValue, 0.25f);

        const KQCellData5& cell = level.m_CellMapData.GetCellData()[0];
        EXPECT_EQ(cell.m_iCellType, 1);
        EXPECT_TRUE(cell.m_bIsFrozen);
        EXPECT_EQ(cell.m_bIsGenCell, version >= 15);
        EXPECT_EQ(cell.m_bIsCollectible, version >= 18);
        EXPECT_EQ(cell.m_bIsClimberGen, version >= 25);
        EXPECT_EQ(cell.m_iConveyorDir, version >= 29 ? KQDIRECTION_LEFT : KQDIRECTION_UP);
        EXPECT_EQ(level.m_CellMapData.GetClimberGenCount(), version >= 25 ? 2 : 0);

        const KQObjectData2& object = level.m_ObjectMapData.GetObjectData()[0];
        EXPECT_EQ(object.m_iType, 2);
        EXPECT_TRUE(object.m_bIsAngry);
        EXPECT_EQ(object.m_bIsClimber, version >= 24);
        // Below version 9 there are no columns, and indexing them would run past the end. From 9
        // on a drop object brings its climber flag, long before map objects gain theirs at 24.
        if (version >= 9) {
            EXPECT_TRUE(level.m_GenDropObjects.GetColumns()[1][0].m_bIsClimber);
        }

        EXPECT_EQ(TargetTypes(level), (std::vector<KQOBJECT_TYPE>{1, 5, 37}));
        EXPECT_EQ(level.m_LevelTargets.m_aTargets[2]->GetAsCollectTarget()->m_bIsClimber,
                  version >= 24);
        EXPECT_EQ(level.m_LevelTargets.m_pBossTarget->m_setWeapons,
                  (std::set<KQOBJECT_TYPE>{2, 4}));

        const KQLevelObjectGenProb& prob = level.m_ObjGenProb;
        KQLevelObjectGenProb::WeightMap sixZeros{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
        EXPECT_EQ(prob.m_aPropEntry, sample.m_ObjGenProb.m_aPropEntry);
        // Version 3 fills the entry list alone, so the maps keep the six zero weights of a new
        // record. The later versions in the list fill both.
        if (version <= 3) {
            EXPECT_EQ(prob.m_mapNormalProbs, sixZeros);
            EXPECT_TRUE(prob.m_mapAngryProbs.empty());
        } else {
            EXPECT_EQ(prob.m_mapNormalProbs, sample.m_ObjGenProb.m_mapNormalProbs);
            EXPECT_EQ(prob.m_mapAngryProbs, (KQLevelObjectGenProb::WeightMap{{4, 7}}));
        }
        if (version >= 11) {
            EXPECT_EQ(prob.m_mapRangeSteps, sample.m_ObjGenProb.m_mapRangeSteps);
        } else {
            EXPECT_TRUE(prob.m_mapRangeSteps.empty());
        }

        const KQClimberData& climbers = level.m_ClimberData;
        if (version >= 24) {
            // The sample's climber weights are 3 for type 1, 0 for type 2 and 6 for type 12. A
            // weight of 0 keeps type 2 out of the valid types.
            EXPECT_EQ(climbers.GetValidClimberTypes(), (std::vector<KQOBJECT_TYPE>{1, 12}));
            EXPECT_EQ(climbers.m_aRandClimberNums, (std::vector<int32_t>{1, 2}));
        } else {
            EXPECT_EQ(climbers.m_aRandClimberNums, std::vector<int32_t>{0});
        }
        EXPECT_EQ(climbers.m_aClimberSteps.size(), version >= 26 ? 1u : 0u);
    }
}

TEST(KQLevelFileTest, SpareBytesOfOlderRecordsAreIgnored) {
    std::string v14 = LevelFileBytes(SampleLevel(), 14);
    // Bytes 5 to 7 of the first cell record, at 33 to 35 in the file, mean nothing in version 14.
    // Read with a later layout they would switch flags on. Putting three bytes in place of three
    // keeps the offsets behind them.
    v14.replace(kFirstCell + 5, 3, "\x01\x01\x01");
    KQLevelData level;
    ASSERT_TRUE(Load(level, v14));
    const KQCellData5& cell = level.m_CellMapData.GetCellData()[0];
    EXPECT_FALSE(cell.m_bIsGenCell || cell.m_bIsCollectible || cell.m_bIsClimberGen);
    EXPECT_EQ(cell.m_iConveyorDir, KQDIRECTION_UP);

    // The byte lies at 64 + 8 + 5 = 77 for both versions, but 23 treats it as spare and 24 as the
    // flag. Both loads reuse one level, so each has to replace what was there before.
    for (int32_t version : {23, 24}) {
        std::string bytes = LevelFileBytes(SampleLevel(), version);
        bytes[kFirstObjectV14 + 8 + 5] = 1;  // the climber byte of the second object
        ASSERT_TRUE(Load(level, bytes));
        EXPECT_EQ(level.m_ObjectMapData.GetObjectData()[1].m_bIsClimber, version == 24);
    }
}

TEST(KQLevelFileTest, CertainStepMaskGivesOneRangePerSetBit) {
    KQLevelData sample;
    // Bit n of the 64-bit mask stands for the range n to n + 1. Steps 0, 2 and 63 give 1 + 4 +
    // 2^63, which is 0x8000000000000005; the last one needs the top bit, where a 32-bit or signed
    // shift would go wrong.
    sample.m_ObjGenProb.m_mapRangeSteps[7] = {{0, 1}, {2, 3}, {63, 64}};
    std::string bytes = LevelFileBytes(sample, 11);
    ASSERT_NE(bytes.find(ByteBuffer().i32(7).u64(0x8000000000000005ull).str()), std::string::npos);
    KQLevelData level;
    ASSERT_TRUE(Load(level, bytes));
    EXPECT_EQ(level.m_ObjGenProb.m_mapRangeSteps[7],
              (std::vector<KQStepRange>{{0, 1}, {2, 3}, {63, 64}}));
}

TEST(KQLevelFileTest, WrongMagicAndNewerVersionsAreRefusedWithTheRecordUnchanged) {
    struct Case {
        uint32_t magic;
        int32_t version;
        const char* log;
    };
    for (const Case& c :
         {Case{0xABCDEF01u, 29, "Failed to read file, wrong file format!"},
          Case{kLevelFileMagic, 30, "Failed to read file, Version 30 is larger than program 29."},
          Case{kLevelFileMagic, 1000,
               "Failed to read file, Version 1000 is larger than program 29."}}) {
        std::string bytes = LevelFileBytes(SampleLevel(), 29);
        // Only the eight header bytes change. The body stays a good version 29 body, so the
        // refusal has to come from the magic or the version.
        bytes.replace(0, 8, ByteBuffer().u32(c.magic).i32(c.version).str());
        LogCapture log;
        KQLevelData level;
        EXPECT_FALSE(Load(level, bytes));
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.log});
        EXPECT_EQ(level.m_iGameType, 0);
        EXPECT_EQ(level.m_CellMapData.GetCellMapSize(), 0);
    }
}

TEST(KQLevelFileTest, DamagedCountsRefuseTheFileWithoutTouchingTheRecord) {
    // An empty board with no weights, steps, targets, weapons, drop columns or climber data:
    // every count is then at a fixed place.
    KQLevelData empty;
    empty.m_ObjGenProb.m_mapNormalProbs.clear();
    empty.m_ClimberData.m_mapClimberProbs.clear();
    empty.m_ClimberData.m_aRandClimberNums.clear();
    const std::string good = LevelFileBytes(empty, 29);
    ASSERT_EQ(good.size(), 100u);

    struct Case {
        size_t offset;
        int32_t count;
        const char* log;
    };
    // Side 8 is within the limit, yet 8 * 8 cells of 12 bytes need 768 bytes, and 72 remain after
    // the count at 24. A count of 0x7fffffff exceeds a signed 32-bit size even at two bytes a
    // record, so the size has to be worked out in a wider type. The count at 96 ends the file,
    // hence 0 bytes left.
    const Case cases[] = {
        {24, 9, "bad cell map side count 9"},
        {24, -1, "bad cell map side count -1"},
        {24, 8, "64 cell records need 768 bytes"},
        {28, 9, "bad object map side count 9"},
        {32, 0x7fffffff, "2147483647 weight records need"},
        {36, 100, "100 weight records need"},
        {40, 0x10000000, "range step type records need"},
        {44, -5, "bad target count -5"},
        {44, 1000, "1000 target records need"},
        {52, 0x40000000, "boss weapon records need"},
        {80, 9, "bad drop column count 9"},
        {88, 0x7fffffff, "climber weight records need"},
        {92, 50, "50 climber number records need"},
        {96, 2, "2 climber step records need 8 bytes, 0 left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        std::string bytes = good;
        PutInt(bytes, c.offset, c.count);
        LogCapture log;
        // A filled record reveals a load that was applied in part.
        KQLevelData level = SampleLevel();
        EXPECT_FALSE(Load(level, bytes));
        EXPECT_TRUE(log.contains("Failed to read file level.bin, version 29: ", 2));
        EXPECT_TRUE(log.contains(c.log, 2));
        EXPECT_EQ(Saved(level), Saved(SampleLevel()));
    }

    // Counts inside a drop column and inside a type's range steps.
    KQLevelData nested = empty;
    nested.m_GenDropObjects.Init(1);
    nested.m_ObjGenProb.m_mapRangeSteps[7] = {};
    // The type with range steps adds its number at 44 and its step count at 48. This moves what
    // follows by 8 bytes: the column count goes from 80 to 88, and the first column's own count
    // lands at 92. Three drop objects of 8 bytes need 24, and 16 are left.
    std::string bytes = LevelFileBytes(nested, 29);
    PutInt(bytes, 48, 0x20000000);
    LogCapture log;
    KQLevelData level;
    EXPECT_FALSE(Load(level, bytes));
    EXPECT_TRUE(log.contains("536870912 range step records need"));
    bytes = LevelFileBytes(nested, 29);
    PutInt(bytes, 92, 3);
    EXPECT_FALSE(Load(level, bytes));
    EXPECT_TRUE(log.contains("3 drop object records need 24 bytes"));
}

TEST(KQLevelFileTest, ObjectTypesPlayCouldNotCreateRefuseTheFile) {
    struct Case {
        const char* field;
        int32_t version;
        void (*damage)(KQLevelData&);
        const char* log;
    };
    // The versions are chosen to reach different ways of storing a type, such as the entries of
    // version 3 and the weight array of version 10. What is allowed depends on the place: type 64
    // may lie on the object map, as the next test shows, but a generation entry may not name it. A
    // weight of 0 does not excuse type 40.
    const Case cases[] = {
        {"object map", 29, [](KQLevelData& l) { SetInitialObjectType(l, 1, 37); },
         "the object map holds unknown object type 37"},
        {"drop column", 29,
         [](KQLevelData& l) { l.m_GenDropObjects.GetColumns()[1][1].m_iType = 45; },
         "a drop column holds unknown object type 45"},
        {"weight map", 29, [](KQLevelData& l) { l.m_ObjGenProb.m_mapNormalProbs[40] = 0; },
         "a generation weight names object type 40, which has no object"},
        {"angry weight map", 17, [](KQLevelData& l) { l.m_ObjGenProb.m_mapAngryProbs[-1] = 3; },
         "a generation weight names object type -1"},
        {"weight array", 10, [](KQLevelData& l) { l.m_ObjGenProb.m_mapNormalProbs[0] = 4; },
         "a generation weight names object type 0"},
        {"generator entry", 3,
         [](KQLevelData& l) {
             l.m_ObjGenProb.m_aPropEntry.push_back({64, false, 2});
         },
         "a generation entry names object type 64"},
        {"range steps", 29,
         [](KQLevelData& l) {
             l.m_ObjGenProb.m_mapRangeSteps[38] = {{1, 2}};
         },
         "a generation step names object type 38"},
        {"certain steps", 12,
         [](KQLevelData& l) {
             l.m_ObjGenProb.m_mapRangeSteps[0] = {{1, 2}};
         },
         "a generation step names object type 0"},
        {"climber weight", 29, [](KQLevelData& l) { l.m_ClimberData.m_mapClimberProbs[37] = 1; },
         "a climber weight names object type 37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The damage goes into the record before it is written, so this relies on LevelFileBytes
        // writing such types unchecked.
        KQLevelData damaged = SampleLevel();
        c.damage(damaged);
        LogCapture log;
        KQLevelData level = SampleLevel();
        EXPECT_FALSE(Load(level, LevelFileBytes(damaged, c.version)));
        EXPECT_TRUE(log.contains(
            "Failed to read file level.bin, version " + std::to_string(c.version) + ": " + c.log,
            2));
        EXPECT_EQ(Saved(level), Saved(SampleLevel()));
    }
}

TEST(KQLevelFileTest, GeneratedAndEmptyPlacesAndTheWrapperLoad) {
    // 0 and the other class-less powers of two stand for a generated object, -1 for none.
    KQLevelData sample = SampleLevel();
    SetInitialObjectType(sample, 1, 64);
    sample.m_GenDropObjects.GetColumns()[0] = {
        {-1, false, false}, {0, false, false}, {44, false, false}};
    sample.m_ObjGenProb.m_mapNormalProbs[44] = 2;
    sample.m_ObjGenProb.m_mapRangeSteps[44] = {{4, 5}};
    sample.m_ClimberData.m_mapClimberProbs[44] = 1;
    sample.m_ClimberData.m_mapClimberProbs[45] = 9;  // outside the climber types: skipped
    KQLevelData level;
    ASSERT_TRUE(Load(level, LevelFileBytes(sample, 29)));
    EXPECT_EQ(level.m_ObjectMapData.GetObjectData()[1].m_iType, 64);
    const KQGenDropObjects::Column& drops = level.m_GenDropObjects.GetColumns()[0];
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0].m_iType, -1);
    EXPECT_EQ(drops[1].m_iType, 0);
    EXPECT_EQ(drops[2].m_iType, 44);
    EXPECT_EQ(level.m_ObjGenProb.GetProbOfType(44, false), 2);
    EXPECT_EQ(level.m_ObjGenProb.m_mapRangeSteps[44], (std::vector<KQStepRange>{{4, 5}}));
    // Types 1, 2 and 12 come from the sample. Type 45 is dropped without failing the load, unlike
    // type 37 in the test above.
    EXPECT_EQ(level.m_ClimberData.m_mapClimberProbs,
              (std::map<KQOBJECT_TYPE, int32_t>{{1, 3}, {2, 0}, {12, 6}, {44, 1}}));
}

TEST(KQLevelFileTest, InvertedStepsAndUnknownTargetTypesRefuseTheFile) {
    KQLevelData climberSteps = SampleLevel();
    // A range excludes its end, so 5 to 5 would hold no step at all.
    climberSteps.m_ClimberData.m_aClimberSteps = {{5, 5}};
    KQLevelData generationSteps = SampleLevel();
    generationSteps.m_ObjGenProb.m_mapRangeSteps[7] = {{9, 3}};
    // After a new record's six weights the target count is at byte 92, the first record's
    // type at 96: a listed target's, or the boss record's when the list is empty.
    KQLevelData oneTarget;
    // With no weights the target count is at byte 44; six weight records of 8 bytes move it to 44
    // + 48 = 92.
    oneTarget.SyncTargetToLevelData(1, 5, false);
    std::string listedTarget = LevelFileBytes(oneTarget, 29);
    PutInt(listedTarget, 96, 7);
    std::string bossTarget = LevelFileBytes(KQLevelData(), 29);
    PutInt(bossTarget, 96, 2);

    struct Case {
        const char* what;
        std::string bytes;
        const char* log;
    };
    const Case cases[] = {
        {"climber steps", LevelFileBytes(climberSteps, 29),
         "step range 5 to 5 does not end after it begins"},
        {"generation steps", LevelFileBytes(generationSteps, 29),
         "step range 9 to 3 does not end after it begins"},
        {"a listed target", listedTarget, "unknown target type 7"},
        {"the boss target", bossTarget, "unknown target type 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        KQLevelData level = SampleLevel();
        EXPECT_FALSE(Load(level, c.bytes));
        EXPECT_EQ(log.texts(),
                  std::vector<std::string>{
                      std::string("Failed to read file level.bin, version 29: ") + c.log});
        EXPECT_EQ(Saved(level), Saved(SampleLevel()));
    }
}

TEST(KQLevelFileTest, AFileThatEndsEarlyIsRefusedWhereverItEnds) {
    const KQLevelData before;
    for (int32_t version : {3, 14, 24, 29}) {
        const std::string bytes = LevelFileBytes(SampleLevel(), version);
        // Tries each shorter length, from no bytes to all but the last. A field read without a
        // check that it fits would show up here, and so would a missing final byte that goes
        // unnoticed.
        for (size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE("version " + std::to_string(version) + ", " + std::to_string(length) +
                         " bytes");
            LogCapture log;
            KQLevelData level;
            std::string reason;
            StringFile file("level.bin", bytes.substr(0, length));
            EXPECT_FALSE(level.LoadBinary(&file, &reason));
            ASSERT_EQ(log.texts().size(), 1u);
            // The message can name the version only once that has been read, so this check stops
            // after the file name. The empty file below gives the shorter wording, as its first
            // field, the 4-byte magic, is missing whole.
            EXPECT_TRUE(log.contains("Failed to read file level.bin", 2));
            EXPECT_TRUE(log.contains(reason));
            EXPECT_EQ(Saved(level), Saved(before));
        }
    }
    LogCapture log;
    KQLevelData level;
    EXPECT_FALSE(Load(level, ""));
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "Failed to read file level.bin: the file ends 4 bytes short of "
                               "its next field"});
}
