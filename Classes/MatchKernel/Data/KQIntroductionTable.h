#pragma once
// The tutorial table ("tables/introduction.json", id column "introduction_id"): one row per
// tutorial step, addressed by its unique name. Rows are kept in row order with a map from
// name to position (a later row with the same name takes the name).
//
// Parameter texts decode into INTRO_PARAM: "3,4,3,5" of a "switch" operation is the cells
// (column 4, row 3) and (column 5, row 3); numbers are the runs of digits in the text, so
// any other character separates them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/Base/KQRowDefect.h"
#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

enum INTRO_PARAM_TYPE {
    INTRO_PARAM_TWO_CELLS = 0,
    INTRO_PARAM_ONE_CELL = 1,
    INTRO_PARAM_NAME = 2,
    INTRO_PARAM_NUMBER = 3
};

struct INTRO_PARAM {
    INTRO_PARAM_TYPE m_eType = INTRO_PARAM_NAME;
    std::string m_strName;
    KQCELLINDEX m_FirstCell;
    KQCELLINDEX m_SecondCell;
    int m_iNumber = 0;
};

// Every maximal run of decimal digits, in order; a minus sign only separates.
std::vector<int> ParseInts(const std::string& text);

struct INTRODUCTION_TABLE_ENTRY : public IJsonSerializable {
    // Not supported: throws std::runtime_error "Unimplemented!".
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    // The defect that stops the process when the table loads, the operation's parameter is
    // decoded or a "cellmap" input area is read as one cell, if any.
    static std::optional<KQRowDefect> CheckRow(const Json::Value& value);

    // "L12" gives 12; a condition parameter not beginning with "L" gives 0.
    int GetConditionParamAsLevel() const;
    // 1 for the input area type "cellmap", 2 for "button", 0 otherwise.
    int GetIntroAlignType() const;
    const std::string& GetIntroAreaCtrlName() const { return m_strInputAreaName; }
    const std::string& GetIntroAreaPosAsString() const { return m_strInputAreaPos; }

    // Decoded parameters. A cell parameter with the wrong count of numbers stops the process
    // ("index should be 2" for two cells, "index should be 1" for one).
    INTRO_PARAM GetParameterObj() const;
    INTRO_PARAM GetIntroAreaPos() const;
    INTRO_PARAM GetCCBParamObj() const;
    // The input area "column,row" of a "cellmap" entry; any other type stops the process.
    KQCELLINDEX GetIntroAreaPosAs1Index() const;

    int m_iIntroductionId = 0;
    int m_iStorageId = 0;  // introductions sharing a storage id are recorded together
    int m_iRewardId = 0;
    std::string m_strName;
    std::string m_strNextName;
    std::string m_strCcbFile;
    std::string m_strCcbType;
    std::string m_strCcbParam;
    std::string m_strTrigger;
    std::string m_strTriggerParam;
    std::string m_strCondition;
    std::string m_strConditionParam;
    std::string m_strOperation;  // "switch", "tap_item" or "button"
    std::string m_strParameter;
    std::string m_strInputAreaPosType;  // "cellmap" or "button"
    std::string m_strInputAreaPos;
    std::string m_strInputAreaName;
};

class KQIntroductionTable : public KQTableBase {
public:
    KQIntroductionTable();

    // A row that is not an object throws std::runtime_error.
    bool ReLoadFromJson() override;

    // Throws std::runtime_error "Introduction can not be found!" for an unknown name: test
    // IsIntroductionExist first when a name may be missing.
    const INTRODUCTION_TABLE_ENTRY& GetIntroductionByName(const char* name) const;
    bool IsIntroductionExist(const char* name) const;
    // The introduction ids of all rows with the storage id, in row order.
    std::vector<int> GetIntroductionIdsByStorageID(int storageId) const;
    // Every row, in row order.
    const std::vector<INTRODUCTION_TABLE_ENTRY>& GetEntries() const { return m_aEntries; }

protected:
    // INTRODUCTION_TABLE_ENTRY::CheckRow.
    std::optional<KQRowDefect> FindRowDefect(const Json::Value& row) const override;

private:
    std::vector<INTRODUCTION_TABLE_ENTRY> m_aEntries;
    std::map<std::string, std::size_t> m_mapNameToIndex;
};
