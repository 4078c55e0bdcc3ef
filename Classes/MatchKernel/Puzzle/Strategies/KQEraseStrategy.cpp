/*
 * Holds what the kinds of automatic move choice share: creating the strategy, collecting and
 * merging the possible moves, and scoring object types by the level's collect targets. Init drives
 * it in a fixed order: the moves are found and merged, InitTypeScore fills the score and target
 * tables and notes what stands on the board, and the virtual SortNextMove ranks the moves. The
 * score and board queries only read those tables, so they mean nothing before InitTypeScore has
 * run. While scoring is switched on, the level's answers about target types are cached as well.
 */
#include "KQEraseStrategy.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyIntelligent.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyRandom.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategyTargetFirst.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr std::array<int32_t, KQEraseStrategy::kTypeCount> MakeBaseScores() {
    // The table starts at zero, so a type that none of the loops names scores 0.
    std::array<int32_t, KQEraseStrategy::kTypeCount> scores{};
    for (KQOBJECT_TYPE type = KQOBJECT_TYPE_SUN; type <= KQOBJECT_TYPE_CARROT; ++type) {
        scores[type] = 1;
    }
    for (KQOBJECT_TYPE type :
         {KQOBJECT_TYPE_FLOWER, KQOBJECT_TYPE_EGG, KQOBJECT_TYPE_BIRD_EGG, KQOBJECT_TYPE_ICE}) {
        scores[type] = 3;
    }
    for (KQOBJECT_TYPE type :
         {KQOBJECT_TYPE_EGG_HALF, KQOBJECT_TYPE_BIRD_EGG_1, KQOBJECT_TYPE_DIAMOND_TARGET}) {
        scores[type] = 9;
    }
    for (KQOBJECT_TYPE type : {KQOBJECT_TYPE_BIRD_EGG_2, KQOBJECT_TYPE_NUT, KQOBJECT_TYPE_BANANA,
                               KQOBJECT_TYPE_POLAR_BEAR}) {
        scores[type] = 27;
    }
    return scores;
}

constexpr std::array<int32_t, KQEraseStrategy::kTypeCount> kBaseScores = MakeBaseScores();

bool IsComplete(const COLLECT_TARGET_INFO& target) {
    // Reaching the total is enough and going past it still counts as complete; a target with a
    // total of 0 is complete from the start.
    return target.iCurCount >= target.iTotalCount;
}

// Orders the objects by runtime id and keeps the first of each id, as a KQObjectSet filled in
// their order would. An insertion sort: the lists are a handful long and it keeps equal ids in
// order.
void SortUniqueById(std::vector<std::shared_ptr<KQObject>>& objects) {
    // Sorting has to come first because std::unique only drops neighbours. Ids 7, 3, 7 become 3,
    // 7, 7 and then 3, 7, where the 7 that is kept is the one that came first; the strict
    // comparison never swaps equal ids.
    for (size_t i = 1; i < objects.size(); ++i) {
        for (size_t j = i; j > 0 && objects[j]->GetRuntimeID() < objects[j - 1]->GetRuntimeID();
             --j) {
            std::swap(objects[j], objects[j - 1]);
        }
    }
    objects.erase(
        std::unique(objects.begin(), objects.end(),
                    [](const std::shared_ptr<KQObject>& a, const std::shared_ptr<KQObject>& b) {
                        return a->GetRuntimeID() == b->GetRuntimeID();
                    }),
        objects.end());
}

}  // namespace

std::unique_ptr<KQEraseStrategy> KQEraseStrategy::Create(
    const std::shared_ptr<KQLevelRuntimeBase>& level, KQERASE_STRATEGY kind) {
    switch (kind) {
        case KQERASE_STRATEGY_RANDOM:
            return std::make_unique<KQEraseStrategyRandom>(level);
        case KQERASE_STRATEGY_TARGET_FIRST:
            return std::make_unique<KQEraseStrategyTargetFirst>(level);
        case KQERASE_STRATEGY_INTELLIGENT:
            return std::make_unique<KQEraseStrategyIntelligent>(level);
    }
    // A kind outside the enumerators ends here, so the caller has to test the result before
    // calling Init.
    return nullptr;
}

