/*
 * Pins down how the parts of a level are read from and written to JSON, how the values play needs
 * are worked out from them, and how the editing calls change them. The records are filled by hand
 * or taken from the sample level, then queried directly. Several tests carry one object through
 * many steps, so the order of their lines matters. Random draws share one generator, which is
 * seeded again wherever two draws must match. Misuse is expected to stop with a given message.
 */
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Classes/MatchKernel/Puzzle/KQRandom.h"

#include "support/Data/JsonOf.h"
#include "support/Data/SampleLevel.h"
#include "support/Fatal.h"

using testing_support::JsonOf;

// Writing and reading are not symmetric: toJSON writes all six keys, but Parse takes only the type
// and the frozen, collectible and genCell flags. A cell sent through JSON therefore loses its
// climber generator flag and its conveyor direction.
TEST(KQLevelDataTest, CellRecordsReadFourFlagsBack) {
    KQCellData5 cell;
    cell.m_iCellType = 4;
    cell.m_bIsFrozen = true;
    cell.m_bIsCollectible = true;
    cell.m_bIsClimberGen = true;
    cell.m_iConveyorDir = KQDIRECTION_LEFT;
    EXPECT_EQ(cell.toJSON(), JsonOf(R"({"type": 4, "frozen": true, "collectible": true,
                                        "genCell": false, "genClimber": true,
                                        "conveyorDir": 8})"));
    KQCellData5 read;
    // Set beforehand to show that Parse clears this flag, even though the JSON gives it as true,
    // and does not merely leave it alone.
    read.m_bIsClimberGen = true;
    read.Parse(JsonOf(R"({"type": 4, "frozen": true, "collectible": true, "genCell": true,
                          "genClimber": true, "conveyorDir": 8})"));
    EXPECT_EQ(read.m_iCellType, 4);
    EXPECT_TRUE(read.m_bIsFrozen);
    EXPECT_TRUE(read.m_bIsCollectible);
    EXPECT_TRUE(read.m_bIsGenCell);
    EXPECT_FALSE(read.m_bIsClimberGen);
    EXPECT_EQ(read.m_iConveyorDir, 0);
    // A null value leaves the record as it was, so the type is still 4.
    read.Parse(JsonOf("null"));
    EXPECT_EQ(read.m_iCellType, 4);
}

// The climber flag is written but not read back, so an object parsed from its own JSON is no
// longer a climber.
TEST(KQLevelDataTest, ObjectRecordsReadTypeAndAngry) {
    KQObjectData2 object;
    object.m_iType = 12;
    object.m_bIsClimber = true;
    EXPECT_EQ(object.toJSON(), JsonOf(R"({"type": 12, "angry": false, "bIsClimber": true})"));
    KQObjectData2 read;
    read.Parse(JsonOf(R"({"type": 3, "angry": true, "bIsClimber": true})"));
    EXPECT_EQ(read.m_iType, 3);
    EXPECT_TRUE(read.m_bIsAngry);
    EXPECT_FALSE(read.m_bIsClimber);
}

TEST(KQLevelDataTest, CellMapDataHoldsSizeSquaredRecordsAndCountsClimberGenerators) {
    std::vector<KQCellData5> cells(4);
    cells[1].m_bIsClimberGen = true;
    cells[3].m_bIsClimberGen = true;
    KQCellMapData data;
    data.SetCellData(2, cells);
    EXPECT_EQ(data.GetCellMapSize(), 2);
    EXPECT_EQ(data.GetCellData().size(), 4u);
    EXPECT_EQ(data.GetClimberGenCount(), 2);
    // A side of 3 needs 9 cells and gets 4. The refusal comes before anything is stored, so the
    // old side of 2 stays.
    EXPECT_RUNTIME_ERROR(data.SetCellData(3, cells), "Cell size must be cellmapsize * cellmapsize");
    EXPECT_EQ(data.GetCellMapSize(), 2);
}

