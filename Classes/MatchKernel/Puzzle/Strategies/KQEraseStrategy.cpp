#include "KQEraseStrategy.h"

#include <algorithm>
#include <utility>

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
    return target.iCurCount >= target.iTotalCount;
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
    return nullptr;
}

int32_t KQEraseStrategy::GetBaseScoreOfType(KQOBJECT_TYPE type) {
    return IsScoredType(type) ? kBaseScores[static_cast<size_t>(type)] : 0;
}

KQEraseStrategy::KQEraseStrategy(std::shared_ptr<KQLevelRuntimeBase> level)
    : m_pLevelRuntime(std::move(level)),
      m_pCellMap(m_pLevelRuntime ? m_pLevelRuntime->GetCellMap() : nullptr) {}

KQEraseStrategy::~KQEraseStrategy() = default;

bool KQEraseStrategy::Init() {
    if (!m_pCellMap) {
        QorLog(2, "%s:%d, %s", "Init", __LINE__, "The level has no board to choose a move on");
        return false;
    }
    m_aPossibleMoves = m_pCellMap->FindAllPossibleMove(false);
    MergePossibleMoves();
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
    m_aTypeScore = kBaseScores;
    m_kTargetTypes.clear();
    m_aCollectTargets = m_pLevelRuntime->GetCollectTargets();
    m_bHasClimberTarget = m_pLevelRuntime->GetLevelData().HasClimberTarget();
    NoteObjectsOnBoard();
    for (const COLLECT_TARGET_INFO& target : m_aCollectTargets) {
        if (IsScoredType(target.iCollectType)) {
            int32_t& score = m_aTypeScore[static_cast<size_t>(target.iCollectType)];
            if (score != 0 && !IsComplete(target)) {
                score *= 10;
            }
        }
        m_kTargetTypes.insert(target.iCollectType);
    }
}

int32_t KQEraseStrategy::GetScoreOfType(KQOBJECT_TYPE type, bool climber) const {
    if (!m_pLevelRuntime->IsObjectTypeTarget(type, climber)) {
        return 0;
    }
    const bool climberPiece = climber && type >= KQOBJECT_TYPE_SUN && type <= KQOBJECT_TYPE_CARROT;
    if (climberPiece && m_bHasClimberTarget) {
        return GetTypeScore(type);
    }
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

bool KQEraseStrategy::IsTypeOnBoard(KQOBJECT_TYPE type) const {
    return IsScoredType(type) && m_aTypeOnBoard[static_cast<size_t>(type)];
}

void KQEraseStrategy::NoteObjectsOnBoard() {
    m_aTypeOnBoard.fill(false);
    m_bClimberOnBoard = false;
    const int32_t size = m_pCellMap ? m_pCellMap->GetMapSize() : 0;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // By reference: GetObjectPtr would copy every object.
            const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(x, y);
            const KQObject* object = cell ? cell->GetCellObject().get() : nullptr;
            if (!object) {
                continue;
            }
            if (IsScoredType(object->GetType())) {
                m_aTypeOnBoard[static_cast<size_t>(object->GetType())] = true;
            }
            m_bClimberOnBoard = m_bClimberOnBoard || object->IsClimber();
        }
    }
}

void KQEraseStrategy::MergePossibleMoves() {
    // Merging is a union of objects, so merging from the list being changed gives the same
    // moves as merging from a copy of the list as found. A move merged with itself has its
    // objects in runtime-id order.
    for (KQOBJECT_POSSIBLEMOVE& move : m_aPossibleMoves) {
        for (const KQOBJECT_POSSIBLEMOVE& other : m_aPossibleMoves) {
            move.MergeWith(other);
        }
    }
}
