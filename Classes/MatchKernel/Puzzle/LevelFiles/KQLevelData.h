#pragma once
// One level as loaded from its file (KQLevelData) and the records it is made of: cells
// (KQCellData5, KQCellMapData), initial objects (KQObjectData2, KQObjectMapData), drop
// columns, generation weights and steps, targets and climber settings. Records are stored row
// by row: the record of column x, row y is at index x + y * size.
//
// Binary files are little-endian: magic 0xABCDEF00, then a version below 30 that selects the
// layout of each section; SaveBinary writes the newest layout (kLevelFileVersion). Counts in
// a binary file are checked against the bytes left and the 8 by 8 board before anything is
// allocated: a bad count, like a file that ends early, refuses the file with a logged error.
// The JSON form is held to the same rules (KQLevelRecordRules).
//
// JSON (the level file's "cells" and "objects" entries):
//   cell   {"type", "frozen", "collectible", "genCell", "genClimber", "conveyorDir"}
//   object {"type", "angry", "bIsClimber"}

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class QorIFile;
class QorIMemFileSource;
class KQLevelFileInput;

struct KQCellData5 {
    int32_t m_iCellType = KQCELL_TYPE_NONE;  // a KQCELL_TYPES value
    bool m_bIsFrozen = false;
    bool m_bIsGenCell = false;
    bool m_bIsCollectible = false;
    bool m_bIsClimberGen = false;
    int32_t m_iConveyorDir = KQDIRECTION_UP;  // a KQDIRECTION flag

    Json::Value toJSON() const;
    // Reads type, frozen, collectible and genCell; the climber-generator flag and the
    // conveyor direction become 0. A non-object value changes nothing.
    void Parse(const Json::Value& value);
};

struct KQObjectData2 {
    KQOBJECT_TYPE m_iType = KQOBJECT_TYPE_RANDOM;
    bool m_bIsAngry = false;
    bool m_bIsClimber = false;

    Json::Value toJSON() const;
    // Reads type and angry. A non-object value changes nothing.
    void Parse(const Json::Value& value);
};

class KQCellMapData : public IJsonSerializable {
public:
    // Replaces size and records; a record count other than size * size is fatal ("FATAL
    // at" form, runtime error "Cell size must be cellmapsize * cellmapsize").
    void SetCellData(int32_t size, const std::vector<KQCellData5>& cells);

    int32_t GetCellMapSize() const { return m_iMapSize; }
    const std::vector<KQCellData5>& GetCellData() const { return m_aCells; }
    // Number of records with the climber-generator flag.
    int32_t GetClimberGenCount() const { return m_iClimberGenCount; }

    // The "cells" array; Parse replaces the records from an array and keeps the size.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

private:
    void CountClimberGenerators();

    std::vector<KQCellData5> m_aCells;
    int32_t m_iMapSize = 0;
    int32_t m_iClimberGenCount = 0;
};

class KQObjectMapData : public IJsonSerializable {
public:
    // Replaces size and records; a count other than size * size is fatal ("FATAL at" form,
    // "Initial Obj map size must be equal to cellmapsize's square").
    void SetInitialObjects(int32_t size, const std::vector<KQObjectData2>& objects);

    int32_t GetObjectMapSize() const { return m_iMapSize; }
    const std::vector<KQObjectData2>& GetObjectData() const { return m_aObjects; }

    // The "objects" array; Parse replaces the records from an array and keeps the size.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

private:
    std::vector<KQObjectData2> m_aObjects;
    int32_t m_iMapSize = 0;
};

// Per column, the objects that drop in, in drop order.
class KQGenDropObjects : public IJsonSerializable {
public:
    using Column = std::vector<KQObjectData2>;

    // Replaces the columns with n empty ones.
    void Init(int32_t n);
    const std::vector<Column>& GetColumns() const { return m_aColumns; }
    std::vector<Column>& GetColumns() { return m_aColumns; }
    // Record y of column x; a shorter column is first padded with random objects.
    KQObjectData2& GetGenDropObjByIndex(const KQCELLINDEX& index);