int32_t KQEraseStrategy::GetBaseScoreOfType(KQOBJECT_TYPE type) {
    return IsScoredType(type) ? kBaseScores[static_cast<size_t>(type)] : 0;
}

// The board is read through the member, because the parameter has already been moved from. This
// needs m_pLevelRuntime to stay declared before m_pCellMap.
KQEraseStrategy::KQEraseStrategy(std::shared_ptr<KQLevelRuntimeBase> level)
    : m_pLevelRuntime(std::move(level)),
      m_pCellMap(m_pLevelRuntime ? m_pLevelRuntime->GetCellMap() : nullptr) {}

KQEraseStrategy::~KQEraseStrategy() = default;

bool KQEraseStrategy::Init() {
    // A null level also leaves the board null, so this test covers both, and the later steps use
    // m_pLevelRuntime without checking it.
    if (!m_pCellMap) {
        QorLog(2, "%s:%d, %s", "Init", __LINE__, "The level has no board to choose a move on");
        return false;
    }
    m_aPossibleMoves = m_pCellMap->FindAllPossibleMove(false);
    MergePossibleMoves();
    // Leaving here means SortNextMove is never called through Init with an empty list.
    if (m_aPossibleMoves.empty()) {
        return false;
    }
    InitTypeScore();
    return SortNextMove();
}

KQOBJECT_POSSIBLEMOVE KQEraseStrategy::GetNextMove() const {
    return m_aPossibleMoves.empty() ? KQOBJECT_POSSIBLEMOVE() : m_aPossibleMoves.front();
}

std::string KQEraseStrategy::Dump() const {
    return {};
}

void KQEraseStrategy::InitTypeScore() {
    // Scores start again from the base values, so calling this twice does not multiply them twice.
    m_aTypeScore = kBaseScores;
    m_kTargetTypes.clear();
    m_aTargetType.fill(false);
    m_aCollectTargets = m_pLevelRuntime->GetCollectTargets();
    m_bHasClimberTarget = m_pLevelRuntime->GetLevelData().HasClimberTarget();
    NoteObjectsOnBoard();
    for (const COLLECT_TARGET_INFO& target : m_aCollectTargets) {
        if (IsScoredType(target.iCollectType)) {
            int32_t& score = m_aTypeScore[static_cast<size_t>(target.iCollectType)];
            if (score != 0 && !IsComplete(target)) {
                // The factor applies once per unfinished target: a type with base score 3 goes to
                // 30 with one, and to 300 when a plain and a climber target of it are both open.
                score *= 10;
            }
        }
        // Finished targets are noted too, so IsTargetType stays true for them. The set takes types
        // outside the table as well, while the array below is the quick lookup for those inside
        // it.
        m_kTargetTypes.insert(target.iCollectType);
        if (IsScoredType(target.iCollectType)) {
            m_aTargetType[static_cast<size_t>(target.iCollectType)] = true;
        }
    }
}

int32_t KQEraseStrategy::GetScoreOfType(KQOBJECT_TYPE type, bool climber) const {
    if (!IsLevelTargetType(type, climber)) {
        return 0;
    }
    const bool climberPiece = climber && type >= KQOBJECT_TYPE_SUN && type <= KQOBJECT_TYPE_CARROT;
    // For these pieces the level's climber target is enough, and no unfinished target of the very
    // type is asked for.
    if (climberPiece && m_bHasClimberTarget) {
        return GetTypeScore(type);
    }
    // Type and climber flag must both match, so an open plain target gives a climber of the same
    // type nothing.
    const bool unfinished = std::any_of(m_aCollectTargets.begin(), m_aCollectTargets.end(),
                                        [type, climber](const COLLECT_TARGET_INFO& target) {
                                            return target.iCollectType == type &&
                                                   target.bIsClimber == climber &&
                                                   !IsComplete(target);
                                        });
    return unfinished ? GetTypeScore(type) : 0;
}

