/*
 * Checks the JSON form of a level in both directions: toJSON and Save write it, Parse, TryParse
 * and Load read it. Reading has two sides. Some odd shapes are skipped or cut short, while a
 * member of the wrong type or range refuses the level with a message that gives its path, such as
 * probs.normalObjProbs[1]. A refused Load leaves the record equal to a new one. Two committed
 * files pin the exact text that is written and what is left of it after one reading.
 */
#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/GoldenRecord.h"
#include "support/Data/JsonOf.h"
#include "support/Data/MemorySource.h"
#include "support/Data/SampleLevel.h"
#include "support/Data/StringFile.h"
#include "support/LogCapture.h"

using testing_support::ExpectGoldenRecord;
using testing_support::GoldenRecord;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemorySource;
using testing_support::MinimalLevelJson;
using testing_support::SampleLevel;
using testing_support::StringFile;

TEST(KQLevelJsonTest, LevelValueCarriesEveryKeyWithItsUnits) {
    Json::Value value = SampleLevel().toJSON();
    EXPECT_EQ(value["gameType"], 5);
    EXPECT_EQ(value["mode"], 1);
    EXPECT_EQ(value["initMoveCount"], 25);
    EXPECT_EQ(value["seconds"], 90);
    EXPECT_EQ(value["row"], 8);
    EXPECT_EQ(value["column"], 8);
    EXPECT_EQ(value["stars"], JsonOf("[1000, 2000, 3000]"));
    EXPECT_EQ(value["unitTargetValue"].asFloat(), 0.25f);
    EXPECT_EQ(value["bossHP"], 30);
    EXPECT_EQ(value["genWolf"], 1);
    EXPECT_EQ(value["cells"].size(), 4u);
    EXPECT_EQ(value["cells"][1], JsonOf(R"({"type": 4, "frozen": false, "collectible": false,
        "genCell": true, "genClimber": false, "conveyorDir": 4})"));
    // The climber mark is written here, yet Parse does not take it back, as the next test shows.
    EXPECT_EQ(value["objects"][0], JsonOf(R"({"type": 2, "angry": true, "bIsClimber": true})"));
    // The weight arrays are indexed by type and end at the highest type in the map. Normal slots 1
    // and 3 hold 10 and 5, and a zero weight of type 6 stretches the array to seven slots. Step
    // ranges are flattened into pairs, so [0, 1, 2, 3] is 0 to 1 and 2 to 3.
    EXPECT_EQ(value["probs"], JsonOf(R"({
        "normalObjProbs": [0, 10, 0, 5, 0, 0, 0],
        "angryObjProbs": [0, 0, 0, 0, 7],
        "objectCertainGenStep": [{"obj": 7, "step": [0, 1, 2, 3]}, {"obj": 9, "step": [40, 41]}]})"));
    EXPECT_EQ(value["targets"], JsonOf(R"({
        "collectTargets": [{"targetType": 0, "type": 5, "count": 12},
                           {"targetType": 0, "type": 1, "count": 30},
                           {"targetType": 0, "type": 37, "count": 4}],
        "bossTarget": {"targetType": 1, "weapons": [2, 4]}})"));
    // The empty first column is written as [], which keeps the second one at its index.
    EXPECT_EQ(value["genObjects"], JsonOf(R"([[], [{"type": 3, "angry": true},
                                                    {"type": 4, "angry": false}]])"));
    // The climber weights are pairs of type and weight: 1 has 3, 2 has 0 and 12 has 6.
    EXPECT_EQ(value["climbers"], JsonOf(R"({"climbersProbs": [1, 3, 2, 0, 12, 6],
                                            "randClimberNums": [1, 2], "step": [3, 5]})"));
}

