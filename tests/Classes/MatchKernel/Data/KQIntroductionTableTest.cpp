/*
 * Tests the table of tutorial introductions and the decoding of its text columns. Table tests
 * install a package, load the rows and look them up by name or storage id, some after server
 * adjustments have changed a row. Entry tests parse a single row and call the getters that turn
 * text into cells, names or numbers. Bad input shows in three ways: exceptions for unknown names
 * and malformed rows, a logged refusal for adjustments, and a fatal stop when cell text is decoded
 * with the wrong count of numbers.
 */
#include "Classes/MatchKernel/Data/KQIntroductionTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "support/Data/JsonOf.h"
#include "support/Data/TableFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;

constexpr const char* kPath = "tables/introduction.json";

class KQIntroductionTableTest : public testing_support::TableFixture {};

// Parses one row without a package or table. Members left out of the row keep the entry's
// defaults, so a case needs to name only the columns it is about.
INTRODUCTION_TABLE_ENTRY Entry(const std::string& row) {
    INTRODUCTION_TABLE_ENTRY entry;
    entry.Parse(JsonOf(row));
    return entry;
}

// Rows 1 and 3 share the name "swap", and rows 1, 2 and 4 share storage id 1, which lets the
// lookups show how duplicates are handled. Row 1 fills all the columns.
constexpr const char* kRows = R"({"objects": [
    {"introduction_id": 1, "storage_id": 1, "reward_id": 5, "name": "swap", "next_name": "tap",
     "ccbfile": "intro/swap.ccbi", "ccbtype": "dialog", "ccbparam": "ITEM_3", "trigger": "level",
     "trigger_param": "1", "condition": "level", "condition_param": "L7", "operation": "switch",
     "parameter": "3,4,3,5", "inputareapos_type": "cellmap", "inputareapos": "2,7",
     "inputarea_name": ""},
    {"introduction_id": 2, "storage_id": 1, "name": "tap"},
    {"introduction_id": 3, "storage_id": 2, "name": "swap", "reward_id": 6},
    {"introduction_id": 4, "storage_id": 1, "name": "end"}
]})";

TEST_F(KQIntroductionTableTest, EntriesAreFoundByNameAndStorageId) {
    installPackage({{kPath, kRows}});
    auto table = std::make_shared<KQIntroductionTable>();
    table->Load(kPath);
    EXPECT_TRUE(table->IsIntroductionExist("tap"));
    EXPECT_FALSE(table->IsIntroductionExist("none"));
    EXPECT_EQ(table->GetIntroductionByName("tap").m_iIntroductionId, 2);
    // Of two rows with the same name the later one wins: "swap" gives row 3, not row 1.
    EXPECT_EQ(table->GetIntroductionByName("swap").m_iIntroductionId, 3);
    // Row 1 is still listed although its name now leads to row 3, so the storage lookup does not
    // depend on the name lookup. The ids come in row order.
    EXPECT_EQ(table->GetIntroductionIdsByStorageID(1), (std::vector<int>{1, 2, 4}));
    // An unknown storage id gives an empty list, whereas an unknown name throws, so callers should
    // ask IsIntroductionExist first.
    EXPECT_TRUE(table->GetIntroductionIdsByStorageID(9).empty());
    EXPECT_RUNTIME_ERROR(table->GetIntroductionByName("none"), "Introduction can not be found!");
}

