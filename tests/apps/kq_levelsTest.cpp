// kq_levels (KQ_LEVELS_BINARY) run on small level sources: the level file it writes reads back
// with what the source says, and a defective source writes no file.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "support/TempDir.h"

namespace {

// The first test counts these nine squares row by row, from 0: the first square of the last row is
// 2 * 3 + 0 = 6. The text is a bare member without braces, so a source built from it needs a comma
// before it and the closing brace after it.
constexpr const char* kBoard = R"("board": [". 0g 0g", "#1f 12 >_R", "@0 0c 3aG"])";

// Convert() writes src/level.json and runs the tool on it; the level goes to out/level.bin and the
// messages to errors.txt. Written(), Errors() and Level() only look at what the runs so far have
// left in m_dir, so they say something about a source only after its Convert().
class KQLevelsTest : public ::testing::Test {
protected:
    // Returns the raw status of std::system, not the exit code. It is 0 when the tool ended with
    // 0, so a test can compare it with 0 directly; a test that wants a certain code must take it
    // out with WEXITSTATUS first.
    int Convert(const std::string& source) {
        m_dir.write("src/level.json", source);
        // The tool takes the source folder, the output folder and the level's name without an
        // extension. The single quotes keep a path with spaces as one argument. The shell empties
        // errors.txt at each run, so Errors() holds the messages of the last run alone.
        const std::string command = std::string(KQ_LEVELS_BINARY) + " '" + m_dir.file("src") +
                                    "' '" + m_dir.file("out") + "' level >/dev/null 2>'" +
                                    m_dir.file("errors.txt") + "'";
        return std::system(command.c_str());
    }

    // Convert() does not remove an earlier level.bin. In a loop over defective sources, false
    // therefore also means that none of the cases before wrote a level.
    bool Written() const { return std::filesystem::exists(m_dir.file("out/level.bin")); }
    std::string Errors() const { return m_dir.read("errors.txt"); }

    // Reads the file back with KQLevelData::Load, so a test compares the level as a reader of the
    // file gets it. The checks are EXPECT because a failing ASSERT returns without a value, which
    // a function that returns a level cannot do; after a failure the caller still gets a level and
    // goes on.
    KQLevelData Level() const {
        KQLevelData level;
        QorNativeFile file;
        EXPECT_TRUE(file.Open(m_dir.file("out/level.bin").c_str(), "rb"));
        EXPECT_TRUE(level.Load(&file));
        return level;
    }