TEST(KQLevelDataTest, CellMapDataJsonIsTheCellsArrayAndKeepsTheSize) {
    std::vector<KQCellData5> cells(4);
    cells[2].m_iCellType = 5;
    KQCellMapData data;
    data.SetCellData(2, cells);
    Json::Value json = data.toJSON();
    ASSERT_TRUE(json.isArray());
    ASSERT_EQ(json.size(), 4u);
    EXPECT_EQ(json[2]["type"], 5);

    // The JSON is a bare array without the side, so a new map ends up with four cells and side 0.
    // Whoever parses it has to get the side from elsewhere.
    KQCellMapData read;
    read.Parse(json);
    EXPECT_EQ(read.GetCellMapSize(), 0);
    ASSERT_EQ(read.GetCellData().size(), 4u);
    EXPECT_EQ(read.GetCellData()[2].m_iCellType, 5);
    // An object in place of an array is ignored, and the four cells already held remain.
    read.Parse(JsonOf(R"({"cells": []})"));
    EXPECT_EQ(read.GetCellData().size(), 4u);
}

// For a collect level the value is one over the summed target counts, 46 in the sample. The call
// both returns the value and stores it in the level.
TEST(KQLevelDataTest, UnitTargetValueOfCollectAndBossLevels) {
    KQLevelData level = testing_support::SampleLevel();
    level.m_iGameType = 0;
    EXPECT_EQ(level.CalculateUnitTargetValue(), 1.0f / 46.0f);
    EXPECT_EQ(level.m_fUnitTargetValue, 1.0f / 46.0f);

    // A boss level must hold exactly one target, and it must be the boss target. The sample's list
    // breaks the first rule, and cutting it to one collect target breaks the second.
    level.m_iGameType = 2;
    EXPECT_FATAL(level.CalculateUnitTargetValue(), "Boss level should only have one target");
    level.m_LevelTargets.m_aTargets.resize(1);
    EXPECT_FATAL(level.CalculateUnitTargetValue(), "Should be boss target!");
    level.m_LevelTargets.m_aTargets[0] = level.m_LevelTargets.m_pBossTarget;  // weapons 2 and 4
    // At 20 moves the move factor is 1, which leaves 10 / 3 / 2, about 1.667.
    level.m_iInitMoveCount = 20;
    EXPECT_EQ(level.CalculateUnitTargetValue(), static_cast<float>(10.0 / 3.0 / 2.0));
    level.m_iInitMoveCount = 30;
    // The ratio is rounded to float before it is widened for pow; in double throughout, the last
    // bits could differ and the exact comparison fail. For 30 moves the factor is (2/3)^2.5, about
    // 0.363, so the value falls to about 0.605.
    float ratio = 20.0f / 30.0f;
    EXPECT_EQ(level.CalculateUnitTargetValue(),
              static_cast<float>(std::pow(static_cast<double>(ratio), 2.5) * 10.0 / 3.0 / 2.0));

    level.m_iGameType = 0;
    EXPECT_FATAL(level.CalculateUnitTargetValue(), "Target should be collect target type");
}

TEST(KQLevelDataTest, ClimberTypesToGenerate) {
    KQClimberData climbers;
    // Type 1 has weight 0 and is no candidate. With type 4 left alone it is repeated to fill the
    // number, 3, and the first argument caps that: a cap of 2 gives two.
    climbers.m_mapClimberProbs = {{1, 0}, {4, 5}};
    climbers.m_aRandClimberNums = {3};
    EXPECT_EQ(climbers.GetGenerateClimberTypes(3, false), (std::vector<KQOBJECT_TYPE>{4, 4, 4}));
    EXPECT_EQ(climbers.GetGenerateClimberTypes(2, false), (std::vector<KQOBJECT_TYPE>{4, 4}));

    climbers.m_aRandClimberNums = {0};
    EXPECT_TRUE(climbers.GetGenerateClimberTypes(3, true).empty());

    // With steps, one climber and only when asked; several candidates are drawn without repeats.
    climbers.m_aClimberSteps = {{2, 3}};
    climbers.m_mapClimberProbs = {{1, 1}, {2, 1}, {3, 1}};
    EXPECT_TRUE(climbers.GetGenerateClimberTypes(3, false).empty());
    EXPECT_EQ(climbers.GetGenerateClimberTypes(3, true).size(), 1u);

    climbers.m_aClimberSteps.clear();
    climbers.m_aRandClimberNums = {2};
    // Checks that the two types differ for each seed, then seeds again with the same value,
    // because the first call has moved the generator on.
    for (long seed : {1L, 7L, 42L}) {
        KQRandomSeed(seed);
        std::vector<KQOBJECT_TYPE> types = climbers.GetGenerateClimberTypes(8, false);
        ASSERT_EQ(types.size(), 2u);
        EXPECT_NE(types[0], types[1]);
        KQRandomSeed(seed);
        EXPECT_EQ(climbers.GetGenerateClimberTypes(8, false), types);
    }

    KQLevelData level = testing_support::SampleLevel();  // two climber generators
    level.m_ClimberData = climbers;
    // The level passes its count of climber generators as the cap, so 5 wanted climbers come down
    // to 2.
    level.m_ClimberData.m_aRandClimberNums = {5};
    EXPECT_EQ(level.GetGenerateClimberTypes(false).size(), 2u);
}