TEST_F(KQIntroductionTableTest, EveryKeySetsItsField) {
    installPackage({{kPath, kRows}});
    auto table = std::make_shared<KQIntroductionTable>();
    table->Load(kPath);
    // Row 3 hides row 1 behind the shared name. Renaming row 3 to "other" makes "swap" lead to row
    // 1, the row with every column filled, and shows that the name lookup is rebuilt after an
    // adjustment.
    KQTableBase::AdjustAllTables(JsonOf(
        R"([{"table_name": "introduction", "id": 3, "column_name": "name", "new_val": "other"}])"));
    const INTRODUCTION_TABLE_ENTRY& e = table->GetIntroductionByName("swap");
    EXPECT_EQ(e.m_iIntroductionId, 1);
    EXPECT_EQ(e.m_iStorageId, 1);
    EXPECT_EQ(e.m_iRewardId, 5);
    EXPECT_EQ(e.m_strNextName, "tap");
    EXPECT_EQ(e.m_strCcbFile, "intro/swap.ccbi");
    EXPECT_EQ(e.m_strCcbType, "dialog");
    EXPECT_EQ(e.m_strCcbParam, "ITEM_3");
    EXPECT_EQ(e.m_strTrigger, "level");
    EXPECT_EQ(e.m_strTriggerParam, "1");
    EXPECT_EQ(e.m_strCondition, "level");
    EXPECT_EQ(e.m_strConditionParam, "L7");
    EXPECT_EQ(e.m_strOperation, "switch");
    EXPECT_EQ(e.m_strParameter, "3,4,3,5");
    EXPECT_EQ(e.m_strInputAreaPosType, "cellmap");
    // Read here as plain text only; decoding "2,7" with GetIntroAreaPos would stop the process, as
    // that getter needs four numbers for a cellmap.
    EXPECT_EQ(e.GetIntroAreaPosAsString(), "2,7");
    EXPECT_EQ(e.GetIntroAreaCtrlName(), "");
    EXPECT_TRUE(table->IsIntroductionExist("other"));
}

