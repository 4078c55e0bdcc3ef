// KQLevelData's files: the versioned binary form, the JSON form and the level's JSON value.
#include <algorithm>
#include <string>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelCheck.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelFileInput.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelRecordRules.h"
#include "libQorSDK/core/file/QorFileSerializer.h"
#include "libQorSDK/core/file/QorIFile.h"
#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

using Rules = KQLevelRecordRules;

// ReadWeightArrays reads two arrays of this length, 2 * 30 * 4 = 240 bytes, so the value is part
// of the file layout: a change would shift what is read after them.
constexpr int kWeightArrayLength = 30;
// A mask is one 64-bit integer, so the array-era files can name steps 0 to 63 only.
constexpr int kStepMaskBits = 64;

// The two shorts go into locals first because C++ leaves the order of evaluating call arguments
// open: read inside the call, begin and end could change places.
KQStepRange ReadStepRange(KQLevelFileInput& input) {
    int16_t beginStep = input.ReadShort();
    int16_t endStep = input.ReadShort();
    return Rules::StepRange(beginStep, endStep);
}

// A cell record takes 8 bytes, a 4-byte type and four flag bytes, and 12 from version 29, which
// adds the conveyor direction. A side of 0 is accepted and gives an empty map.
void ReadCells(KQCellMapData& cellMap, KQLevelFileInput& input, int32_t version) {
    int32_t size = input.ReadCount("cell map side", 0, Rules::kMaxBoardSide);
    // The side is not itself a number of records, so the bytes are checked here on its square
    // before the vector is allocated. A side of 8 at version 29 needs 64 * 12 = 768 bytes.
    input.RequireBytes("cell", static_cast<int64_t>(size) * size, version >= 29 ? 12 : 8);
    std::vector<KQCellData5> cells(static_cast<size_t>(size) * size);
    for (KQCellData5& cell : cells) {
        cell.m_iCellType = input.ReadInt();
        cell.m_bIsFrozen = input.ReadBool();
        // Each later version gives meaning to one more of the record's three spare bytes.
        bool* flags[] = {&cell.m_bIsGenCell, &cell.m_bIsCollectible, &cell.m_bIsClimberGen};
        // The entries pair with flags by position. At version 18, for example, the generator and
        // collectible bytes are read, while the climber-generator byte is skipped and its flag
        // stays false.
        const int32_t firstVersion[] = {15, 18, 25};
        for (int i = 0; i < 3; ++i) {
            if (version >= firstVersion[i]) {
                *flags[i] = input.ReadBool();
            } else {
                // The byte is consumed even when it has no meaning yet; otherwise the fields after
                // it would be read one byte early.
                input.Skip(1);
            }
        }
        cell.m_iConveyorDir = version >= 29 ? input.ReadInt() : KQDIRECTION_UP;
    }
    // SetCellData treats a count other than size * size as fatal; the vector was built with
    // exactly that many records, so file content cannot trigger it.
    cellMap.SetCellData(size, cells);
}

// Reads one 8-byte record: type, angry byte, climber byte and two bytes of padding. The object map
// and the drop columns share it, and WriteObject is its counterpart.
KQObjectData2 ReadObject(KQLevelFileInput& input, int32_t version, const char* what) {
    KQObjectData2 object;
    object.m_iType = Rules::Creatable(input.ReadInt(), what);
    object.m_bIsAngry = input.ReadBool();
    // The byte is read in every version to keep the position right, but before version 24 its
    // value is ignored and the object is not a climber.
    bool climber = input.ReadBool();
    object.m_bIsClimber = version >= 24 && climber;
    input.Skip(2);
    return object;
}

void ReadObjects(KQObjectMapData& objectMap, KQLevelFileInput& input, int32_t version) {
    int32_t size = input.ReadCount("object map side", 0, Rules::kMaxBoardSide);
    input.RequireBytes("object", static_cast<int64_t>(size) * size, 8);
    std::vector<KQObjectData2> objects;
    for (int32_t i = 0; i < size * size; ++i) {
        objects.push_back(ReadObject(input, version, "the object map"));
    }
    objectMap.SetInitialObjects(size, objects);
}