TEST(KQLevelDataTest, EditingGenerationWeights) {
    KQLevelObjectGenProb prob;
    prob.InitForEditor();
    EXPECT_EQ(prob.m_aPropEntry.size(), 6u);
    EXPECT_EQ(prob.GetTotalProb(), 60);
    // A weight of 0 removes the entry, and a type not yet listed is appended at the end. From 60,
    // type 2 takes 10 away and angry type 8 adds 4, which gives 54. Angry and plain entries of one
    // type are separate.
    prob.SetProbOfType(2, false, 0);
    prob.SetProbOfType(8, true, 4);
    EXPECT_EQ(prob.GetProbOfType(8, true), 4);
    EXPECT_EQ(prob.GetProbOfType(8, false), 0);
    EXPECT_EQ(prob.m_aPropEntry.back(), (PROB_ENTRY3{8, true, 4}));
    EXPECT_EQ(prob.GetTotalProb(), 54);

    prob.AddProbEntry({9, false, 3});
    // Removal goes by position. Type 1 was first and type 2 is already gone, so type 3 moves to
    // the front.
    prob.RemoveProbEntry(0);
    EXPECT_EQ(prob.m_aPropEntry.front().iType, 3);
    EXPECT_EQ(prob.m_aPropEntry.back(), (PROB_ENTRY3{9, false, 3}));

    EXPECT_FATAL(prob.SetProbOfType(1, false, -1), "Prob must >= 0");
    EXPECT_FATAL(prob.AddProbEntry({0, false, 3}), "Invalid prob entry");
    EXPECT_FATAL(prob.AddProbEntry({4, false, 0}), "Invalid prob entry");
    // Six entries are left, so positions 0 to 5 are valid and 6 is the first one past the end.
    EXPECT_FATAL(prob.RemoveProbEntry(6), "Invalid prob instance");
    EXPECT_FATAL(prob.RemoveProbEntry(-1), "Invalid prob instance");
}

