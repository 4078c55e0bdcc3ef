/*
 * Checks the JSON archive that a level runtime writes with toJSON and reads back with TryParse or
 * RestoreGame. The usual path sets up a level, starts it with the archiver, plays a little and
 * loads the archive into a second runtime of the same level data, whose own archive must then
 * equal the first. Other tests damage a good archive and expect a refusal that logs its reason and
 * leaves the runtime as it was. The fixture's archiver writes into a MemoryStore, whose store
 * count shows when play saves. Two tests hold the format to a committed golden file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/GoldenRecord.h"
#include "support/Data/JsonOf.h"
#include "support/Data/StringFile.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelEndFixture.h"
#include "support/Runtime/LevelRuntimeFixture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::ExpectGoldenRecord;
using testing_support::GoldenRecord;
using testing_support::JsonOf;
using testing_support::LevelEndFixture;
using testing_support::LogCapture;
using testing_support::MemoryStore;
using testing_support::StringFile;

class KQLevelRuntimeArchiveTest : public LevelEndFixture {
protected:
    // The fixture level with pieces queued to drop into two columns.
    static KQLevelData QueuedLevel() {
        KQLevelData data = FixtureLevel();
        // One queue for each of the four board columns, made before they are indexed. Column 1
        // gets two pieces and column 2 one, while columns 0 and 3 stay empty.
        data.m_GenDropObjects.Init(4);
        data.m_GenDropObjects.GetColumns()[1] = {{3, true, false}, {0, false, false}};
        data.m_GenDropObjects.GetColumns()[2] = {{5, false, false}};
        return data;
    }
    // The fixture level with a square off the board (bottom left), a soil square beside it
    // and an ice block.
    static KQLevelData ShapedLevel() {
        KQLevelData data = FixtureLevel();
        std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
        // Squares are numbered row by row on a board four wide, so 12 is column 0 of row 3, and 13
        // is the square to its right.
        cells[12].m_iCellType = KQCELL_TYPE_NONE;
        cells[13].m_iCellType = KQCELL_TYPE_SOIL;
        data.m_CellMapData.SetCellData(4, cells);
        // All squares but one are left random, so that only the ice block at square 5, column 1 of
        // row 1, is fixed. Later tests rely on it being there.
        std::vector<KQOBJECT_TYPE> objects(cells.size(), KQOBJECT_TYPE_RANDOM);
        objects[5] = KQOBJECT_TYPE_ICE;
        testing_support::SetObjects(data, objects);
        return data;
    }
    // Swaps a possible move, if any, and plays the cascade out.
    static void playSwap(KQLevelRuntime& level) {
        // Without a possible move this does nothing and reports nothing, so a test that needs a
        // number of moves has to check it for itself.
        const KQOBJECT_POSSIBLEMOVE move = level.FindOnePossibleMove(false);
        if (move.m_pObject) {
            level.SwitchCell(move.m_pObject->GetParentCell()->GetIndex(), move.m_kDestIndex);
            // Each step hands over the next, as the presentation plays them.
            int steps = 0;
            // The cap turns a cascade that never rests into a failed check instead of a test that
            // hangs.
            for (auto step = level.Stablize(); step && steps < 100; step = step->Stablize()) {
                ++steps;
            }
            EXPECT_LT(steps, 100);
        }
    }
    // A level played a little: a swap, some pieces collected, an item used and a play-on.
    std::shared_ptr<KQLevelRuntime> playedLevel() {
        const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, QueuedLevel());
        EXPECT_TRUE(level->StartGame(&archiver));
        playSwap(*level);
        collect(*level, 1, 3);
        level->IncreaseItemUsed(KQITEM_ERASE_TYPE);
        level->AddPlayOnTimes(true);
        // Changing the moves left makes the runtime store itself through the archiver. This has to
        // stay the last step, or the stored archive would lack the item and the play-on set before
        // it.
        level->SetLeftMoves(6);
        return level;
    }

    // Declared before the archiver, which holds its address: members are built in this order and
    // destroyed in reverse.
    MemoryStore archiveStore;
    KQLevelArchiver archiver{&archiveStore};
};

TEST_F(KQLevelRuntimeArchiveTest, ARestoredLevelWritesTheArchiveItWasRestoredFrom) {
    const std::shared_ptr<KQLevelRuntime> played = playedLevel();
    ASSERT_EQ(archiver.GetLevelId(), 7);
    const Json::Value stored = played->toJSON();

    const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, QueuedLevel());
    // RestoreGame reads what the archiver kept, not the value taken from toJSON above. Equality
    // therefore also shows that the last save was up to date.
    EXPECT_TRUE(restored->RestoreGame(&archiver));
    EXPECT_EQ(restored->toJSON(), stored);
    EXPECT_TRUE(restored->GetInGame());
    EXPECT_EQ(restored->GetLeftMoves(), 6);
    EXPECT_EQ(restored->GetTotalTargetCollected(), played->GetTotalTargetCollected());
}

TEST_F(KQLevelRuntimeArchiveTest, ARestoredLevelArchivesAsItWasAfterSeveralSwaps) {
    // The restored board's objects get new runtime ids in board order, unlike the played ones.
    KQLevelData data = QueuedLevel();
    // Enough moves for the loop below, which makes up to 20 swaps.
    data.m_iInitMoveCount = 30;
    const std::shared_ptr<KQLevelRuntime> played = makeLevel(7, data);
    ASSERT_TRUE(played->StartGame(&archiver));
    // Swaps until the last cascade left several moved objects standing.
    const auto movedSquares = [&] {
        return played->toJSON()["KQCellMapControllerPtr"]["m_diffObjs"].size();
    };
    // At least three swaps, then more until the last cascade lists three moved objects or 20 swaps
    // are made. With a single entry, a list ordered by runtime id would look right even though the
    // ids differ after a restore.
    for (int swap = 0; swap < 3 || (movedSquares() < 3 && swap < 20); ++swap) {
        playSwap(*played);
    }
    // No more than 20 of the 30 moves are gone, so 3 is a new value and makes the runtime save.
    played->SetLeftMoves(3);
    const Json::Value stored = played->toJSON();
    ASSERT_GE(stored["KQCellMapControllerPtr"]["m_diffObjs"].size(), 3u);

    const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, data);
    ASSERT_TRUE(restored->RestoreGame(&archiver));
    EXPECT_EQ(StyledJsonText(restored->toJSON()), StyledJsonText(stored));
}

TEST_F(KQLevelRuntimeArchiveTest, ZeroGenerationWeightsComeBackFromTheArchive) {
    KQLevelData data = QueuedLevel();
    // Type 6 is the last of the 7 normal weights and type 9 the last of the 10 angry ones. A
    // writer that dropped zeros at the end would leave 6 and 9 slots, which the size checks below
    // would catch.
    data.m_ObjGenProb.SetProbOfType(6, false, 0);
    data.m_ObjGenProb.SetProbOfType(9, true, 0);
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, data);
    ASSERT_TRUE(level->StartGame(&archiver));
    // Saves the archive that RestoreGame reads further down.
    level->SetLeftMoves(6);
    const Json::Value stored = level->toJSON();
    // Each zero weight is the last slot of its array.
    ASSERT_EQ(stored["m_aProb"]["normalObjProbs"].size(), 7u);
    ASSERT_EQ(stored["m_aProb"]["angryObjProbs"].size(), 10u);

    const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, data);
    ASSERT_TRUE(restored->RestoreGame(&archiver));
    EXPECT_EQ(restored->toJSON(), stored);
}

TEST_F(KQLevelRuntimeArchiveTest, EveryCellTypeALevelCanHoldComesBackFromTheArchive) {
    // Counts through the enum, so the types from none to conveyor must keep consecutive values,
    // and a type added after conveyor needs the upper end moved.
    for (int32_t cellType = KQCELL_TYPE_NONE; cellType <= KQCELL_TYPE_CONVEYOR; ++cellType) {
        SCOPED_TRACE(cellType);
        KQLevelData data = QueuedLevel();
        std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
        // Two neighbouring squares take the type while the rest of the board stays ordinary enough
        // to start a game.
        cells[5].m_iCellType = cellType;
        cells[6].m_iCellType = cellType;
        data.m_CellMapData.SetCellData(4, cells);
        const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, data);
        // A game is started in each pass on the same player record, so its lives are filled up
        // first.
        record->RestoreLifeToMax();
        ASSERT_TRUE(level->StartGame(&archiver));
        level->SetLeftMoves(6);
        const Json::Value stored = level->toJSON();

        const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, data);
        ASSERT_TRUE(restored->RestoreGame(&archiver));
        EXPECT_EQ(restored->toJSON(), stored);
    }
}

TEST_F(KQLevelRuntimeArchiveTest, ACellTypePlayDoesNotKnowIsRefusedBeforeItCouldBeArchived) {
    KQLevelData data = QueuedLevel();
    std::vector<KQCellData5> cells = data.m_CellMapData.GetCellData();
    // One past the last known type, which the log prints as 7. Square 5 of a board four wide is
    // the (1, 1) in the same line.
    cells[5].m_iCellType = KQCELL_TYPE_CONVEYOR + 1;
    data.m_CellMapData.SetCellData(4, cells);
    LogCapture log;
    // Initialized directly here, because the false answer is what is being checked. The refusal
    // comes before a cell map is set.
    const std::shared_ptr<KQLevelRuntime> level = KQLevelRuntime::Create();
    EXPECT_FALSE(level->Initialize(runtime.levelLogic, data, record, levelLogic.GetLevelEntry(7)));
    EXPECT_TRUE(log.contains("cannot be played: the cell at (1, 1) has unknown type 7", 2));
    EXPECT_EQ(level->GetCellMap(), nullptr);

    // Its own archive would be refused: the archive's cells hold the known types only.
    Json::Value archive = playedLevel()->toJSON();
    archive["m_pCellMap"]["m_kCells"][5]["m_iCellType"] = KQCELL_TYPE_CONVEYOR + 1;
    EXPECT_FALSE(makeLevel(7, QueuedLevel())->TryParse(archive));
}

TEST_F(KQLevelRuntimeArchiveTest, TheArchiveStoresWheneverTheMovesLeftChange) {
    const std::shared_ptr<KQLevelRuntime> level = playedLevel();
    // playedLevel has already stored and ended at 6 moves, so the counts are relative. Setting 6
    // again changes nothing and stores nothing, while 5 stores exactly once.
    const int before = archiveStore.storeCount();
    level->SetLeftMoves(6);
    EXPECT_EQ(archiveStore.storeCount(), before);
    level->SetLeftMoves(5);
    EXPECT_EQ(archiveStore.storeCount(), before + 1);

    // Going from 5 to 4 is a real change, so it is only the switch that keeps the count where it
    // was.
    level->SetArchiveEnabled(false);
    level->SetLeftMoves(4);
    EXPECT_EQ(archiveStore.storeCount(), before + 1);
}

TEST_F(KQLevelRuntimeArchiveTest, AnArchiveWithoutNewerMembersReadsTheirDefaults) {
    Json::Value archive = playedLevel()->toJSON();
    // A missing use count reads as 0.
    archive.removeMember("m_nUseItemTimes");
    // This flag accepts the number 1 and is written back as true. Other flags are stricter:
    // m_bIsCurrentLevel refuses the same 1, as a later test shows.
    archive["m_bEnableDifficulty"] = 1;
    const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, FixtureLevel());
    ASSERT_TRUE(restored->TryParse(archive));
    EXPECT_EQ(restored->toJSON()["m_nUseItemTimes"], 0);
    EXPECT_EQ(restored->toJSON()["m_bEnableDifficulty"], true);
}

TEST_F(KQLevelRuntimeArchiveTest, ADamagedArchiveIsRefusedWithTheRuntimeUnchanged) {
    const Json::Value good = playedLevel()->toJSON();
    // Most entries break a single member and leave the rest good, so the refusal can come only
    // from that member. Some have the wrong type and some the right type out of range, such as -2
    // moves left or a map size of 5 on a board of 4.
    const std::function<void(Json::Value&)> damages[] = {
        [](Json::Value& a) { a = Json::Value(Json::arrayValue); },
        [](Json::Value& a) { a["m_lvResult"]["aTargetsInfo"] = 3; },
        [](Json::Value& a) { a["m_lvResult"] = "won"; },
        // One drop queue for a board four columns wide.
        [](Json::Value& a) { a["m_aInitialGenObjs"] = JsonOf("[[]]"); },
        [](Json::Value& a) { a["m_aInitialGenObjs"] = JsonOf(R"([[], [], ["x"], []])"); },
        [](Json::Value& a) { a["m_aInitialGenObjs"] = JsonOf(R"([[], [], [{"type": "x"}], []])"); },
        // A type the object factory refuses.
        [](Json::Value& a) { a["m_aInitialGenObjs"][2].append(JsonOf(R"({"type": -2})")); },
        [](Json::Value& a) { a["m_aCollectTargets"][0] = Json::Value(Json::objectValue); },
        [](Json::Value& a) { a["m_aCollectTargets"][0] = 5; },
        [](Json::Value& a) { a["m_aCollectTargets"] = "targets"; },
        [](Json::Value& a) { a["m_pOffboardManager"] = 1; },
        [](Json::Value& a) { a["m_i1StarCollectTargetCount"] = 0; },
        [](Json::Value& a) { a["m_iCurMoveLeft"] = -2; },
        [](Json::Value& a) { a["m_iCurMoveUsed"] = "many"; },
        [](Json::Value& a) { a["m_fTimeLeft"] = -1.5; },
        [](Json::Value& a) { a["m_bIsHeroMode"] = "yes"; },
        [](Json::Value& a) { a["m_aItemUsed"][1] = "x"; },
        [](Json::Value& a) { a["m_pCellMap"]["m_iMapSize"] = 5; },
        [](Json::Value& a) { a["m_pCellMap"]["m_kObjects"] = 0; },
    };
    int index = 0;
    for (const auto& damage : damages) {
        // The trace shows the position in the list above, counted from 0.
        SCOPED_TRACE(index++);
        // A copy, so that one damage does not carry over into the next.
        Json::Value archive = good;
        damage(archive);
        const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, FixtureLevel());
        // Comparing the whole archive before and after shows that a refusal leaves nothing half
        // applied, even when the members read before the bad one were good.
        const Json::Value before = level->toJSON();
        LogCapture log;
        EXPECT_FALSE(level->TryParse(archive));
        EXPECT_FALSE(log.lines().empty());
        EXPECT_TRUE(log.contains("TryParse", 2));
        EXPECT_EQ(level->toJSON(), before);
        EXPECT_FALSE(level->GetInGame());
    }
}

TEST_F(KQLevelRuntimeArchiveTest, DropQueuesKeepEveryTypeTheLevelFileCanQueue) {
    Json::Value archive = playedLevel()->toJSON();
    // 0 leaves the piece to the generator, -1 and 64 make no object; 35 and 36 are real kinds.
    archive["m_aInitialGenObjs"] =
        JsonOf(R"([[{"type": 0}, {"type": -1, "angry": true}], [{"type": 35}],
                   [{"type": 64}, {"type": 36}], {"type": 99}])");
    const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, QueuedLevel());
    ASSERT_TRUE(restored->TryParse(archive));
    // A missing angry member reads as false. The fourth queue was an object instead of an array
    // and comes back as an empty queue, while the unusual types are kept as they were.
    EXPECT_EQ(restored->toJSON()["m_aInitialGenObjs"],
              JsonOf(R"([[{"type": 0, "angry": false}, {"type": -1, "angry": true}],
                         [{"type": 35, "angry": false}],
                         [{"type": 64, "angry": false}, {"type": 36, "angry": false}], []])"));
}

TEST_F(KQLevelRuntimeArchiveTest, ADropTypeNoLevelMayQueueIsRefusedBeforePlay) {
    // 37 has no object; a wrapper would wrap nothing.
    for (const char* type : {"37", "44"}) {
        SCOPED_TRACE(type);
        Json::Value archive = playedLevel()->toJSON();
        // The bad type stands behind a good piece, so a check of only the first entry in each
        // queue would miss it.
        archive["m_aInitialGenObjs"] =
            JsonOf(std::string(R"([[], [{"type": 3}, {"type": )") + type + "}], [], []]");
        const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, QueuedLevel());
        const Json::Value before = level->toJSON();
        LogCapture log;
        EXPECT_FALSE(level->TryParse(archive));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("an archived drop queue holds an unknown object type", 2));
        EXPECT_EQ(level->toJSON(), before);
    }
}

TEST_F(KQLevelRuntimeArchiveTest, ADamagedStoredArchiveIsNotResumed) {
    Json::Value damaged = playedLevel()->toJSON();
    damaged["m_lvResult"]["aScoreValue"] = "none";
    Json::Value kept(Json::objectValue);
    kept["level_id"] = 7;
    // The runtime is kept as text inside the record, so the record itself is well formed. The
    // damage comes to light only when RestoreGame reads the text.
    kept["level_runtime"] = StyledJsonText(damaged);
    // Hands the record to the archiver directly, without going through the store.
    archiver.Parse(kept);

    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, QueuedLevel());
    LogCapture log;
    EXPECT_FALSE(level->RestoreGame(&archiver));
    EXPECT_TRUE(log.contains("the archived level result is unreadable", 2));
    EXPECT_FALSE(level->GetInGame());
}

TEST_F(KQLevelRuntimeArchiveTest, WhatPlayMakesOfTheBoardComesBack) {
    const std::shared_ptr<KQLevelRuntime> played = makeLevel(7, ShapedLevel());
    ASSERT_TRUE(played->StartGame(&archiver));
    // Play may turn an ordinary square to grass and clear a soil square, here the one at column 1
    // of row 3. The second runtime starts from the unchanged level data, so these types can only
    // come from the archive.
    played->GetCellMap()->GetCell(0, 0)->SetCellType(KQCELL_TYPE_GRASS);
    played->GetCellMap()->GetCell(1, 3)->SetCellType(KQCELL_TYPE_ORDINARY);
    const Json::Value archive = played->toJSON();
    const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, ShapedLevel());
    ASSERT_TRUE(restored->TryParse(archive));
    EXPECT_EQ(restored->toJSON(), archive);
}

// Archives that restored, then ended the process at the first move (found by fuzzing the
// stored archive): each breaks what play relies on, and is refused with one line.
TEST_F(KQLevelRuntimeArchiveTest, AnArchivePlayCouldNotHaveWrittenIsRefusedWithOneLine) {
    const std::shared_ptr<KQLevelRuntime> played = makeLevel(7, ShapedLevel());
    ASSERT_TRUE(played->StartGame(&archiver));
    const Json::Value good = played->toJSON();
    // The logged text is matched as a part of the line, so it may leave out what varies.
    struct Case {
        const char* what;
        std::function<void(Json::Value& part)> damage;
        const char* logged;
        bool offBoard = false;  // damages the off-board objects instead of the board
    };
    // The cases lean on the layout of ShapedLevel: square 12 is the one off the board and square 5
    // holds the ice block. Changing that level means changing these indexes.
    const Case cases[] = {
        // The fill found an empty top square that could not generate.
        {"a square taken off the board",
         [](Json::Value& b) { b["m_kCells"][1]["m_iCellType"] = KQCELL_TYPE_NONE; },
         "a saved cell is unreadable, out of place or not the board's"},
        {"a square added to the board",
         [](Json::Value& b) { b["m_kCells"][12]["m_iCellType"] = KQCELL_TYPE_ORDINARY; },
         "not the board's"},
        {"a piece off the board", [](Json::Value& b) { b["m_kObjects"][12] = b["m_kObjects"][0]; },
         "a saved object stands outside the board"},
        // The ice's state change knows state 0 only ("Invalid state!").
        {"an ice block in state 1", [](Json::Value& b) { b["m_kObjects"][5]["m_iState"] = 1; },
         "a saved object of type 21 is in state 1, which its kind never takes"},
        // Scoring takes a normal piece for one ("Should be Normal object").
        {"a piece marked special",
         [](Json::Value& b) { b["m_kObjects"][0]["m_bIsNormal"] = false; },
         "is marked not normal, which its kind is not"},
        {"a wolf off the board in state 2",
         [](Json::Value& o) {
             // Built by the object factory, so everything about the wolf is right except the state
             // set next.
             Json::Value wolf = KQObject::CreateObject(KQOBJECT_TYPE_WOLF)->toJSON();
             wolf["m_iState"] = 2;
             o.append(wolf);
         },
         "a saved object of type 18 is in state 2, which its kind never takes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value archive = good;
        // The damage sees only the part it changes, either the board or the off-board objects.
        c.damage(archive[c.offBoard ? "m_pOffboardManager" : "m_pCellMap"]);
        const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, ShapedLevel());
        const Json::Value before = level->toJSON();
        LogCapture log;
        EXPECT_FALSE(level->TryParse(archive));
        // One line means that the check stops at its first finding and that nothing further is
        // logged on the way out.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.logged, 2));
        EXPECT_EQ(level->toJSON(), before);
        EXPECT_FALSE(level->GetInGame());
    }
}

// Level files that loaded (found by fuzzing play and its archive): after three moves, the
// archive the game wrote is one a fresh runtime restores, or the file is refused at load.
TEST_F(KQLevelRuntimeArchiveTest, ThreeMovesIntoALevelFileItsArchiveRestoresInAFreshRuntime) {
    struct Case {
        const char* file;
        const char* refused;  // the load's reason, or null for a level that loads
    };
    const Case cases[] = {
        // A squirt gun that the set-up places on a square off the board.
        {"found-squirt-gun-off-the-board.bin", nullptr},
        // Moves left below 0, which the end of the first move would stop the process on.
        {"found-negative-move-count.bin", "the initial move count is -1241513954, below 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The directory is a macro that the build has to define. Binary mode keeps the bytes as
        // they are on every platform.
        std::ifstream in(std::string(KQ_LEVEL_ARCHIVE_CORPUS_DIR) + "/" + c.file, std::ios::binary);
        ASSERT_TRUE(in) << c.file;
        StringFile file("levels/found.bin", std::string(std::istreambuf_iterator<char>(in), {}));
        KQLevelData data;
        LogCapture log;
        // A file refused at load has no level to play, so the case ends with the check of the
        // reason.
        if (c.refused) {
            EXPECT_FALSE(data.Load(&file));
            EXPECT_TRUE(log.contains(c.refused, 2));
            continue;
        }
        ASSERT_TRUE(data.Load(&file));
        ASSERT_EQ(data.GetLevelType(), KQLEVEL_TYPE_NORMAL);
        const std::shared_ptr<KQLevelRuntime> played = makeLevel(7, data);
        record->RestoreLifeToMax();
        // Played without an archiver: the archive is taken with toJSON and passed straight to
        // TryParse.
        ASSERT_TRUE(played->StartGame(nullptr));
        for (int move = 0; move < 3; ++move) {
            playSwap(*played);
        }
        // playSwap passes over a board without a possible move, so this makes sure that all three
        // swaps were really made.
        ASSERT_EQ(played->toJSON()["m_iCurMoveUsed"], 3);
        const Json::Value archive = played->toJSON();

        const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, data);
        ASSERT_TRUE(restored->TryParse(archive));
        EXPECT_EQ(StyledJsonText(restored->toJSON()), StyledJsonText(archive));
        EXPECT_FALSE(restored->IsGameEnded());
    }
}

// A squirt gun is the one object set-up places off the board; any other is refused there.
TEST_F(KQLevelRuntimeArchiveTest, OnlyASquirtGunMayStandOffTheBoard) {
    const std::shared_ptr<KQLevelRuntime> played = makeLevel(7, ShapedLevel());
    ASSERT_TRUE(played->StartGame(&archiver));
    const Json::Value good = played->toJSON();
    for (KQOBJECT_TYPE type : {KQOBJECT_TYPE_GUN_RIGHT, KQOBJECT_TYPE_GUN_ALL_WAYS,
                               KQOBJECT_TYPE_ICE, KQOBJECT_TYPE_BARREL}) {
        SCOPED_TRACE(type);
        Json::Value archive = good;
        // Square 12 is off the board in ShapedLevel, so the only difference between the passes is
        // the kind of object put there.
        archive["m_pCellMap"]["m_kObjects"][12] = KQObject::CreateObject(type)->toJSON();
        const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, ShapedLevel());
        LogCapture log;
        const bool gun = type == KQOBJECT_TYPE_GUN_RIGHT || type == KQOBJECT_TYPE_GUN_ALL_WAYS;
        EXPECT_EQ(level->TryParse(archive), gun);
        // Checked both ways: a gun is accepted without the line, and the ice and the barrel are
        // refused with it.
        EXPECT_EQ(log.contains("a saved object stands outside the board", 2), !gun);
    }
}

TEST_F(KQLevelRuntimeArchiveTest, ANullArchiveChangesNothing) {
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, FixtureLevel());
    const Json::Value before = level->toJSON();
    // A null value means that there is nothing to restore, which counts as success. An empty array
    // in its place is refused, as the damaged archives above show.
    EXPECT_TRUE(level->TryParse(Json::Value()));
    EXPECT_EQ(level->toJSON(), before);
}

TEST_F(KQLevelRuntimeArchiveTest, RestoringWithoutAnArchiverIsRefused) {
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, FixtureLevel());
    LogCapture log;
    // A missing archiver is answered with false and a log line, not with a fatal stop.
    EXPECT_FALSE(level->RestoreGame(nullptr));
    EXPECT_TRUE(log.contains("RestoreGame, madan, are u kidding me?? null level archiver??"));
    EXPECT_FALSE(level->GetInGame());
}

TEST_F(KQLevelRuntimeArchiveTest, APlayedLevelIsArchivedAsTheCommittedBytes) {
    // The comparison is by text, so member names, number formats and layout all count. It also
    // needs playedLevel to play the same way on each run, so a change to its steps or to
    // QueuedLevel changes the expected file.
    ExpectGoldenRecord("level_archive.json", StyledJsonText(playedLevel()->toJSON()));
}

TEST_F(KQLevelRuntimeArchiveTest, TheCommittedArchiveRestoresToTheSameBytes) {
    // The other direction: the committed text must still load, and writing it again must give the
    // same text. This catches a change of format that toJSON and TryParse share, which a round
    // trip within one build would not notice.
    const std::string stored = GoldenRecord("level_archive.json");
    const std::shared_ptr<KQLevelRuntime> restored = makeLevel(7, QueuedLevel());
    ASSERT_TRUE(restored->TryParse(JsonOf(stored)));
    EXPECT_EQ(StyledJsonText(restored->toJSON()), stored);
    EXPECT_EQ(restored->GetLeftMoves(), 6);
}

// The refusal names the check; the number is the source line of the check, which moves
// with the source.
TEST_F(KQLevelRuntimeArchiveTest, AnArchiveMemberOfTheWrongKindOrOutOfRangeIsRefusedByItsRule) {
    const Json::Value good = JsonOf(GoldenRecord("level_archive.json"));
    // The wrong values are JSON text: "\"2\"" is a string and "1.5" a number with a fraction. A
    // null total is refused by the same rule as 0, since neither is above 0.
    const struct {
        const char* key;
        const char* wrong;
        const char* line;
    } cases[] = {
        {"m_iBossFightLv", "\"2\"", "an archived count is not an integer"},
        {"m_nWinMoves", "1.5", "an archived count is not an integer"},
        {"m_bIsCurrentLevel", "1", "an archived flag is not a boolean"},
        {"m_iCurMoveLeft", "-1", "the archived moves or time left are not a budget"},
        {"m_fTimeLeft", "\"10\"", "the archived moves or time left are not a budget"},
        {"m_i1StarCollectTargetCount", "0", "the archived total target count must be above 0"},
        {"m_i1StarCollectTargetCount", "null", "the archived total target count must be above 0"},
        {"m_aBoosterUsed", "[true, 0]", "the archived item or booster uses are unreadable"},
        {"m_lvResult", "[]", "the archived level result is unreadable"},
        {"m_aCollectTargets", "{}", "the archived targets must be an array"},
    };
    for (const auto& [key, wrong, line] : cases) {
        SCOPED_TRACE(std::string(key) + " = " + wrong);
        Json::Value archive = good;
        archive[key] = JsonOf(wrong);
        const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, QueuedLevel());
        LogCapture log;
        EXPECT_FALSE(level->TryParse(archive));
        // ASSERT, because the next checks index the first line and need it to exist.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, 2);
        // Strips the function name and line number, so "TryParse:120, an archived flag is not a
        // boolean" is compared as "an archived flag is not a boolean".
        EXPECT_EQ(std::regex_replace(log.texts()[0], std::regex("^TryParse:[0-9]+, "), ""), line);
    }
}

}  // namespace
