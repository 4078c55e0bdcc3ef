/*
 * Loads the tutorial rows into a vector with a name index, and turns their text columns into
 * cells, names or numbers when asked. Parse keeps the columns as raw text, and the parameter
 * getters decode that text afresh on each call through DecodeParam. CheckRow applies the same
 * ParamDefect and OperationParamType rules as the decoding, but returns the defect where
 * DecodeParam stops the process.
 */
#include "KQIntroductionTable.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "Classes/Base/KQTableRow.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// A cell parameter with the wrong count of numbers: the fatal message, or null.
const char* ParamDefect(INTRO_PARAM_TYPE type, std::size_t numbers) {
    // Only the two cell types constrain the count, at two numbers per cell; a name or a number
    // passes with any count, including none.
    if (type == INTRO_PARAM_TWO_CELLS && numbers != 4) {
        return "index should be 2";
    }
    if (type == INTRO_PARAM_ONE_CELL && numbers != 2) {
        return "index should be 1";
    }
    return nullptr;
}

INTRO_PARAM_TYPE OperationParamType(const std::string& operation) {
    if (operation == "switch") {
        return INTRO_PARAM_TWO_CELLS;
    }
    return operation == "tap_item" ? INTRO_PARAM_ONE_CELL : INTRO_PARAM_NAME;
}

INTRO_PARAM DecodeParam(INTRO_PARAM_TYPE type, const std::string& text) {
    INTRO_PARAM param;
    param.m_eType = type;
    const std::vector<int> numbers = ParseInts(text);
    // This check must stay ahead of the switch, which indexes up to numbers[3] without looking at
    // the size.
    if (const char* defect = ParamDefect(type, numbers.size())) {
        QOR_FATAL(defect);
    }
    switch (type) {
        case INTRO_PARAM_TWO_CELLS:
            // The text gives the row before the column while KQCELLINDEX takes the column first,
            // hence the swapped indices: "3,4" is read as 3 and 4 and becomes KQCELLINDEX(4, 3).
            param.m_FirstCell = KQCELLINDEX(numbers[1], numbers[0]);
            param.m_SecondCell = KQCELLINDEX(numbers[3], numbers[2]);
            break;
        case INTRO_PARAM_ONE_CELL:
            param.m_FirstCell = KQCELLINDEX(numbers[1], numbers[0]);
            break;
        case INTRO_PARAM_NAME:
            param.m_strName = text;
            break;
        case INTRO_PARAM_NUMBER:
            // The first run of digits counts and later ones are ignored: "x7,9" gives 7, "-5"
            // gives 5 and a text without digits gives 0.
            param.m_iNumber = numbers.empty() ? 0 : numbers[0];
            break;
    }
    return param;
}

}  // namespace

// Skips to a digit, walks to the end of its run and converts that stretch, so "a12,-3" gives 12
// and 3, and an empty text gives an empty vector.
std::vector<int> ParseInts(const std::string& text) {
    std::vector<int> numbers;
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    while (position != end) {
        // std::isdigit is undefined for negative values other than EOF, which a non-ASCII char can
        // be where char is signed, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(*position))) {
            ++position;
            continue;
        }
        const char* run = position;
        while (position != end && std::isdigit(static_cast<unsigned char>(*position))) {
            ++position;
        }
        int number = 0;
        // A run too long for an int reads as the largest int.
        if (std::from_chars(run, position, number).ec != std::errc()) {
            number = INT_MAX;
        }
        numbers.push_back(number);
    }
    return numbers;
}

Json::Value INTRODUCTION_TABLE_ENTRY::toJSON() const {
    throw std::runtime_error("Unimplemented!");
}

void INTRODUCTION_TABLE_ENTRY::Parse(const Json::Value& value) {
    m_iIntroductionId = KQRowInt(value, "introduction_id");
    m_iStorageId = KQRowInt(value, "storage_id");
    m_iRewardId = KQRowInt(value, "reward_id");
    m_strName = KQRowString(value, "name");
    m_strNextName = KQRowString(value, "next_name");
    m_strCcbFile = KQRowString(value, "ccbfile");
    m_strCcbType = KQRowString(value, "ccbtype");
    m_strCcbParam = KQRowString(value, "ccbparam");
    m_strTrigger = KQRowString(value, "trigger");
    m_strTriggerParam = KQRowString(value, "trigger_param");
    m_strCondition = KQRowString(value, "condition");
    m_strConditionParam = KQRowString(value, "condition_param");
    m_strOperation = KQRowString(value, "operation");
    m_strParameter = KQRowString(value, "parameter");
    m_strInputAreaPosType = KQRowString(value, "inputareapos_type");
    m_strInputAreaPos = KQRowString(value, "inputareapos");
    m_strInputAreaName = KQRowString(value, "inputarea_name");
}

// Skips the one-letter prefix and lets atoi read up to the first non-digit, so "L12a" gives 12 and
// a bare "L" gives 0.
int INTRODUCTION_TABLE_ENTRY::GetConditionParamAsLevel() const {
    if (!m_strConditionParam.starts_with('L')) {
        return 0;
    }
    return std::atoi(m_strConditionParam.c_str() + 1);
}

int INTRODUCTION_TABLE_ENTRY::GetIntroAlignType() const {
    if (m_strInputAreaPosType == "cellmap") {
        return 1;
    }
    return m_strInputAreaPosType == "button" ? 2 : 0;
}