// Each pair takes 8 bytes, which is the size the count is checked with. If a type occurs twice,
// the later weight wins. Weights of 0 stay in the map; RebuildEntriesFromMaps leaves them out of
// the entries.
KQLevelObjectGenProb::WeightMap ReadWeightMap(KQLevelFileInput& input) {
    KQLevelObjectGenProb::WeightMap weights;
    int32_t count = input.ReadCount("weight", 8);
    for (int32_t i = 0; i < count; ++i) {
        KQOBJECT_TYPE type = Rules::ObjectClass(input.ReadInt(), "a generation weight");
        weights[type] = input.ReadInt();
    }
    return weights;
}

// The array layout: index = object type; entries for the non-zero weights, normal first.
void ReadWeightArrays(KQLevelObjectGenProb& prob, KQLevelFileInput& input) {
    // The first index is the angry flag used as a number: row 0 holds the normal weights, row 1
    // the angry ones, in the order the file stores them.
    int32_t weights[2][kWeightArrayLength];
    for (auto& array : weights) {
        for (int32_t& weight : array) {
            weight = input.ReadInt();
        }
    }
    prob.m_aPropEntry.clear();
    for (bool angry : {false, true}) {
        for (int type = 0; type < kWeightArrayLength; ++type) {
            int32_t weight = weights[angry][type];
            // A zero slot means the type is not generated, and it skips the type check, so unused
            // slots cannot refuse a file. A 20 at weights[1][3] becomes the entry {3, true, 20}
            // and sets the angry map's type 3 to 20.
            if (weight != 0) {
                Rules::ObjectClass(type, "a generation weight");
                prob.m_aPropEntry.push_back({type, angry, weight});
                (angry ? prob.m_mapAngryProbs : prob.m_mapNormalProbs)[type] = weight;
            }
        }
    }
}

// Each set bit i of a type's mask is a generation at step i.
void ReadCertainSteps(KQLevelObjectGenProb& prob, KQLevelFileInput& input) {
    // A record is a 4-byte type and an 8-byte mask, hence 12.
    int32_t count = input.ReadCount("certain step", 12);
    prob.m_mapRangeSteps.clear();
    for (int32_t i = 0; i < count; ++i) {
        KQOBJECT_TYPE type = Rules::ObjectClass(input.ReadInt(), "a generation step");
        auto mask = static_cast<uint64_t>(input.ReadInt64());
        std::vector<KQStepRange>& ranges = prob.m_mapRangeSteps[type];
        // A type listed twice keeps only the ranges of its last mask. A mask of 0 leaves the type
        // in the map with no ranges.
        ranges.clear();
        for (int bit = 0; bit < kStepMaskBits; ++bit) {
            // The 1 must be 64 bits wide, since shifting a 32-bit one by 32 or more is undefined.
            // Neighbouring bits are not merged: mask 11 (bits 0, 1 and 3) gives (0, 1), (1, 2) and
            // (3, 4).
            if (mask & (uint64_t{1} << bit)) {
                ranges.emplace_back(static_cast<int16_t>(bit), static_cast<int16_t>(bit + 1));
            }
        }
    }
}

void ReadRangeSteps(KQLevelObjectGenProb& prob, KQLevelFileInput& input) {
    // The smallest record is a type and a range count of 0, 8 bytes. The ranges behind it are
    // checked separately below, at two shorts or 4 bytes apiece.
    int32_t count = input.ReadCount("range step type", 8);
    prob.m_mapRangeSteps.clear();
    for (int32_t i = 0; i < count; ++i) {
        KQOBJECT_TYPE type = Rules::ObjectClass(input.ReadInt(), "a generation step");
        int32_t ranges = input.ReadCount("range step", 4);
        std::vector<KQStepRange>& steps = prob.m_mapRangeSteps[type];
        steps.clear();
        for (int32_t j = 0; j < ranges; ++j) {
            steps.push_back(ReadStepRange(input));
        }
    }
}