TEST(KQLevelJsonTest, ParseReadsBackTheJsonForm) {
    KQLevelData sample = SampleLevel();
    KQLevelData level;
    // Type 2 has no steps in the sample. It has to be gone after Parse, which shows that the map
    // is replaced and not merged.
    level.m_ObjGenProb.m_mapRangeSteps[2] = {{1, 2}};
    level.Parse(sample.toJSON());
    // The weights above 0, and the zero weight of the last slot, which gives the array its length.
    EXPECT_EQ(level.m_ObjGenProb.m_mapNormalProbs,
              (KQLevelObjectGenProb::WeightMap{{1, 10}, {3, 5}, {6, 0}}));
    EXPECT_EQ(level.m_ObjGenProb.m_mapAngryProbs, sample.m_ObjGenProb.m_mapAngryProbs);
    EXPECT_EQ(level.m_ObjGenProb.m_mapRangeSteps, sample.m_ObjGenProb.m_mapRangeSteps);
    // The entries are rebuilt from the weights above 0, normal ones first and angry ones after
    // them. Type 6 with weight 0 gets none.
    EXPECT_EQ(level.m_ObjGenProb.m_aPropEntry,
              (std::vector<PROB_ENTRY3>{{1, false, 10}, {3, false, 5}, {4, true, 7}}));
    EXPECT_EQ(level.toJSON()["targets"], sample.toJSON()["targets"]);
    EXPECT_EQ(level.toJSON()["genObjects"], sample.toJSON()["genObjects"]);
    EXPECT_EQ(level.m_iGameType, 5);
    EXPECT_EQ(level.m_aStars[1], 2000);
    EXPECT_EQ(level.m_fUnitTargetValue, 0.25f);
    EXPECT_EQ(level.m_iGenWolf, 1);
    // The climber flags, the conveyor direction and the climber data stay out of the JSON form.
    EXPECT_FALSE(level.m_CellMapData.GetCellData()[0].m_bIsClimberGen);
    EXPECT_EQ(level.m_CellMapData.GetCellData()[0].m_iConveyorDir, 0);
    EXPECT_FALSE(level.m_ObjectMapData.GetObjectData()[0].m_bIsClimber);
    EXPECT_EQ(level.m_ClimberData.m_aRandClimberNums, std::vector<int32_t>{0});

    // This goes into a level that is already filled. One threshold resets the other two to 0, the
    // unpaired step 9 is dropped, and the new step list removes types 7 and 9. The column 5 is no
    // array and the entry 3 no object, so both are passed over.
    level.Parse(JsonOf(R"({"stars": [7], "probs": {"objectCertainGenStep":
                            [{"obj": 3, "step": [4, 6, 9]}]},
                            "genObjects": [5, [{"type": 2}, 3]]})"));
    EXPECT_EQ(level.m_aStars[0], 7);
    EXPECT_EQ(level.m_aStars[1], 0);
    EXPECT_EQ(level.m_ObjGenProb.m_mapRangeSteps,
              (KQLevelObjectGenProb::RangeStepMap{{3, {{4, 6}}}}));
    ASSERT_EQ(level.m_GenDropObjects.GetColumns().size(), 1u);
    EXPECT_EQ(level.m_GenDropObjects.GetColumns()[0].size(), 1u);

    // A null value leaves the thresholds as they were.
    level.Parse(Json::Value());
    EXPECT_EQ(level.m_aStars[0], 7);
}