    testing_support::TempDir m_dir;
};

TEST_F(KQLevelsTest, WritesTheLevelTheSourceDescribes) {
    // The literal ends with the comma after "drops", so kBoard and the brace complete the object.
    // Type 26 has the weight 0 but also steps and a target, which shows that the three are kept
    // apart.
    ASSERT_EQ(Convert(std::string(R"({"gameType": 0, "mode": 1, "moves": 0, "seconds": 75,
        "stars": [100, 140, 190], "wolf": true,
        "weights": {"1": 10, "3": 5, "26": 0}, "angryWeights": {"2": 4},
        "steps": {"26": [[2, 4], [9, 10]]},
        "targets": [{"type": 26, "count": 2}, {"type": 3, "count": 20},
                    {"type": 37, "count": 4, "climber": true}],
        "climbers": {"weights": {"1": 2, "4": 1}, "numbers": [0, 1], "steps": [[3, 5]]},
        "drops": ["0 26 27", "5 0 0"],
        )") + kBoard + "}"),
              0);
    const KQLevelData level = Level();
    EXPECT_EQ(level.m_iGameType, 0);
    EXPECT_EQ(level.m_iMode, 1);
    EXPECT_EQ(level.m_iInitMoveCount, 0);
    EXPECT_EQ(level.m_iSeconds, 75);
    EXPECT_EQ(std::vector<int32_t>(level.m_aStars, level.m_aStars + 3),
              (std::vector<int32_t>{100, 140, 190}));
    EXPECT_EQ(level.m_iGenWolf, 1);
    // The target counts add up to 2 + 20 + 4 = 26, the climber target included, and one unit is
    // worth 1 / 26 of the whole.
    EXPECT_FLOAT_EQ(level.m_fUnitTargetValue, 1.0f / 26);

    // The loop below reads squares up to index 8 without a check of its own, so a map of another
    // size must stop the test here.
    ASSERT_EQ(level.m_CellMapData.GetCellMapSize(), 3);
    const std::vector<KQCellData5>& cells = level.m_CellMapData.GetCellData();
    // Square 2 is left out, as it has the same text as square 1. Object -1 stands for a square
    // that holds none, written "." or "_". "12" is the single type 12, not types 1 and 2. "3aG"
    // carries two flags at once: its object 3 is angry and the square generates climbers. Only
    // square 5, ">_R", names a direction; the others read back as KQDIRECTION_UP.
    const struct {
        int index;
        int32_t cellType;
        bool frozen, generating, collectible, climberGen;
        int32_t conveyorDir;
        KQOBJECT_TYPE object;
        bool angry;
    } squares[] = {
        {0, 0, false, false, false, false, KQDIRECTION_UP, -1, false},
        {1, 1, false, true, false, false, KQDIRECTION_UP, 0, false},
        {3, 2, true, false, false, false, KQDIRECTION_UP, 1, false},
        {4, 1, false, false, false, false, KQDIRECTION_UP, 12, false},
        {5, 6, false, false, false, false, KQDIRECTION_RIGHT, -1, false},
        {6, 4, false, false, false, false, KQDIRECTION_UP, 0, false},
        {7, 1, false, false, true, false, KQDIRECTION_UP, 0, false},
        {8, 1, false, false, false, true, KQDIRECTION_UP, 3, true},
    };
    for (const auto& square : squares) {
        SCOPED_TRACE(square.index);
        const KQCellData5& cell = cells[static_cast<std::size_t>(square.index)];
        EXPECT_EQ(cell.m_iCellType, square.cellType);
        EXPECT_EQ(cell.m_bIsFrozen, square.frozen);
        EXPECT_EQ(cell.m_bIsGenCell, square.generating);
        EXPECT_EQ(cell.m_bIsCollectible, square.collectible);
        EXPECT_EQ(cell.m_bIsClimberGen, square.climberGen);
        EXPECT_EQ(cell.m_iConveyorDir, square.conveyorDir);
        const KQObjectData2& object =
            level.m_ObjectMapData.GetObjectData()[static_cast<std::size_t>(square.index)];
        EXPECT_EQ(object.m_iType, square.object);
        EXPECT_EQ(object.m_bIsAngry, square.angry);
    }

    // The source lists drops by rows and the level keeps them by columns: "0 26 27" followed by "5
    // 0 0" gives column 0 the types 0 and 5, and column 2 starts with 27.
    const auto& columns = level.m_GenDropObjects.GetColumns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].size(), 2u);
    EXPECT_EQ(columns[0][1].m_iType, 5);
    EXPECT_EQ(columns[2][0].m_iType, 27);

    const KQLevelObjectGenProb& prob = level.m_ObjGenProb;
    EXPECT_EQ(prob.GetProbOfType(1, false), 10);
    EXPECT_EQ(prob.GetProbOfType(3, false), 5);
    EXPECT_EQ(prob.GetProbOfType(2, true), 4);
    // Ordinary and angry weights share one total: 10 + 5 + 0 for types 1, 3 and 26, plus 4 for the
    // angry type 2.
    EXPECT_EQ(prob.GetTotalProb(), 19);
    EXPECT_EQ(prob.m_mapRangeSteps.at(26), (std::vector<KQStepRange>{{2, 4}, {9, 10}}));

    const auto& targets = level.m_LevelTargets.m_aTargets;
    ASSERT_EQ(targets.size(), 3u);
    // The result is the target's position in source order, from 0, so the third target gives 2.
    // The flag asks for the climber target of that type.
    EXPECT_EQ(level.m_LevelTargets.FindTargetDataByObjType(37, true), 2);
    EXPECT_EQ(level.m_LevelTargets.GetTargetDataByObjType(26, false)->m_iCount, 2);

    EXPECT_EQ(level.m_ClimberData.GetValidClimberTypes(), (std::vector<KQOBJECT_TYPE>{1, 4}));
    EXPECT_EQ(level.m_ClimberData.m_aRandClimberNums, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(level.m_ClimberData.m_aClimberSteps, (std::vector<KQStepRange>{{3, 5}}));
}