// The version picks one of three weight layouts: an entry list up to 3, fixed arrays from 4 to 16,
// and two maps from 17 on. Steps join at version 11 as bit masks and become begin and end pairs at
// 19, so versions 17 and 18 combine weight maps with masks.
void ReadGenProb(KQLevelObjectGenProb& prob, KQLevelFileInput& input, int32_t version) {
    if (version <= 3) {
        // An entry is 12 bytes: type, angry byte, three bytes of padding and weight.
        int32_t count = input.ReadCount("generation entry", 12);
        for (int32_t i = 0; i < count; ++i) {
            PROB_ENTRY3 entry;
            entry.iType = Rules::ObjectClass(input.ReadInt(), "a generation entry");
            entry.bIsAngry = input.ReadBool();
            input.Skip(3);
            entry.iProb = input.ReadInt();
            prob.m_aPropEntry.push_back(entry);
        }
        return;
    }
    if (version <= 16) {
        ReadWeightArrays(prob, input);
        if (version >= 11) {
            ReadCertainSteps(prob, input);
        }
        return;
    }
    prob.m_mapNormalProbs = ReadWeightMap(input);
    prob.m_mapAngryProbs = ReadWeightMap(input);
    // The file holds only the maps in this layout, so the entry list is derived from them, and
    // that has to wait until both have been read.
    prob.RebuildEntriesFromMaps();
    if (version <= 18) {
        ReadCertainSteps(prob, input);
    } else {
        ReadRangeSteps(prob, input);
    }
}

void ReadTargets(KQLevelTargets& targets, KQLevelFileInput& input, int32_t version) {
    // A record is at least its type and a boss body of a weapon count and a value.
    int32_t count = input.ReadCount("target", 12);
    targets.m_aTargets.clear();
    for (int32_t i = 0; i < count; ++i) {
        targets.m_aTargets.push_back(KQTargetData::CreateTargetDataFromFile(input, version));
    }
    // Stability matters because FindTargetDataByObjType answers with the first match: targets of
    // equal type keep their file order. A boss target counts as type 0. The unsigned comparison
    // would put a negative type behind the positive ones.
    std::stable_sort(targets.m_aTargets.begin(), targets.m_aTargets.end(),
                     [](const auto& a, const auto& b) {
                         return static_cast<uint32_t>(a->GetObjectType()) <
                                static_cast<uint32_t>(b->GetObjectType());
                     });
    // One more target record follows the list and is not part of its count. If it is not a boss
    // target, its bytes are still consumed and an empty boss target takes its place, so
    // m_pBossTarget is not null, which SaveBinary relies on when it dereferences it.
    std::shared_ptr<KQBossTargetData> boss =
        KQTargetData::CreateTargetDataFromFile(input, version)->GetAsBossTarget();
    targets.m_pBossTarget = boss ? boss : std::make_shared<KQBossTargetData>();
}

// Init creates the empty columns first, then each is filled in place. A column needs at least its
// own 4-byte object count, so an empty column is valid.
void ReadDropObjects(KQGenDropObjects& drops, KQLevelFileInput& input) {
    int32_t columns = input.ReadCount("drop column", 4, Rules::kMaxBoardSide);
    drops.Init(columns);
    for (KQGenDropObjects::Column& column : drops.GetColumns()) {
        int32_t count = input.ReadCount("drop object", 8);
        for (int32_t i = 0; i < count; ++i) {
            // Passing the newest version makes the climber byte count here whatever version the
            // file has.
            column.push_back(ReadObject(input, kLevelFileVersion, "a drop column"));
        }
    }
}