    // "genObjects": array of columns of {"type", "angry"}; non-array columns and non-object
    // elements are skipped when parsing.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

private:
    std::vector<Column> m_aColumns;
};

struct PROB_ENTRY3 {
    int32_t iType = 0;
    bool bIsAngry = false;
    int32_t iProb = 0;
    bool operator==(const PROB_ENTRY3&) const = default;
};

// A pair (begin, end) of generation steps, begin < end; a single step i is (i, i + 1).
using KQStepRange = std::pair<int16_t, int16_t>;

class KQLevelObjectGenProb : public IJsonSerializable {
public:
    using WeightMap = std::map<KQOBJECT_TYPE, int32_t>;
    using RangeStepMap = std::map<KQOBJECT_TYPE, std::vector<KQStepRange>>;

    KQLevelObjectGenProb();

    // m_aPropEntry becomes the normal weights above 0 in type order, then the angry ones.
    void RebuildEntriesFromMaps();

    // Editing, for level tools. Normal weights 1 to 6 become 10.
    void InitForEditor();
    // The weight in the angry or normal map, 0 when absent.
    int32_t GetProbOfType(KQOBJECT_TYPE type, bool angry) const;
    // A negative weight is fatal "Prob must >= 0"; the entries follow the maps.
    void SetProbOfType(KQOBJECT_TYPE type, bool angry, int32_t iProb);
    // A weight or type of 0 or below is fatal "Invalid prob entry".
    void AddProbEntry(const PROB_ENTRY3& entry);
    // An index outside the entries is fatal "Invalid prob instance".
    void RemoveProbEntry(int iIndex);
    int32_t GetTotalProb() const;

    // "probs": {"normalObjProbs", "angryObjProbs", "objectCertainGenStep"}.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    WeightMap m_mapNormalProbs;
    WeightMap m_mapAngryProbs;
    std::vector<PROB_ENTRY3> m_aPropEntry;
    RangeStepMap m_mapRangeSteps;
};

enum KQTARGET_TYPES : int32_t { KQTARGET_TYPE_COLLECT = 0, KQTARGET_TYPE_BOSS = 1 };

class KQCollectTargetData;
class KQBossTargetData;

class KQTargetData : public IJsonSerializable, public std::enable_shared_from_this<KQTargetData> {
public:
    explicit KQTargetData(int32_t targetType) : m_iTargetType(targetType) {}
    ~KQTargetData() override = default;

    // A new empty collect or boss target; any other type is fatal "Invalid target types".
    static std::shared_ptr<KQTargetData> CreateTargetData(int32_t targetType);
    // Reads the int32 type, then the body in the layout of the version; a type other than
    // collect or boss refuses the file (KQLevelFileRefusal).
    static std::shared_ptr<KQTargetData> CreateTargetDataFromFile(KQLevelFileInput& input,
                                                                  int32_t version);
    static void SaveTargetDataToFile(const KQTargetData& target, QorIFile* file);

    virtual std::shared_ptr<KQCollectTargetData> GetAsCollectTarget() { return nullptr; }
    virtual std::shared_ptr<KQBossTargetData> GetAsBossTarget() { return nullptr; }
    virtual void Load(KQLevelFileInput& input, int32_t version) = 0;
    virtual void Save(QorIFile* file) const = 0;
    // The object type that orders the level's targets (0 for a boss target).
    virtual KQOBJECT_TYPE GetObjectType() const { return 0; }

    int32_t m_iTargetType;
};

class KQCollectTargetData : public KQTargetData {
public:
    KQCollectTargetData() : KQTargetData(KQTARGET_TYPE_COLLECT) {}

    // {"targetType", "type", "count"}; the climber flag is not part of the JSON form.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    std::shared_ptr<KQCollectTargetData> GetAsCollectTarget() override;
    void Load(KQLevelFileInput& input, int32_t version) override;
    void Save(QorIFile* file) const override;
    KQOBJECT_TYPE GetObjectType() const override { return m_iObjType; }

