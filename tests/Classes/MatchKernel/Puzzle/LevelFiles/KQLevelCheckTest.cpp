// The load-time check of a level: every condition its set-up and start rely on, refused when
// a level file is loaded with the record unchanged.

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "support/Data/LevelFileWriter.h"
#include "support/Data/SampleLevel.h"
#include "support/Data/StringFile.h"
#include "support/LogCapture.h"

using testing_support::LevelFileBytes;
using testing_support::LogCapture;
using testing_support::SampleLevel;
using testing_support::StringFile;

namespace {

// The sample as a level with collect targets.
KQLevelData NormalLevel() {
    KQLevelData level = SampleLevel();
    // The type decides whether the file's targets count at all. The sample as it stands still
    // passes with its targets cleared, so the target cases below would find no fault without this
    // line.
    level.m_iGameType = KQLEVEL_TYPE_NORMAL;
    return level;
}

// Replaces the whole board with side times side cells of one type. The object map gets the same
// side and the old drop columns go, so that a case about the board is not reported as a mismatch
// with the sample's side of 2.
void SetCells(KQLevelData& level, int32_t side, int32_t type) {
    KQCellData5 cell;
    cell.m_iCellType = type;
    level.m_CellMapData.SetCellData(side, std::vector<KQCellData5>(side * side, cell));
    level.m_ObjectMapData.SetInitialObjects(side, std::vector<KQObjectData2>(side * side));
    level.m_GenDropObjects.Init(0);
}

// Changes one cell by writing a full copy of the map back, since SetCellData takes all cells at
// once. The index runs row by row: on the sample's side of 2, index 3 is the cell at (1, 1) and
// index 2 the cell at (0, 1).
void SetCellType(KQLevelData& level, size_t index, int32_t type) {
    std::vector<KQCellData5> cells = level.m_CellMapData.GetCellData();
    cells[index].m_iCellType = type;
    level.m_CellMapData.SetCellData(level.m_CellMapData.GetCellMapSize(), cells);
}

// The pointer shares the level's own target, so a count written through it changes the level. The
// list must not be empty.
std::shared_ptr<KQCollectTargetData> FirstTarget(KQLevelData& level) {
    return level.m_LevelTargets.m_aTargets[0]->GetAsCollectTarget();
}

// Turns a level into its file bytes, so that two levels can be compared in everything SaveBinary
// writes without naming the fields.
std::string Saved(const KQLevelData& level) {
    StringFile file("level.bin");
    level.SaveBinary(&file);
    return file.bytes();
}

// One way to break a good level. The damage is a plain function pointer, so its lambda must
// capture nothing, and the reason needs to hold only the start of the message. A case that names
// no version is written in the current one.
struct Case {
    const char* what;
    void (*damage)(KQLevelData&);
    const char* reason;
    int32_t version = kLevelFileVersion;  // of the file that carries the damage
};

// Each case starts from a fresh NormalLevel, and the numbers in the reasons depend on that sample.
// The other targets count 34, so INT32_MAX for the first gives 2147483681; the other weights sum
// to 22, which gives 2147483669. Both sums lie past an int32_t, so changing the sample's counts or
// weights means changing these texts too.
const Case kUnplayable[] = {
    {"a board of size 0", [](KQLevelData& l) { SetCells(l, 0, KQCELL_TYPE_ORDINARY); },
     "the board's side is 0, not 1 to 8"},
    {"a board above 8 by 8", [](KQLevelData& l) { SetCells(l, 9, KQCELL_TYPE_ORDINARY); },
     "the board's side is 9, not 1 to 8"},
    {"an object map of another size",
     [](KQLevelData& l) { l.m_ObjectMapData.SetInitialObjects(3, std::vector<KQObjectData2>(9)); },
     "Invalid level data: the object map's side is 3, the board's 2"},
    {"no square", [](KQLevelData& l) { SetCells(l, 3, KQCELL_TYPE_NONE); },
     "the board has no square"},
    {"an unknown cell type", [](KQLevelData& l) { SetCellType(l, 3, 7); },
     "the cell at (1, 1) has unknown type 7"},
    {"a negative cell type", [](KQLevelData& l) { SetCellType(l, 2, -1); },
     "the cell at (0, 1) has unknown type -1"},
    {"drop columns of another number", [](KQLevelData& l) { l.m_GenDropObjects.Init(3); },
     "3 drop columns for a board of side 2"},
    // A wrapper from the level wraps nothing: unwrapping it would hand play no object.
    {"a wrapper on the board",
     [](KQLevelData& l) {
         // The map is read as a copy and set again whole. Index 1 on a side of 2 is the object at
         // (1, 0), as the reason says.
         std::vector<KQObjectData2> objects = l.m_ObjectMapData.GetObjectData();
         objects[1].m_iType = KQOBJECT_TYPE_WRAPPER;
         l.m_ObjectMapData.SetInitialObjects(2, objects);
     },
     "the object at (1, 0) has type 44, which a level cannot place"},
    {"a wrapper in a drop column",
     [](KQLevelData& l) { l.m_GenDropObjects.GetColumns()[0] = {{KQOBJECT_TYPE_WRAPPER}}; },
     "a drop column holds object type 44, which a level cannot place"},
    {"a generated wrapper",
     [](KQLevelData& l) { l.m_ObjGenProb.m_mapNormalProbs[KQOBJECT_TYPE_WRAPPER] = 5; },
     "a generation weight names object type 44, which a level cannot generate"},
    {"a wrapper at a generation step",
     [](KQLevelData& l) {
         // The range 1 to 2 is itself acceptable, which leaves the object type as the only fault.
         l.m_ObjGenProb.m_mapRangeSteps[KQOBJECT_TYPE_WRAPPER] = {{1, 2}};
     },
     "a generation step names object type 44, which a level cannot generate"},
    {"a wrapper climber",
     [](KQLevelData& l) { l.m_ClimberData.m_mapClimberProbs[KQOBJECT_TYPE_WRAPPER] = 2; },
     "a climber weight names object type 44, which a level cannot generate"},
    {"no targets", [](KQLevelData& l) { l.m_LevelTargets.m_aTargets.clear(); },
     "no targets: nothing to collect"},
    {"targets of count 0",
     [](KQLevelData& l) {
         // The list keeps its entries here, unlike in the case before, yet the level is refused
         // for the same reason: the counts decide, not the length of the list.
         for (const auto& target : l.m_LevelTargets.m_aTargets) {
             target->GetAsCollectTarget()->m_iCount = 0;
         }
     },
     "no targets: nothing to collect"},
    {"a negative target count", [](KQLevelData& l) { FirstTarget(l)->m_iCount = -3; },
     "the collect target of type 5 counts -3"},
    {"target counts past the counter", [](KQLevelData& l) { FirstTarget(l)->m_iCount = INT32_MAX; },
     "the targets count 2147483681 in all"},
    {"a boss target in the collect list",
     [](KQLevelData& l) {
         l.m_LevelTargets.m_aTargets.push_back(std::make_shared<KQBossTargetData>());
     },
     "a target other than a collect target in a level of game type 0"},
    {"a boss level without hit points",
     [](KQLevelData& l) {
         // 0 lies just below the lowest value allowed, so this case guards the lower bound and the
         // next one the upper.
         l.m_iGameType = KQLEVEL_TYPE_BOSS;
         l.m_iBossHP = 0;
     },
     "the boss has 0 hit points, not 1 to 16777216"},
    {"a boss with more hit points than its unit value can give back",
     [](KQLevelData& l) {
         // A float holds every whole number only up to 2 to the 24th, which is 16777216. INT32_MAX
         // turned into a float already becomes 2147483648.
         l.m_iGameType = KQLEVEL_TYPE_BOSS;
         l.m_iBossHP = INT32_MAX;
     },
     "the boss has 2147483647 hit points, not 1 to 16777216"},
    // Moves left would start below 0: the end of the first move stops the process on them.
    {"a negative initial move count", [](KQLevelData& l) { l.m_iInitMoveCount = -3; },
     "the initial move count is -3, below 0"},
    {"all generation weights 0",
     [](KQLevelData& l) {
         // Both maps have to lose their weights, and the entries are then rebuilt so that they
         // agree with the maps. Types 1 and 3 stay listed with weight 0, so the map is not simply
         // empty.
         l.m_ObjGenProb.m_mapNormalProbs = {{1, 0}, {3, 0}};
         l.m_ObjGenProb.m_mapAngryProbs.clear();
         l.m_ObjGenProb.RebuildEntriesFromMaps();
     },
     "every generation weight is 0: no piece can be generated"},
    // The weight arrays of older files give every non-zero weight to the generator.
    {"a negative weight", [](KQLevelData& l) { l.m_ObjGenProb.m_mapNormalProbs[2] = -30; },
     "the generation weight of type 2 is -30", 10},
    {"generation weights past the counter",
     [](KQLevelData& l) { l.m_ObjGenProb.m_mapNormalProbs[2] = INT32_MAX; },
     "the generation weights sum to 2147483669", 10},
    {"a generation step before step 0",
     [](KQLevelData& l) {
         l.m_ObjGenProb.m_mapRangeSteps[7] = {{-3, 2}};
     },
     "a generation step range -3 to 2 does not start at 0 or later"},
    // The third threshold's score value is the threshold times 1.2 (found by fuzzing play).
    {"a star threshold far below 0", [](KQLevelData& l) { l.m_aStars[2] = -2009333333; },
     "a star threshold of -2009333333 has no score value"},
    {"a star threshold past the counter", [](KQLevelData& l) { l.m_aStars[0] = INT32_MAX; },
     "a star threshold of 2147483647 has no score value"},
    {"a climber step that ends where it begins",
     [](KQLevelData& l) {
         // The end must lie above the start: 4 to 4 is refused, while a range such as 1 to 2 is a
         // usable one.
         l.m_ClimberData.m_aClimberSteps = {{4, 4}};
     },
     "a climber step range 4 to 4"},
};

}  // namespace