TEST_F(KQLevelsTest, ABossLevelHasItsBossAsItsOnlyTarget) {
    ASSERT_EQ(Convert(std::string(R"({"gameType": 2, "moves": 20, "weights": {"1": 1, "2": 1},
        "boss": {"hp": 30, "weapons": [2, 1, 2]}, )") +
                      kBoard + "}"),
              0);
    const KQLevelData level = Level();
    EXPECT_EQ(level.m_iGameType, 2);
    EXPECT_EQ(level.m_iBossHP, 30);
    // The source has no "targets" member, so the one entry comes from "boss". The size must hold
    // before element 0 is read.
    ASSERT_EQ(level.m_LevelTargets.m_aTargets.size(), 1u);
    ASSERT_TRUE(level.m_LevelTargets.m_aTargets[0]->GetAsBossTarget());
    // The weapons are kept as a set: [2, 1, 2] becomes {1, 2}, without the repeat and the order.
    EXPECT_EQ(level.m_LevelTargets.m_pBossTarget->m_setWeapons, (std::set<KQOBJECT_TYPE>{1, 2}));
}

TEST_F(KQLevelsTest, ADefectiveSourceWritesNoFile) {
    // Everything in this start is acceptable, so a case built on it is refused for what it adds.
    // The cases about game type, weights, targets or boss write out the whole source instead.
    const std::string head = R"({"gameType": 0, "moves": 20, "weights": {"1": 1},
        "targets": [{"type": 1, "count": 5}], )";
    // Some limits show only in the values. The range [4, 4] is refused, so a step's end must lie
    // above its start. Type 37 is refused on the board, though the first test takes it as a
    // climber target. Board and drop rows are measured against the board's width: one entry is too
    // short where the first row has two.
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"not JSON", "{\"gameType\": "},
        {"row too short", head + R"("board": ["0 0", "0"]})"},
        {"unknown flag", head + R"("board": ["0x"]})"},
        {"square without object", head + R"("board": ["g"]})"},
        {"type without a class", head + R"("board": ["37"]})"},
        {"no board", head + R"("board": []})"},
        {"inverted step", head + R"("steps": {"1": [[4, 4]]}, "board": ["0"]})"},
        {"drop row too short", head + R"("drops": ["1"], "board": ["0 0", "0 0"]})"},
        {"generated random piece", head + R"("angryWeights": {"0": 3}, "board": ["0"]})"},
        {"forced type without a class", head + R"("steps": {"45": [[1, 2]]}, "board": ["0"]})"},
        {"unknown game type", R"({"gameType": 4, "moves": 20, "weights": {"1": 1},
             "targets": [{"type": 1, "count": 5}], "board": ["0"]})"},
        {"no weights", R"({"gameType": 0, "moves": 20, "weights": {"1": 0},
             "targets": [{"type": 1, "count": 5}], "board": ["0"]})"},
        {"no target", R"({"gameType": 0, "moves": 20, "weights": {"1": 1}, "board": ["0"]})"},
        {"zero count", R"({"gameType": 0, "moves": 20, "weights": {"1": 1},
             "targets": [{"type": 1, "count": 0}], "board": ["0"]})"},
        {"boss level without boss", R"({"gameType": 2, "moves": 20, "weights": {"1": 1},
             "targets": [{"type": 1, "count": 5}], "board": ["0"]})"},
        {"boss beside targets", R"({"gameType": 2, "moves": 20, "weights": {"1": 1},
             "targets": [{"type": 1, "count": 5}], "boss": {"hp": 9, "weapons": [1]},
             "board": ["0"]})"},
        {"boss outside a boss level", R"({"gameType": 0, "moves": 20, "weights": {"1": 1},
             "boss": {"hp": 9, "weapons": [1]}, "board": ["0"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Convert(c.source), 0);
        EXPECT_FALSE(Written());
    }
}