// A server's value of the member's type may still be one the tutorial stops on: such a record
// is refused and the row kept, while the rest of the list applies.
TEST_F(KQIntroductionTableTest, AnAdjustmentTheRowCheckRefusesLeavesTheRowAsItWas) {
    installPackage({{kPath, R"({"objects": [
        {"introduction_id": 1, "name": "swap", "operation": "switch", "parameter": "3,4,3,5",
         "inputareapos_type": "cellmap", "inputareapos": "3,4,3,5"},
        {"introduction_id": 2, "name": "play", "operation": "button", "parameter": "btn_play",
         "inputareapos_type": "button", "inputareapos": "btn_play"}
    ]})"}});
    auto table = std::make_shared<KQIntroductionTable>();
    table->Load(kPath);
    // The refused records come first, each on the rows as loaded.
    const struct {
        int id;
        const char* column;
        const char* value;
        const char* refused;  // the logged reason, or null for an applied record
    } cases[] = {
        {1, "inputareapos", "1,2,3",
         "row 1 column inputareapos, input area \"1,2,3\" of type cellmap gives 3 numbers"},
        {1, "parameter", "3,4,3",
         "row 1 column parameter, parameter \"3,4,3\" of operation switch"},
        {1, "operation", "tap_item", "parameter \"3,4,3,5\" of operation tap_item gives 4"},
        {2, "inputareapos_type", "cellmap", "input area \"btn_play\" of type cellmap gives 0"},
        {1, "inputareapos", "5,6",
         "row 1 column inputareapos, input area \"5,6\" of type cellmap gives 2 numbers, not 4"},
        {1, "inputareapos", "5,6,5,7", nullptr},
        {2, "parameter", "btn_other", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        Json::Value record;
        record["table_name"] = "introduction";
        record["id"] = c.id;
        record["column_name"] = c.column;
        record["new_val"] = c.value;
        Json::Value list(Json::arrayValue);
        list.append(record);
        // A new capture for each record, so that the count of one line below belongs to this
        // record alone.
        testing_support::LogCapture log;
        KQTableBase::AdjustAllTables(list);
        if (c.refused) {
            ASSERT_EQ(log.texts().size(), 1u);
            EXPECT_TRUE(log.contains("adjust table introduction refused: ", 2)) << log.texts()[0];
            EXPECT_TRUE(log.contains(c.refused, 2)) << log.texts()[0];
        } else {
            EXPECT_TRUE(log.contains("adjust and reload table introduction"));
        }
        // Fetched anew in every pass, since an applied adjustment reloads the table. Decoding here
        // also proves that no record has left a row that would stop the process.
        const INTRODUCTION_TABLE_ENTRY& swap = table->GetIntroductionByName("swap");
        // From "3,4,3,5" the second pair is 3,5, and its numbers are swapped on the way into the
        // cell, giving (5, 3).
        EXPECT_EQ(swap.GetParameterObj().m_SecondCell, KQCELLINDEX(5, 3));
        EXPECT_EQ(table->GetIntroductionByName("play").GetIntroAlignType(), 2);
        // Holds only because the refused records come before the applied one that changes this
        // column.
        if (c.refused) {
            EXPECT_EQ(swap.GetIntroAreaPosAsString(), "3,4,3,5");
        }
    }
    // The applied text "5,6,5,7" has 5,7 as its second pair, which decodes to (7, 5).
    EXPECT_EQ(table->GetIntroductionByName("swap").GetIntroAreaPos().m_SecondCell,
              KQCELLINDEX(7, 5));
    EXPECT_EQ(table->GetIntroductionByName("play").GetParameterObj().m_strName, "btn_other");
}

TEST_F(KQIntroductionTableTest, ARowThatIsNotAnObjectThrows) {
    installPackage({{kPath, R"({"objects": [{"name": "a"}, null, {"name": "b"}]})"}});
    auto table = std::make_shared<KQIntroductionTable>();
    // The position in the message counts from one: the null is the second of three rows. One bad
    // row makes the whole load throw instead of being skipped.
    EXPECT_RUNTIME_ERROR(table->Load(kPath), "rewards object is not correct: 2/3");
}

TEST(KQIntroductionEntryTest, ToJsonIsNotSupported) {
    EXPECT_RUNTIME_ERROR(INTRODUCTION_TABLE_ENTRY().toJSON(), "Unimplemented!");
}

struct ParamCase {
    const char* row;
    // A pointer to the getter, so that one loop can cover the three decoding methods, which share
    // a signature and a result type.
    INTRO_PARAM (INTRODUCTION_TABLE_ENTRY::*decode)() const;
    INTRO_PARAM_TYPE type;
    KQCELLINDEX first;
    KQCELLINDEX second;
    const char* name;
    int number;
};

TEST(KQIntroductionEntryTest, ParametersDecodeByTheirKind) {
    using E = INTRODUCTION_TABLE_ENTRY;
    // A default cell is what the result holds wherever its kind does not use a cell.
    const KQCELLINDEX none;
    // The operation or position type picks the kind. "switch" reads two cells and "tap_item" one,
    // each pair swapped, so "2,7" becomes (7, 2). "drag" falls to the name kind, so its "1,2"
    // stays text. Separators are free, as "[1;2]-[3;4]" shows. The ccb parameter takes the first
    // run of digits: "-5 or 6" gives 5 without its sign, and "none" gives 0.
    const ParamCase cases[] = {
        {R"({"operation": "switch", "parameter": "3,4,3,5"})",
         &E::GetParameterObj,
         INTRO_PARAM_TWO_CELLS,
         {4, 3},
         {5, 3},
         "",
         0},
        {R"({"operation": "tap_item", "parameter": "2,7"})",
         &E::GetParameterObj,
         INTRO_PARAM_ONE_CELL,
         {7, 2},
         none,
         "",
         0},
        {R"({"operation": "button", "parameter": "BtnPlay"})", &E::GetParameterObj,
         INTRO_PARAM_NAME, none, none, "BtnPlay", 0},
        {R"({"operation": "drag", "parameter": "1,2"})", &E::GetParameterObj, INTRO_PARAM_NAME,
         none, none, "1,2", 0},
        {R"({"inputareapos_type": "cellmap", "inputareapos": "[1;2]-[3;4]"})",
         &E::GetIntroAreaPos,
         INTRO_PARAM_TWO_CELLS,
         {2, 1},
         {4, 3},
         "",
         0},
        {R"({"inputareapos_type": "button", "inputareapos": "BtnOk"})", &E::GetIntroAreaPos,
         INTRO_PARAM_NAME, none, none, "BtnOk", 0},
        {R"({"ccbparam": "ITEM_3"})", &E::GetCCBParamObj, INTRO_PARAM_NUMBER, none, none, "", 3},
        {R"({"ccbparam": "-5 or 6"})", &E::GetCCBParamObj, INTRO_PARAM_NUMBER, none, none, "", 5},
        {R"({"ccbparam": "none"})", &E::GetCCBParamObj, INTRO_PARAM_NUMBER, none, none, "", 0},
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(c.row);
        const INTRO_PARAM param = (Entry(c.row).*c.decode)();
        EXPECT_EQ(param.m_eType, c.type);
        EXPECT_EQ(param.m_FirstCell, c.first);
        EXPECT_EQ(param.m_SecondCell, c.second);
        EXPECT_EQ(param.m_strName, c.name);
        EXPECT_EQ(param.m_iNumber, c.number);
    }
}

// The count must match exactly: "switch" and a cellmap area need four numbers, "tap_item" two. Too
// many numbers are as fatal as too few, which is why adjustments are checked before they reach a
// row.
TEST(KQIntroductionEntryTest, CellParametersWithTheWrongCountStopTheProcess) {
    const struct {
        const char* row;
        INTRO_PARAM (INTRODUCTION_TABLE_ENTRY::*decode)() const;
        const char* message;
    } cases[] = {
        {R"({"operation": "switch", "parameter": "3,4,5"})",
         &INTRODUCTION_TABLE_ENTRY::GetParameterObj, "index should be 2"},
        {R"({"operation": "switch", "parameter": "3,4,5,6,7"})",
         &INTRODUCTION_TABLE_ENTRY::GetParameterObj, "index should be 2"},
        {R"({"operation": "tap_item", "parameter": "1,2,3"})",
         &INTRODUCTION_TABLE_ENTRY::GetParameterObj, "index should be 1"},
        {R"({"inputareapos_type": "cellmap", "inputareapos": "2,7"})",
         &INTRODUCTION_TABLE_ENTRY::GetIntroAreaPos, "index should be 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Parsed outside the macro, so only the decoding call is expected to stop the process;
        // parsing such a row has to succeed.
        const INTRODUCTION_TABLE_ENTRY entry = Entry(c.row);
        EXPECT_FATAL((entry.*c.decode)(), c.message);
    }
    // A single number does not make even one pair. This case is recognised by the source path in
    // the output instead of by an index message.
    const INTRODUCTION_TABLE_ENTRY entry = Entry(R"({"operation": "tap_item", "parameter": "1"})");
    EXPECT_DEATH(entry.GetParameterObj(), testing_support::LiteralPattern(
                                              "Classes/MatchKernel/Data/KQIntroductionTable.cpp"));
}

// This getter keeps the order of the text, so "2,7" gives (2, 7), while the other cell getters
// would swap the pair. It needs the cellmap type and a full pair, and stops the process otherwise.
TEST(KQIntroductionEntryTest, TheInputAreaAsOneCellIsColumnFirst) {
    EXPECT_EQ(Entry(R"({"inputareapos_type": "cellmap", "inputareapos": "2,7"})")
                  .GetIntroAreaPosAs1Index(),
              KQCELLINDEX(2, 7));
    EXPECT_FATAL(Entry(R"({"inputareapos_type": "button", "inputareapos": "2,7"})")
                     .GetIntroAreaPosAs1Index(),
                 "Should be cellmap type!");
    EXPECT_FATAL(
        Entry(R"({"inputareapos_type": "cellmap", "inputareapos": "2"})").GetIntroAreaPosAs1Index(),
        "index should be 1");
}

TEST(KQIntroductionEntryTest, ConditionLevelAndAlignType) {
    EXPECT_EQ(Entry(R"({"condition_param": "L7"})").GetConditionParamAsLevel(), 7);
    EXPECT_EQ(Entry(R"({"condition_param": "L12"})").GetConditionParamAsLevel(), 12);
    // Without the leading L the text is not taken as a level, so "12" gives 0, the same answer as
    // a missing column.
    EXPECT_EQ(Entry(R"({"condition_param": "12"})").GetConditionParamAsLevel(), 0);
    EXPECT_EQ(Entry(R"({})").GetConditionParamAsLevel(), 0);
    EXPECT_EQ(Entry(R"({"inputareapos_type": "cellmap"})").GetIntroAlignType(), 1);
    EXPECT_EQ(Entry(R"({"inputareapos_type": "button"})").GetIntroAlignType(), 2);
    // Types other than the two named ones give 0 instead of failing.
    EXPECT_EQ(Entry(R"({"inputareapos_type": "other"})").GetIntroAlignType(), 0);
}

TEST(KQIntroductionEntryTest, ParseIntsTakesEveryRunOfDigits) {
    const struct {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        {"3,4,3,5", {3, 4, 3, 5}},       {"a-12b007 ", {12, 7}}, {"", {}}, {"none", {}},
        {"99999999999,1", {INT_MAX, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInts(c.text), c.numbers) << c.text;
    }
}

}  // namespace