    KQOBJECT_TYPE m_iObjType = 0;  // KQOBJECT_TYPE_ANY_NORMAL with the climber flag: any climber
    int32_t m_iCount = 0;
    bool m_bIsClimber = false;
};

class KQBossTargetData : public KQTargetData {
public:
    KQBossTargetData() : KQTargetData(KQTARGET_TYPE_BOSS) {}

    // {"targetType", "weapons"}; the value is not part of the JSON form.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    std::shared_ptr<KQBossTargetData> GetAsBossTarget() override;
    void Load(KQLevelFileInput& input, int32_t version) override;
    void Save(QorIFile* file) const override;

    float m_fValue = 0;
    std::set<KQOBJECT_TYPE> m_setWeapons;  // erasing one of these types damages the boss
};

class KQLevelTargets : public IJsonSerializable {
public:
    KQLevelTargets();
    // Deep copy: a copied level owns its own targets.
    KQLevelTargets(const KQLevelTargets& other);
    KQLevelTargets& operator=(const KQLevelTargets& other);

    // Index of the first target of that object type and climber flag, or -1.
    int FindTargetDataByObjType(KQOBJECT_TYPE type, bool climber) const;
    // The first target of that object type whatever its climber flag, or null; a non-collect
    // target before it is fatal
    // "All targets now should be collect target...".
    std::shared_ptr<KQCollectTargetData> GetTargetDataByObjType(KQOBJECT_TYPE type,
                                                                bool climber) const;

    // "targets": {"collectTargets", "bossTarget"}.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    std::vector<std::shared_ptr<KQTargetData>> m_aTargets;
    std::shared_ptr<KQBossTargetData> m_pBossTarget;
};

class KQClimberData : public IJsonSerializable {
public:
    KQClimberData();

    // The types whose climber weight is above 0, ascending.
    std::vector<KQOBJECT_TYPE> GetValidClimberTypes() const;
    // The climber types to create now at generatorCount generators: one when climber steps
    // exist and generate is set, else a number drawn from the random climber numbers; at
    // most one per generator. Fewer wanted than candidate types draws distinct types by
    // weight; otherwise types are drawn uniformly and may repeat. Draws use KQRandomNext.
    std::vector<KQOBJECT_TYPE> GetGenerateClimberTypes(int32_t generatorCount, bool generate) const;

    // Editing, for level tools.
    void AddClimberProb(KQOBJECT_TYPE type, int32_t weight) { m_mapClimberProbs[type] = weight; }
    // A non-empty text's decimal digits, in order, become the random climber numbers.
    void AddClimberNums(const std::string& text);
    // Each number followed by "/".
    std::string GetNumbers() const;
    // Climber steps exist (and generate is false), or a random climber number is above 0.
    bool HasClimberGen(bool generate) const;

    // "climbers": {"climbersProbs", "randClimberNums", "step"}, all flat arrays. The JSON
    // form is written only: Parse changes nothing.
    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    std::map<KQOBJECT_TYPE, int32_t> m_mapClimberProbs;
    std::vector<int32_t> m_aRandClimberNums;
    std::vector<KQStepRange> m_aClimberSteps;
};

// The newest binary layout, the one SaveBinary writes.
inline constexpr int32_t kLevelFileVersion = 29;
inline constexpr uint32_t kLevelFileMagic = 0xABCDEF00u;

class KQLevelData : public IJsonSerializable {
public:
    KQLevelData();

    // By the file's type: binary (LoadBinary / SaveBinary) or JSON (LoadJson / SaveJson).
    // Load also refuses a level that cannot be played (KQLevelCheck), with one log line
    // naming the file and the reason. Every refusal leaves the record unchanged and gives
    // its reason to a caller that asks for it.
    bool Load(QorIFile* file, std::string* reason = nullptr);
    bool Save(QorIFile* file) const;