// Guards against a check that is too strict: one sample has to satisfy the conditions of all four
// game types.
TEST(KQLevelCheckTest, TheSampleAndItsGameTypesPass) {
    for (int32_t gameType :
         {KQLEVEL_TYPE_NORMAL, KQLEVEL_TYPE_BOSS, KQLEVEL_TYPE_CLIMBER, KQLEVEL_TYPE_BONUS}) {
        KQLevelData level = SampleLevel();
        level.m_iGameType = gameType;
        EXPECT_EQ(KQLevelCheck::FindProblem(level), "") << gameType;
    }
    // A climber level sets its own target, so its file's targets play no part.
    KQLevelData climber = SampleLevel();
    climber.m_LevelTargets.m_aTargets.clear();
    EXPECT_EQ(KQLevelCheck::FindProblem(climber), "");
}

// Runs each case twice. Load must refuse the file, log once and leave the record alone;
// FindProblem is then asked directly, because Load may stop at the binary form before it reaches
// the reason listed in the table.
TEST(KQLevelCheckTest, ALevelFileWhoseLevelCannotBePlayedIsRefusedWithTheRecordUnchanged) {
    for (const Case& c : kUnplayable) {
        SCOPED_TRACE(c.what);
        KQLevelData damaged = NormalLevel();
        c.damage(damaged);
        StringFile file("levels/bad.bin", LevelFileBytes(damaged, c.version));
        LogCapture log;
        // The record starts as a valid level, so anything taken over from the refused file would
        // show when the saved bytes are compared.
        KQLevelData level = SampleLevel();
        std::string reason;
        EXPECT_FALSE(level.Load(&file, &reason));
        // An assertion rather than an expectation, because the next check reads the first log
        // text. A failure here ends the test, so the remaining cases do not run.
        ASSERT_EQ(log.texts().size(), 1u);
        // Some damages break the binary form itself first (a board above 8 by 8).
        EXPECT_TRUE(log.contains("levels/bad.bin", 2)) << log.texts()[0];
        EXPECT_TRUE(log.contains(reason, 2)) << reason;
        EXPECT_EQ(Saved(level), Saved(SampleLevel()));

        // The level as the file gives it before the check, or as damaged where the file
        // cannot carry it.
        KQLevelData read;
        // A new file over the same bytes, as the first one has already been handed to Load.
        StringFile again("levels/bad.bin", LevelFileBytes(damaged, c.version));
        const std::string problem =
            KQLevelCheck::FindProblem(read.LoadBinary(&again) ? read : damaged);
        // With position 0, rfind matches only at the very start, so the message may go on after
        // the listed reason but may not begin with another one.
        EXPECT_EQ(problem.rfind(c.reason, 0), 0u) << problem;
    }
}