void ReadClimbers(KQClimberData& climbers, KQLevelFileInput& input, int32_t version) {
    int32_t count = input.ReadCount("climber weight", 8);
    climbers.m_mapClimberProbs.clear();
    for (int32_t i = 0; i < count; ++i) {
        KQOBJECT_TYPE type = input.ReadInt();
        int32_t weight = input.ReadInt();
        // A type outside this span is dropped with its weight instead of refusing the file. Both
        // integers have been read by then, so the next pair starts in the right place.
        if (type >= KQOBJECT_TYPE_SUN && type <= KQOBJECT_TYPE_WRAPPER) {
            climbers.m_mapClimberProbs[Rules::ObjectClass(type, "a climber weight")] = weight;
        }
    }
    int32_t numbers = input.ReadCount("climber number", 4);
    climbers.m_aRandClimberNums.clear();
    for (int32_t i = 0; i < numbers; ++i) {
        climbers.m_aRandClimberNums.push_back(input.ReadInt());
    }
    // The climber section itself starts at version 24; files of versions 24 and 25 end it after
    // the numbers.
    if (version >= 26) {
        int32_t steps = input.ReadCount("climber step", 4);
        climbers.m_aClimberSteps.clear();
        for (int32_t i = 0; i < steps; ++i) {
            climbers.m_aClimberSteps.push_back(ReadStepRange(input));
        }
    }
}

// The sections carry no tags or lengths, so the order of these reads is the format, and SaveBinary
// has to write in the same order. A field that the version lacks keeps the value the level came in
// with: version 8, for instance, has seconds and boss points but no drop columns, m_iGenWolf or
// climbers.
void ReadBody(KQLevelData& level, KQLevelFileInput& input, int32_t version) {
    level.m_iGameType = input.ReadInt();
    level.m_iMode = input.ReadInt();
    level.m_iInitMoveCount = input.ReadInt();
    if (version >= 7) {
        level.m_iSeconds = input.ReadInt();
    }
    ReadCells(level.m_CellMapData, input, version);
    ReadObjects(level.m_ObjectMapData, input, version);
    ReadGenProb(level.m_ObjGenProb, input, version);
    ReadTargets(level.m_LevelTargets, input, version);
    for (int32_t& stars : level.m_aStars) {
        stars = input.ReadInt();
    }
    level.m_fUnitTargetValue = input.ReadFloat();
    if (version >= 8) {
        level.m_iBossHP = input.ReadInt();
    }
    if (version >= 9) {
        ReadDropObjects(level.m_GenDropObjects, input);
    }
    if (version >= 10) {
        level.m_iGenWolf = input.ReadInt();
    }
    if (version >= 24) {
        ReadClimbers(level.m_ClimberData, input, version);
    }
}

void WriteObject(const QorFileWriter& writer, const KQObjectData2& object) {
    writer.WriteInt(object.m_iType);
    writer.WriteBool(object.m_bIsAngry);
    writer.WriteBool(object.m_bIsClimber);
    // Pads the record to the 8 bytes that ReadObject consumes and RequireBytes counts on.
    writer.WriteShort(0);
}

// The map iterates in ascending type order, so equal maps produce equal bytes.
void WriteWeightMap(const QorFileWriter& writer, const KQLevelObjectGenProb::WeightMap& weights) {
    writer.WriteInt(static_cast<int>(weights.size()));
    for (const auto& [type, weight] : weights) {
        writer.WriteInt(type);
        writer.WriteInt(weight);
    }
}

void WriteStepRanges(const QorFileWriter& writer, const std::vector<KQStepRange>& ranges) {
    writer.WriteInt(static_cast<int>(ranges.size()));
    for (const KQStepRange& range : ranges) {
        writer.WriteShort(range.first);
        writer.WriteShort(range.second);
    }
}

// Logs the refusal and gives its reason to a caller that asks for it; false.
bool Refuse(std::string* reason, const std::string& why, const std::string& line) {
    // The finished line goes through "%s" so that a percent sign in a file name is not taken for a
    // format directive.
    QorLog(2, "%s", line.c_str());
    if (reason) {
        *reason = why;
    }
    return false;
}

}  // namespace