    // False, with a log line, for a wrong magic number, a version of 30 or above, a file that
    // ends early, a count that the bytes left or the board cannot hold, or a record the
    // records' rules refuse (KQLevelRecordRules, an unknown target type).
    bool LoadBinary(QorIFile* file, std::string* reason = nullptr);
    // Always the newest version. Returns true.
    bool SaveBinary(QorIFile* file) const;
    // The whole JSON form, as TryParse reads it; false, with a log line, for a text that is
    // not a JSON object or a form that TryParse refuses.
    bool LoadJson(QorIFile* file, std::string* reason = nullptr);
    // The styled JSON text of toJSON, no length prefix. Returns true.
    bool SaveJson(QorIFile* file) const;

    Json::Value toJSON() const override;
    // TryParse with its answer dropped.
    void Parse(const Json::Value& value) override;
    // Reads the JSON form; the board's side is the square root of the number of its records.
    // What the binary form refuses is refused here too (a board above 8 by 8 or not square,
    // an object type the factory does not take, a weight or step of a type without an
    // object, a step range that does not end after it begins, more than 8 drop columns), and
    // so is a member of the wrong type or out of its range (KQLevelJsonCheck): false, logged
    // with the member's name, the record unchanged. Null changes nothing and answers true.
    bool TryParse(const Json::Value& value);

    int32_t GetInitMoveCount() const { return m_iInitMoveCount; }
    int32_t GetLevelType() const { return m_iGameType; }
    // Game type 5; or game type 0 with a climber collect target of type 37.
    bool HasClimberTarget() const;
    // KQClimberData::GetGenerateClimberTypes at the cell map's climber generators.
    std::vector<KQOBJECT_TYPE> GetGenerateClimberTypes(bool generate) const;
    // Sets and returns the value of one collected target unit: for a boss level
    // (20 / moves)^2.5 * 10 / 3 / weapon count, else 1 / the sum of the target counts. A boss
    // level needs exactly one boss target and other levels collect targets only (fatal).
    float CalculateUnitTargetValue();

    // Editing, for level tools.
    // 50 moves; 8 by 8 ordinary cells generating in the first row; random objects; 8 empty
    // drop columns; 30 each of types 1 to 4; weight 10 for types 1, 2, 5, 4, 3.
    void CreateEmptyLevelData();
    // 1 move; each cell ordinary with probability 0.9, frozen with 0.1; no drop columns.
    void CreateRandomLevelData();
    // 8 by 8 ordinary cells, random objects, no targets (the boss target stays).
    void ReCreateCellMap();
    // A count below 1 removes the matching target; otherwise it is set or a collect target
    // appended.
    void SyncTargetToLevelData(KQOBJECT_TYPE type, int32_t count, bool climber);
    const KQCellData5& GetCellData(const KQCELLINDEX& index) const;
    const KQObjectData2& GetObjectData(const KQCELLINDEX& index) const;
    int32_t GetTotalSoilCellCount() const;
    bool HasAngryInLevel() const;
    // The first row holding a cell, -1 when none; a map size below 1 is fatal.
    int32_t GetGenRow() const;

    KQCellMapData m_CellMapData;
    KQObjectMapData m_ObjectMapData;
    KQGenDropObjects m_GenDropObjects;
    KQLevelObjectGenProb m_ObjGenProb;
    KQLevelTargets m_LevelTargets;
    KQClimberData m_ClimberData;
    int32_t m_iInitMoveCount = 10;
    int32_t m_iMode = KQLEVEL_MODE_MOVES;
    int32_t m_iGameType = KQLEVEL_TYPE_NORMAL;
    int32_t m_iSeconds = 0;
    int32_t m_aStars[3] = {100, 150, 200};
    float m_fUnitTargetValue = 0;
    int32_t m_iBossHP = 0;
    int32_t m_iGenWolf = 0;
    int32_t m_iRow = 8;  // rows and columns travel in the JSON form only
    int32_t m_iColumn = 8;

private:
    // Reads the JSON form into this record; the reason it is refused, empty when it is not.
    // This record is then partly read: callers read into a copy.
    std::string ReadJsonForm(const Json::Value& value);
};

// Opens path through a memory file over source ("rb") and loads it; false, with "Failed to
// open file %s", when it cannot be opened.
bool LoadLevelDataFromFile(KQLevelData& data, const char* path, QorIMemFileSource* source);