TEST(KQLevelJsonTest, GenerationWeightsReadBackToTheSameJson) {
    using WeightMap = KQLevelObjectGenProb::WeightMap;
    struct Case {
        const char* what;
        WeightMap normal;
        WeightMap angry;
    };
    const Case cases[] = {
        {"a new record: six zero weights", KQLevelObjectGenProb().m_mapNormalProbs, {}},
        {"a zero weight after the last weighted type",
         {{1, 10}, {2, 10}, {6, 0}},
         {{3, 4}, {9, 0}}},
        {"zero weights only", {{8, 0}}, {{2, 0}, {5, 0}}},
        {"a zero weight of type 0 alone", {{0, 0}}, {}},
        {"no weights", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KQLevelObjectGenProb written;
        written.m_mapNormalProbs = c.normal;
        written.m_mapAngryProbs = c.angry;
        written.m_mapRangeSteps[7] = {{0, 1}, {4, 9}};
        // Assigning the maps leaves m_aPropEntry as it was. Parse builds the entries from the
        // weights, so the written side has to do the same before the two can be compared.
        written.RebuildEntriesFromMaps();

        KQLevelObjectGenProb read;
        read.Parse(written.toJSON());
        // The JSON is compared because the maps may differ. Zero weights for types 2 and 5 give an
        // array of six zeros, and reading that keeps the zero of type 5 alone, which is enough to
        // write the same six slots again.
        EXPECT_EQ(read.toJSON(), written.toJSON());
        EXPECT_EQ(read.m_aPropEntry, written.m_aPropEntry);
        EXPECT_EQ(read.m_mapRangeSteps, written.m_mapRangeSteps);
    }
}

TEST(KQLevelJsonTest, GenerationWeightsSkipPaddingAndNonWeights) {
    KQLevelObjectGenProb read;
    // Slot 1 gives weight 3. The -2 and the "x" are passed over, and of the zeros just the last,
    // in slot 5, is kept for the length. The level's own loading is stricter and refuses such
    // members by name.
    read.Parse(JsonOf(R"({"normalObjProbs": [0, 3, -2, "x", 0, 0], "angryObjProbs": 5})"));
    EXPECT_EQ(read.m_mapNormalProbs, (KQLevelObjectGenProb::WeightMap{{1, 3}, {5, 0}}));
    EXPECT_TRUE(read.m_mapAngryProbs.empty());
    EXPECT_EQ(read.m_aPropEntry, (std::vector<PROB_ENTRY3>{{1, false, 3}}));
}

TEST(KQLevelJsonTest, JsonFilesLoadTheWholeForm) {
    const std::string text = MinimalLevelJson(KQLEVEL_TYPE_BOSS);
    MemorySource source;
    source.add("levels/level_7.json", text);
    LogCapture log;
    KQLevelData level;
    ASSERT_TRUE(LoadLevelDataFromFile(level, "levels/level_7.json", &source));
    EXPECT_TRUE(log.contains("In LoadJson input is " + text));
    EXPECT_EQ(level.m_iGameType, KQLEVEL_TYPE_BOSS);
    EXPECT_EQ(level.m_iBossHP, 10);
    EXPECT_EQ(level.m_CellMapData.GetCellMapSize(), 1);
    EXPECT_EQ(level.m_ObjectMapData.GetObjectMapSize(), 1);
    EXPECT_EQ(level.m_ObjGenProb.m_aPropEntry, (std::vector<PROB_ENTRY3>{{1, false, 10}}));
    // The file is opened in binary mode although it holds text.
    EXPECT_EQ(source.requests().front().second, "rb");
}

TEST(KQLevelJsonTest, JsonFilesThatAreNoFormOrNoPlayableLevelAreRefused) {
    struct Case {
        const char* text;
        const char* log;
    };
    // The cases fail at successive stages: the value is no object, the records do not form a
    // board, and a form that reads well gives a level that cannot be played. A board of side 0 is
    // allowed by the form and refused for play.
    const Case cases[] = {
        {"[1, 2]", "KQLevelData::LoadJson: level.json is not a JSON object"},
        {"{\"cells\": [{}, {}, {}]}",
         "KQLevelData::LoadJson: level.json: 3 cell records do not make a square board of side "
         "0 to 8"},
        // The header alone, as older tools wrote: no board to play on.
        {R"({"gameType": 0, "mode": 1, "initMoveCount": 33, "seconds": 60})",
         "Failed to load level file level.json, its level cannot be played: the board's side "
         "is 0, not 1 to 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        KQLevelData level;
        StringFile file("level.json", c.text);
        std::string reason;
        EXPECT_FALSE(level.Load(&file, &reason));
        EXPECT_TRUE(log.contains(c.log, 2)) << testing::PrintToString(log.texts());
        EXPECT_NE(std::string(c.log).find(reason), std::string::npos) << reason;
        // This holds for the last case too, where the form could be read and the level was refused
        // afterwards.
        EXPECT_EQ(level.toJSON(), KQLevelData().toJSON());
    }
}

TEST(KQLevelJsonTest, SaveChoosesTheFormByTheFileName) {
    KQLevelData sample = SampleLevel();
    StringFile json("level_3.json");
    ASSERT_TRUE(sample.Save(&json));
    EXPECT_EQ(JsonOf(json.bytes()), sample.toJSON());

    StringFile binary("level_3.bin");
    ASSERT_TRUE(sample.Save(&binary));
    // Reading uses a second file made from the written bytes. Load is called instead of
    // LoadBinary, so it has to find the binary form by itself.
    StringFile written("level_3.bin", binary.bytes());
    KQLevelData level;
    ASSERT_TRUE(level.Load(&written));
    EXPECT_EQ(level.m_iSeconds, 90);
}

TEST(KQLevelJsonTest, MissingFilesAreLogged) {
    MemorySource source;
    LogCapture log;
    KQLevelData level;
    EXPECT_FALSE(LoadLevelDataFromFile(level, "levels/none.bin", &source));
    EXPECT_TRUE(log.contains("Failed to open file levels/none.bin"));
}

TEST(KQLevelJsonTest, MembersOfTheWrongTypeOrOutOfRangeAreRefusedByName) {
    struct Case {
        const char* members;
        const char* refusal;
    };
    // The bad values sit at the edges of what the fields take: 4294967296 is 2^32 and does not fit
    // 32 bits, and 40000 is above the 16-bit limit of 32767. Booleans and numbers do not stand in
    // for each other, as genWolf and angry show. A fourth threshold is refused, while fewer than
    // three are accepted elsewhere in these tests.
    const Case cases[] = {
        {R"("initMoveCount": "30")", R"(initMoveCount must be a whole number from 0, not "30")"},
        {R"("initMoveCount": -1)", "initMoveCount must be a whole number from 0, not -1"},
        {R"("seconds": 4294967296)", "seconds must be a whole number from 0, not 4294967296"},
        {R"("row": 8.5)", "row must be a whole number from 1 to 8, not 8.5"},
        {R"("column": 9)", "column must be a whole number from 1 to 8, not 9"},
        {R"("mode": 2)", "mode must be 0 (moves) or 1 (seconds), not 2"},
        {R"("genWolf": true)", "genWolf must be a whole number, not true"},
        {R"("initMoveCount": null)", "initMoveCount must be a whole number from 0, not null"},
        {R"("stars": [100, "150", 200])", R"(stars[1] must be a whole number, not "150")"},
        {R"("stars": [1, 2, 3, 4])", "stars must be three thresholds, not [1,2,3,4]"},
        {R"("unitTargetValue": "0.2")", R"(unitTargetValue must be a number, not "0.2")"},
        {R"("probs": {"normalObjProbs": [0, "10"]})",
         R"(probs.normalObjProbs[1] must be a whole number from 0, not "10")"},
        {R"("probs": {"angryObjProbs": [0, -4]})",
         "probs.angryObjProbs[1] must be a whole number from 0, not -4"},
        {R"("probs": {"objectCertainGenStep": [{"obj": 1, "step": [0, 40000]}]})",
         "probs.objectCertainGenStep[0].step[1] must be a whole number from -32768 to 32767, "
         "not 40000"},
        {R"("probs": [])", "probs must be an object, not []"},
        {R"("targets": {"collectTargets": [{"targetType": 0, "type": 1, "count": 2.5}]})",
         "targets.collectTargets[0].count must be a whole number from 0, not 2.5"},
        {R"("targets": {"collectTargets": ["1 x 5"]})",
         R"(targets.collectTargets[0] must be an object, not "1 x 5")"},
        {R"("targets": {"bossTarget": {"targetType": 0}})",
         "targets.bossTarget.targetType must be 1 (the boss target), not 0"},
        {R"("genObjects": [[{"type": 2, "angry": 1}]])",
         "genObjects[0][0].angry must be true or false, not 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // A playable level but for the case's members.
        Json::Value form = JsonOf(MinimalLevelJson(KQLEVEL_TYPE_NORMAL));
        const Json::Value members = JsonOf("{" + std::string(c.members) + "}");
        // The case's members replace top-level keys whole. A case that gives "probs" therefore
        // drops the minimal level's weights, and the refusal has to come before anything misses
        // them.
        for (const std::string& key : members.getMemberNames()) {
            form[key] = members[key];
        }
        const std::string text = CompactJsonText(form);
        LogCapture log;
        KQLevelData level;
        StringFile file("level.json", text);
        std::string reason;
        EXPECT_FALSE(level.Load(&file, &reason));
        EXPECT_EQ(reason, c.refusal);
        EXPECT_TRUE(log.contains(std::string("KQLevelData::LoadJson: level.json: ") + c.refusal, 2))
            << testing::PrintToString(log.texts());
        EXPECT_EQ(level.toJSON(), KQLevelData().toJSON());
    }
    // The records themselves, and the game type.
    const Case records[] = {
        {R"({"gameType": 99})",
         "gameType must be a game type: 0 normal, 2 boss, 3 obstacle, 5 climber or 6 bonus, not "
         "99"},
        {R"({"cells": [{"type": "1"}]})", R"(cells[0].type must be a whole number, not "1")"},
        {R"({"cells": [1]})", "cells[0] must be an object, not 1"},
        {R"({"cells": {"type": 1}})", R"(cells must be an array, not {"type":1})"},
        {R"({"objects": "a long text of many words that no log line needs to carry whole"})",
         R"(objects must be an array, not "a long text of many words that no log line needs to carry w...)"},
        {R"({"objects": [{"type": 1, "bIsClimber": "no"}]})",
         R"(objects[0].bIsClimber must be true or false, not "no")"},
    };
    // These go straight to TryParse as complete forms, so the message starts with Parse and has no
    // file name. The long text is cut after 60 characters, its opening quote included, and ends in
    // three dots.
    for (const Case& c : records) {
        SCOPED_TRACE(c.members);
        LogCapture log;
        KQLevelData level;
        EXPECT_FALSE(level.TryParse(JsonOf(c.members)));
        EXPECT_TRUE(log.contains(std::string("KQLevelData::Parse: ") + c.refusal, 2))
            << testing::PrintToString(log.texts());
    }
}

TEST(KQLevelJsonTest, TheFormAsWrittenReadsBackAndItsDocumentedLeniencyStays) {
    KQLevelData level;
    // Unlike Parse, TryParse reports whether it accepted the value, so this separates the shapes
    // that are skipped from those that are refused.
    ASSERT_TRUE(level.TryParse(SampleLevel().toJSON()));
    // Fewer thresholds, an odd last step, drop columns and records of another shape.
    ASSERT_TRUE(level.TryParse(JsonOf(R"({"stars": [7], "probs": {"objectCertainGenStep":
        [{"obj": 3, "step": [4, 6, 9]}]}, "genObjects": [5, [{"type": 2}, 3]]})")));
    EXPECT_EQ(level.m_aStars[1], 0);
}

TEST(KQLevelJsonTest, AFullLevelIsSavedAsTheCommittedBytes) {
    StringFile file("level.json", "");
    ASSERT_TRUE(SampleLevel().Save(&file));
    // Comparing bytes also catches changes in key order, spacing or number format, which comparing
    // parsed values would miss.
    ExpectGoldenRecord("level.json", file.bytes());
}

// The form leaves out what play does not read from it (conveyors, climber marks and
// climbers), so the read-back is a file of its own.
TEST(KQLevelJsonTest, TheCommittedLevelLoadsAsTheCommittedReadBack) {
    // The file that the test above expects as output is the input here. A deliberate change to the
    // form can therefore call for new contents in both committed files.
    StringFile in("level.json", GoldenRecord("level.json"));
    KQLevelData level;
    ASSERT_TRUE(level.Load(&in));
    StringFile out("level.json", "");
    ASSERT_TRUE(level.Save(&out));
    ExpectGoldenRecord("level_read_back.json", out.bytes());
}
