/*
 * Checks how level records pass to JSON and back, and how a cell map keeps its size and cells in
 * step. Writing and reading are not mirror images: some members are written but not read, and the
 * tests fix which.
 */
#include "Classes/MatchKernel/KQLevelData.h"

#include <gtest/gtest.h>

#include "support/Fatal.h"
#include "support/JsonOf.h"

using testing_support::JsonOf;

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
    // Set beforehand to show that Parse resets it to false although the JSON says true. The
    // direction 8 is not taken over either.
    read.m_bIsClimberGen = true;
    read.Parse(JsonOf(R"({"type": 4, "frozen": true, "collectible": true, "genCell": true,
                          "genClimber": true, "conveyorDir": 8})"));
    EXPECT_EQ(read.m_iCellType, 4);
    EXPECT_TRUE(read.m_bIsFrozen);
    EXPECT_TRUE(read.m_bIsCollectible);
    EXPECT_TRUE(read.m_bIsGenCell);
    EXPECT_FALSE(read.m_bIsClimberGen);
    EXPECT_EQ(read.m_iConveyorDir, 0);
    // A null value leaves everything read before in place.
    read.Parse(JsonOf("null"));
    EXPECT_EQ(read.m_iCellType, 4);
}

TEST(KQLevelDataTest, ObjectRecordsReadTypeAndAngry) {
    KQObjectData2 object;
    object.m_iType = 12;
    object.m_bIsClimber = true;
    EXPECT_EQ(object.toJSON(), JsonOf(R"({"type": 12, "angry": false, "bIsClimber": true})"));
    KQObjectData2 read;
    // The climber flag is written by toJSON but not read back.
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
    // A size of 3 needs 9 records and 4 are given; the call throws before the size changes.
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

    KQCellMapData read;
    // The JSON is a bare array without a size, so the reader gets its four cells while its size
    // stays 0.
    read.Parse(json);
    EXPECT_EQ(read.GetCellMapSize(), 0);
    ASSERT_EQ(read.GetCellData().size(), 4u);
    EXPECT_EQ(read.GetCellData()[2].m_iCellType, 5);
    // An object instead of an array is ignored, and the four cells stay.
    read.Parse(JsonOf(R"({"cells": []})"));
    EXPECT_EQ(read.GetCellData().size(), 4u);
}