// The inner loader commits into the local copy, not into this record, so a level that reads well
// but fails the check below can still be discarded whole.
bool KQLevelData::Load(QorIFile* file, std::string* reason) {
    KQLevelData read(*this);
    const bool loaded = file->GetFileType() == QorIFile::kJsonFile ? read.LoadJson(file, reason)
                                                                   : read.LoadBinary(file, reason);
    // The loader has already logged the refusal and filled in the reason; calling Refuse again
    // would log it twice.
    if (!loaded) {
        return false;
    }
    // Only this path runs the check. A direct call to LoadBinary or LoadJson can accept a level
    // that Load would refuse.
    const std::string problem = KQLevelCheck::FindProblem(read);
    if (!problem.empty()) {
        return Refuse(reason, problem,
                      "Failed to load level file " + file->GetFileName() +
                          ", its level cannot be played: " + problem);
    }
    *this = read;
    return true;
}

bool KQLevelData::Save(QorIFile* file) const {
    return file->GetFileType() == QorIFile::kJsonFile ? SaveJson(file) : SaveBinary(file);
}

bool KQLevelData::LoadBinary(QorIFile* file, std::string* reason) {
    KQLevelFileInput input(file);
    // Read into a copy, so that a refused file leaves this record as it was.
    KQLevelData read(*this);
    std::string where = file->GetFileName();
    // The read helpers have no error results: a refusal at any depth is thrown as
    // KQLevelFileRefusal and turned into a logged false below. Since the commit comes after the
    // try block, a throw skips it.
    try {
        if (input.ReadUInt() != kLevelFileMagic) {
            return Refuse(reason, "wrong file format", "Failed to read file, wrong file format!");
        }
        const int32_t version = input.ReadInt();
        // A newer layout is unknown here, so it is refused before the body is touched; older
        // versions go on to ReadBody, which adapts to them.
        if (version > kLevelFileVersion) {
            return Refuse(reason,
                          "version " + std::to_string(version) + " is newer than " +
                              std::to_string(kLevelFileVersion),
                          "Failed to read file, Version " + std::to_string(version) +
                              " is larger than program " + std::to_string(kLevelFileVersion) + ".");
        }
        where += ", version " + std::to_string(version);
        ReadBody(read, input, version);
    } catch (const KQLevelFileRefusal& refusal) {
        // The version is part of this text only once it has been read; a file that ends inside its
        // first eight bytes is reported by name alone.
        return Refuse(reason, refusal.what(),
                      "Failed to read file " + where + ": " + refusal.what());
    }
    *this = read;
    return true;
}