TEST(KQLevelDataTest, EditingClimberNumbers) {
    KQClimberData climbers;
    EXPECT_FALSE(climbers.HasClimberGen(false));
    climbers.AddClimberNums("");
    EXPECT_EQ(climbers.GetNumbers(), "0/");
    // The call replaces the list instead of adding to it, so the earlier 0 is gone. Commas, spaces
    // and semicolons all separate numbers.
    climbers.AddClimberNums("1, 0;3");
    EXPECT_EQ(climbers.m_aRandClimberNums, (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(climbers.GetNumbers(), "1/0/3/");
    EXPECT_TRUE(climbers.HasClimberGen(true));

    climbers.AddClimberNums("0");
    // The only number is now 0, so a climber can come from the step alone. Passing true leaves
    // steps out of account, which is why the two answers differ.
    climbers.m_aClimberSteps = {{1, 2}};
    EXPECT_TRUE(climbers.HasClimberGen(false));
    EXPECT_FALSE(climbers.HasClimberGen(true));
    climbers.AddClimberProb(9, 2);
    EXPECT_EQ(climbers.GetValidClimberTypes(), std::vector<KQOBJECT_TYPE>{9});
}

TEST(KQLevelDataTest, EditorLevelsAndTheirQueries) {
    KQLevelData level;
    level.CreateEmptyLevelData();
    EXPECT_EQ(level.GetInitMoveCount(), 50);
    EXPECT_TRUE(level.GetCellData(KQCELLINDEX(7, 0)).m_bIsGenCell);
    EXPECT_FALSE(level.GetCellData(KQCELLINDEX(0, 1)).m_bIsGenCell);
    EXPECT_EQ(level.GetCellData(KQCELLINDEX(0, 1)).m_iConveyorDir, 0);
    EXPECT_EQ(level.GetObjectData(KQCELLINDEX(3, 7)).m_iType, 0);
    EXPECT_EQ(level.m_GenDropObjects.GetColumns().size(), 8u);
    EXPECT_EQ(level.m_fUnitTargetValue, 1.0f / 120.0f);
    // The order of the entries is compared too, and it is not sorted by type: 5 comes before 4 and
    // 3.
    EXPECT_EQ(level.m_ObjGenProb.m_aPropEntry,
              (std::vector<PROB_ENTRY3>{
                  {1, false, 10}, {2, false, 10}, {5, false, 10}, {4, false, 10}, {3, false, 10}}));
    EXPECT_EQ(level.GetGenRow(), 0);
    EXPECT_FALSE(level.HasAngryInLevel());
    EXPECT_EQ(level.GetTotalSoilCellCount(), 0);

    // A count of 0 removes the target of that type, while a type and climber flag not yet listed
    // add a new target. Plain type 3 and climber type 3 can therefore stand side by side.
    level.SyncTargetToLevelData(2, 0, false);
    level.SyncTargetToLevelData(3, 9, true);
    level.SyncTargetToLevelData(37, 5, true);
    ASSERT_EQ(level.m_LevelTargets.m_aTargets.size(), 5u);  // 1, 3, 4, climber 3, climber 37
    // The index lookup respects the climber flag and finds climber 3 at position 3. The pointer
    // lookup goes by type alone and returns the first match, so it gives the plain target's 30 and
    // not the climber's 9.
    EXPECT_EQ(level.m_LevelTargets.FindTargetDataByObjType(3, true), 3);
    EXPECT_EQ(level.m_LevelTargets.GetTargetDataByObjType(3, true)->m_iCount, 30);
    EXPECT_EQ(level.m_LevelTargets.GetTargetDataByObjType(37, false)->m_iCount, 5);
    EXPECT_EQ(level.m_LevelTargets.GetTargetDataByObjType(8, false), nullptr);
    EXPECT_TRUE(level.HasClimberTarget());

    // Asking for a drop object lengthens its column as far as needed: row 3 of column 2 leaves
    // that column with four entries. An angry piece waiting there already counts as angry in the
    // level.
    level.m_GenDropObjects.GetGenDropObjByIndex(KQCELLINDEX(2, 3)).m_bIsAngry = true;
    EXPECT_EQ(level.m_GenDropObjects.GetColumns()[2].size(), 4u);
    EXPECT_TRUE(level.HasAngryInLevel());

    // Making the cell map anew also empties the target list, so targets have to be set again
    // afterwards.
    level.ReCreateCellMap();
    EXPECT_TRUE(level.m_LevelTargets.m_aTargets.empty());
    EXPECT_FALSE(level.GetCellData(KQCELLINDEX(0, 0)).m_bIsGenCell);

    level.m_LevelTargets.m_aTargets.push_back(level.m_LevelTargets.m_pBossTarget);
    EXPECT_FATAL(level.m_LevelTargets.GetTargetDataByObjType(1, false),
                 "All targets now should be collect target...");

    std::vector<KQCellData5> cells(4);
    cells[3].m_iCellType = 4;
    level.m_CellMapData.SetCellData(2, cells);
    EXPECT_EQ(level.GetGenRow(), 1);
    EXPECT_EQ(level.GetTotalSoilCellCount(), 1);
    // No cells with side 0 satisfies the size rule, so the map accepts it and the refusal comes
    // from GetGenRow.
    level.m_CellMapData.SetCellData(0, {});
    EXPECT_FATAL(level.GetGenRow(), "Map size must be valid");

    KQRandomSeed(3);
    // Starts from the empty map left above and must build all 64 cells itself, as well as drop the
    // columns filled earlier.
    level.CreateRandomLevelData();
    EXPECT_EQ(level.GetInitMoveCount(), 1);
    EXPECT_TRUE(level.m_GenDropObjects.GetColumns().empty());
    EXPECT_EQ(level.m_CellMapData.GetCellData().size(), 64u);
}