// A number the tool cannot hold is named with its file, not thrown out of the program.
TEST_F(KQLevelsTest, ANumberBeyondTheIntegerRangeIsNamedWithItsFile) {
    const std::string head =
        R"({"gameType": 0, "moves": 20, "targets": [{"type": 1, "count": 5}], )";
    // 99999999999 is above 2147483647, the largest int32_t. 4294967297 is 2^32 + 1: cut to 32 bits
    // it would turn into 1, a usable type, so the key has to be checked before it is narrowed.
    // 1e99 is proper JSON but fits no integer type; there only the member's name is looked for.
    const struct {
        std::string source;
        const char* token;
    } cases[] = {
        {head + R"("weights": {"1": 1}, "board": ["99999999999 0"]})", "square \"99999999999\""},
        {head + R"("weights": {"4294967297": 1}, "board": ["0"]})", "key \"4294967297\""},
        {head + R"("weights": {"1": 1}, "steps": {"-99999999999": [[1, 2]]}, "board": ["0"]})",
         "key \"-99999999999\""},
        {head + R"("weights": {"1": 1e99}, "board": ["0"]})", "weights"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // The exact code matters: a program ended by an uncaught exception aborts, which is also a
        // failure but does not give 1.
        EXPECT_EQ(WEXITSTATUS(Convert(c.source)), 1);
        EXPECT_FALSE(Written());
        const std::string errors = Errors();
        EXPECT_NE(errors.find(m_dir.file("src/level.json")), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.token), std::string::npos) << errors;
    }
}

// A member of the wrong shape is named with its file, however deep it sits.
TEST_F(KQLevelsTest, AMemberOfTheWrongShapeIsNamedWithItsFile) {
    const std::string head = R"({"gameType": 0, "moves": 20, "weights": {"1": 1}, )";
    const std::string target = R"("targets": [{"type": 1, "count": 5}], )";
    // The expected text gives the path to the member, with array positions from 0: the text "1 5"
    // after one good target is targets[1]. No value is converted to the wanted type, so 1 does not
    // pass for true.
    const struct {
        std::string source;
        const char* member;
    } cases[] = {
        {"[1, 2]", "the root must be an object"},
        {head + R"("targets": [{"type": 1, "count": 5}, "1 5"], "board": ["0"]})",
         "targets[1] must be an object"},
        {head + R"("targets": {"type": 1}, "board": ["0"]})", "targets must be an array"},
        {head + R"("targets": [{"type": 1, "count": 5, "climber": 1}], "board": ["0"]})",
         "targets[0].climber must be true or false"},
        {head + target + R"("wolf": "yes", "board": ["0"]})", "wolf must be true or false"},
        {head + target + R"("climbers": [1], "board": ["0"]})", "climbers must be an object"},
        {head + target + R"("climbers": {"weights": [1]}, "board": ["0"]})",
         "climbers.weights must be an object"},
        {head + target + R"("steps": [[1, 2]], "board": ["0"]})", "steps must be an object"},
        {head + target + R"("drops": [5], "board": ["0"]})", "drops[0] must be a text"},
        {head + target + R"("drops": "5", "board": ["0"]})", "drops must be an array"},
        {head + target + R"("board": ["0 0", 7]})", "board[1] must be a text"},
        {R"({"gameType": 2, "moves": 20, "weights": {"1": 1}, "boss": [30], "board": ["0"]})",
         "boss must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(WEXITSTATUS(Convert(c.source)), 1);
        EXPECT_FALSE(Written());
        // The whole of stderr is compared, so one line naming one member is all the tool may
        // write.
        EXPECT_EQ(Errors(), "kq_levels: " + m_dir.file("src/level.json") + ": " + c.member + "\n");
    }
}

// The sources a fuzzer found, kept in the level source target's corpus.
TEST_F(KQLevelsTest, FoundSourcesOfTheWrongShapeAreRefusedByTheirMember) {
    for (const auto& entry : std::filesystem::directory_iterator(KQ_LEVEL_SOURCE_CORPUS)) {
        // rfind with position 0 can match only at the start of the name, so this keeps the files
        // with that prefix. The others are passed over because the message expected below belongs
        // to this one defect.
        if (entry.path().filename().string().rfind("found-targets-text-", 0) != 0) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The stream buffer iterators copy each byte as it is, whitespace included, so the tool
        // gets exactly the stored source.
        EXPECT_EQ(WEXITSTATUS(Convert(std::string(std::istreambuf_iterator<char>(in), {}))), 1);
        EXPECT_FALSE(Written());
        EXPECT_EQ(Errors(), "kq_levels: " + m_dir.file("src/level.json") +
                                ": targets[1] must be an object\n");
    }
}

}  // namespace