// Mirrors ReadBody as it runs for version 29. A new field needs a higher kLevelFileVersion and a
// version test at the same position in the reader, or existing files would be read out of step.
// The generation entries are not written, because loading rebuilds them from the two weight maps.
bool KQLevelData::SaveBinary(QorIFile* file) const {
    QorFileWriter writer(file);
    writer.WriteUInt(kLevelFileMagic);
    writer.WriteInt(kLevelFileVersion);
    writer.WriteInt(m_iGameType);
    writer.WriteInt(m_iMode);
    writer.WriteInt(m_iInitMoveCount);
    writer.WriteInt(m_iSeconds);
    writer.WriteInt(m_CellMapData.GetCellMapSize());
    for (const KQCellData5& cell : m_CellMapData.GetCellData()) {
        writer.WriteInt(cell.m_iCellType);
        writer.WriteBool(cell.m_bIsFrozen);
        writer.WriteBool(cell.m_bIsGenCell);
        writer.WriteBool(cell.m_bIsCollectible);
        writer.WriteBool(cell.m_bIsClimberGen);
        writer.WriteInt(cell.m_iConveyorDir);
    }
    writer.WriteInt(m_ObjectMapData.GetObjectMapSize());
    for (const KQObjectData2& object : m_ObjectMapData.GetObjectData()) {
        WriteObject(writer, object);
    }
    WriteWeightMap(writer, m_ObjGenProb.m_mapNormalProbs);
    WriteWeightMap(writer, m_ObjGenProb.m_mapAngryProbs);
    writer.WriteInt(static_cast<int>(m_ObjGenProb.m_mapRangeSteps.size()));
    for (const auto& [type, ranges] : m_ObjGenProb.m_mapRangeSteps) {
        writer.WriteInt(type);
        WriteStepRanges(writer, ranges);
    }
    writer.WriteInt(static_cast<int>(m_LevelTargets.m_aTargets.size()));
    for (const auto& target : m_LevelTargets.m_aTargets) {
        KQTargetData::SaveTargetDataToFile(*target, file);
    }
    // Written even for a level without a boss, because ReadTargets expects this record after the
    // list in any version.
    KQTargetData::SaveTargetDataToFile(*m_LevelTargets.m_pBossTarget, file);
    for (int32_t stars : m_aStars) {
        writer.WriteInt(stars);
    }
    writer.WriteFloat(m_fUnitTargetValue);
    writer.WriteInt(m_iBossHP);
    writer.WriteInt(static_cast<int>(m_GenDropObjects.GetColumns().size()));
    for (const KQGenDropObjects::Column& column : m_GenDropObjects.GetColumns()) {
        writer.WriteInt(static_cast<int>(column.size()));
        for (const KQObjectData2& object : column) {
            WriteObject(writer, object);
        }
    }
    writer.WriteInt(m_iGenWolf);
    writer.WriteInt(static_cast<int>(m_ClimberData.m_mapClimberProbs.size()));
    for (const auto& [type, weight] : m_ClimberData.m_mapClimberProbs) {
        writer.WriteInt(type);
        writer.WriteInt(weight);
    }
    writer.WriteInt(static_cast<int>(m_ClimberData.m_aRandClimberNums.size()));
    for (int32_t number : m_ClimberData.m_aRandClimberNums) {
        writer.WriteInt(number);
    }
    WriteStepRanges(writer, m_ClimberData.m_aClimberSteps);
    return true;
}

bool KQLevelData::LoadJson(QorIFile* file, std::string* reason) {
    // A negative length is raised to 0 first; cast directly to size_t it would ask for an enormous
    // string.
    std::string text(static_cast<size_t>(std::max(file->GetLength(), 0)), '\0');
    if (file->Read(text.data(), static_cast<unsigned>(text.size()),
                   static_cast<unsigned>(text.size())) < text.size()) {
        // A short read is fatal, unlike bad content, which is refused with a reason.
        QOR_FATAL("KQLevelData::LoadJson: Read fail");
    }
    QorLog("In LoadJson input is %s", text.c_str());
    const std::string name = file->GetFileName();
    Json::Value root;
    // Valid JSON is not enough: an array, a number or null at the top is refused too.
    if (!ParseJsonText(text, root, false) || !root.isObject()) {
        return Refuse(reason, "not a JSON object",
                      "KQLevelData::LoadJson: " + name + " is not a JSON object");
    }
    KQLevelData read(*this);
    // Called directly instead of through TryParse, which answers only true or false; the text is
    // needed for both the caller's reason and the log line.
    const std::string problem = read.ReadJsonForm(root);
    if (!problem.empty()) {
        return Refuse(reason, problem, "KQLevelData::LoadJson: " + name + ": " + problem);
    }
    *this = read;
    return true;
}

bool KQLevelData::SaveJson(QorIFile* file) const {
    std::string text = StyledJsonText(toJSON());
    QorFileWriter(file).WriteString(text.data(), static_cast<unsigned>(text.size()));
    return true;
}

// The memory file lives only for this call, and its GetFileType decides in Load between the binary
// and the JSON form. When opening fails, data is not touched.
bool LoadLevelDataFromFile(KQLevelData& data, const char* path, QorIMemFileSource* source) {
    QorMemFile file(source);
    if (!file.Open(path, "rb")) {
        QorLog(2, "Failed to open file %s", path);
        return false;
    }
    return data.Load(&file);
}