INTRO_PARAM INTRODUCTION_TABLE_ENTRY::GetParameterObj() const {
    return DecodeParam(OperationParamType(m_strOperation), m_strParameter);
}

// Parses into a throwaway entry, so the check sees the same texts as the getters. A "switch" with
// "3,4,3" gives three numbers where four are needed and is reported as "index should be 2".
std::optional<KQRowDefect> INTRODUCTION_TABLE_ENTRY::CheckRow(const Json::Value& value) {
    if (!value.isObject()) {
        return KQRowDefect{"rewards object is not correct", "the row is not an object", {}};
    }
    INTRODUCTION_TABLE_ENTRY entry;
    entry.Parse(value);
    const std::size_t numbers = ParseInts(entry.m_strParameter).size();
    if (const char* defect = ParamDefect(OperationParamType(entry.m_strOperation), numbers)) {
        return KQRowDefect{defect,
                           "parameter \"" + entry.m_strParameter + "\" of operation " +
                               entry.m_strOperation + " gives " + std::to_string(numbers) +
                               " numbers",
                           {}};
    }
    if (entry.m_strInputAreaPosType == "cellmap") {
        const std::size_t areaNumbers = ParseInts(entry.m_strInputAreaPos).size();
        // The overlay reads the area as the pair of cells its hand points between.
        if (const char* defect = ParamDefect(INTRO_PARAM_TWO_CELLS, areaNumbers)) {
            return KQRowDefect{defect,
                               "input area \"" + entry.m_strInputAreaPos +
                                   "\" of type cellmap gives " + std::to_string(areaNumbers) +
                                   " numbers, not 4",
                               {}};
        }
    }
    return std::nullopt;
}

INTRO_PARAM INTRODUCTION_TABLE_ENTRY::GetIntroAreaPos() const {
    const bool cellmap = m_strInputAreaPosType == "cellmap";
    return DecodeParam(cellmap ? INTRO_PARAM_TWO_CELLS : INTRO_PARAM_NAME, m_strInputAreaPos);
}

INTRO_PARAM INTRODUCTION_TABLE_ENTRY::GetCCBParamObj() const {
    return DecodeParam(INTRO_PARAM_NUMBER, m_strCcbParam);
}

KQCELLINDEX INTRODUCTION_TABLE_ENTRY::GetIntroAreaPosAs1Index() const {
    QOR_REQUIRE(m_strInputAreaPosType == "cellmap", "Should be cellmap type!");
    // Column first here, unlike the row-first parameters.
    const std::vector<int> numbers = ParseInts(m_strInputAreaPos);
    if (const char* defect = ParamDefect(INTRO_PARAM_ONE_CELL, numbers.size())) {
        QOR_FATAL(defect);
    }
    return KQCELLINDEX(numbers[0], numbers[1]);
}

KQIntroductionTable::KQIntroductionTable() : KQTableBase("introduction_id") {}

// Both containers are emptied together because the map holds positions in the vector. Rows that
// are not an array leave an empty table and still return true. When a bad row throws, the rows
// before it stay loaded; a bad second row of five reads "2/5".
bool KQIntroductionTable::ReLoadFromJson() {
    m_aEntries.clear();
    m_mapNameToIndex.clear();
    const unsigned count = m_jsonRows.isArray() ? m_jsonRows.size() : 0;
    for (unsigned i = 0; i < count; ++i) {
        const Json::Value& row = m_jsonRows[i];
        if (!row.isObject()) {
            throw std::runtime_error("rewards object is not correct: " + std::to_string(i + 1) +
                                     "/" + std::to_string(count));
        }
        INTRODUCTION_TABLE_ENTRY entry;
        entry.Parse(row);
        // The size before push_back is the position this entry is about to take, so the two
        // statements must keep their order. An earlier row that loses its name to this one stays
        // in m_aEntries and is still found by storage id.
        m_mapNameToIndex[entry.m_strName] = m_aEntries.size();
        m_aEntries.push_back(entry);
    }
    return true;
}

// A null name is looked up as the empty string. The returned reference points into m_aEntries, so
// the next ReLoadFromJson invalidates it.
const INTRODUCTION_TABLE_ENTRY& KQIntroductionTable::GetIntroductionByName(const char* name) const {
    const auto found = m_mapNameToIndex.find(name != nullptr ? name : "");
    if (found == m_mapNameToIndex.end()) {
        throw std::runtime_error("Introduction can not be found!");
    }
    return m_aEntries[found->second];
}

std::optional<KQRowDefect> KQIntroductionTable::FindRowDefect(const Json::Value& row) const {
    return INTRODUCTION_TABLE_ENTRY::CheckRow(row);
}

bool KQIntroductionTable::IsIntroductionExist(const char* name) const {
    return m_mapNameToIndex.contains(name != nullptr ? name : "");
}

// Scans the rows, since only names are indexed; an unknown storage id gives an empty vector.
std::vector<int> KQIntroductionTable::GetIntroductionIdsByStorageID(int storageId) const {
    std::vector<int> ids;
    for (const INTRODUCTION_TABLE_ENTRY& entry : m_aEntries) {
        if (entry.m_iStorageId == storageId) {
            ids.push_back(entry.m_iIntroductionId);
        }
    }
    return ids;
}