int32_t KQEraseStrategy::GetTypeScore(KQOBJECT_TYPE type) const {
    return IsScoredType(type) ? m_aTypeScore[static_cast<size_t>(type)] : 0;
}

bool KQEraseStrategy::IsLevelTargetType(KQOBJECT_TYPE type, bool climber) const {
    // Types without a slot cannot be cached, and outside scoring the level may change, so both go
    // straight to the level.
    if (!m_bScoring || !IsScoredType(type)) {
        return m_pLevelRuntime->IsObjectTypeTarget(type, climber);
    }
    int8_t& answer = m_aLevelTargetAnswers[climber ? 1 : 0][static_cast<size_t>(type)];
    if (answer < 0) {
        answer = m_pLevelRuntime->IsObjectTypeTarget(type, climber) ? 1 : 0;
    }
    return answer == 1;
}

void KQEraseStrategy::BeginScoring() {
    for (std::array<int8_t, kTypeCount>& answers : m_aLevelTargetAnswers) {
        // The array is created with zeros, which would read as "not a target"; every slot must be
        // -1 before scoring is switched on.
        answers.fill(-1);
    }
    m_bScoring = true;
}

bool KQEraseStrategy::IsTypeOnBoard(KQOBJECT_TYPE type) const {
    return IsScoredType(type) && m_aTypeOnBoard[static_cast<size_t>(type)];
}

void KQEraseStrategy::NoteObjectsOnBoard() {
    m_aTypeOnBoard.fill(false);
    m_bClimberOnBoard = false;
    if (!m_pCellMap) {
        return;
    }
    // By reference, the cells in storage order: GetObjectPtr would copy every object, and
    // GetCell checks the grid again for every square.
    m_pCellMap->ForEachCell([this](const std::shared_ptr<KQCell>& cell) {
        const KQObject* object = cell ? cell->GetCellObject().get() : nullptr;
        if (!object) {
            return;
        }
        if (IsScoredType(object->GetType())) {
            m_aTypeOnBoard[static_cast<size_t>(object->GetType())] = true;
        }
        // Checked apart from the type, so a climber whose type has no slot is still noted.
        m_bClimberOnBoard = m_bClimberOnBoard || object->IsClimber();
    });
}

void KQEraseStrategy::MergePossibleMoves() {
    // What merging every move with every move (KQOBJECT_POSSIBLEMOVE::MergeWith, itself
    // included) gives, without a set made per pair: each move holds the objects of all moves of
    // its swap, its own first, each once in runtime-id order.
    std::vector<std::shared_ptr<KQObject>> merged;
    for (KQOBJECT_POSSIBLEMOVE& move : m_aPossibleMoves) {
        const auto sameSwap = [&move](const KQOBJECT_POSSIBLEMOVE& other) {
            return &other != &move && other.m_pObject == move.m_pObject &&
                   other.m_kDestIndex == move.m_kDestIndex;
        };
        // A move that is alone with its swap only needs its own objects put in order, which spares
        // the copying below.
        if (std::none_of(m_aPossibleMoves.begin(), m_aPossibleMoves.end(), sameSwap)) {
            SortUniqueById(move.m_kObjects);
            continue;
        }
        merged = move.m_kObjects;
        for (const KQOBJECT_POSSIBLEMOVE& other : m_aPossibleMoves) {
            // Moves merged earlier in this loop are read in their widened form, which changes
            // nothing in the result. With objects 1, 2 and 2, 3 the first move becomes 1, 2, 3,
            // and the second then also ends as 1, 2, 3. Both moves stay in the list.
            if (sameSwap(other)) {
                merged.insert(merged.end(), other.m_kObjects.begin(), other.m_kObjects.end());
            }
        }
        SortUniqueById(merged);
        move.m_kObjects = merged;
    }
}
