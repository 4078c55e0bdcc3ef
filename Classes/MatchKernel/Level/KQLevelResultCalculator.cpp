/*
 * Plays one level from start to result without a view. Init builds the runtime; Calc starts it,
 * plays moves until the level takes no more, lets the play-on hook extend the play, then runs the
 * hero-mode steps and ends the game. After each move PlaySteps follows the chain of settling
 * steps. Moves, shuffles and hero-mode steps all draw on the one counter in m_iTurns, which bounds
 * every phase.
 */
#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/Base/KQTypes.h"

#include <utility>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The six normal piece types.
bool IsNormalPieceType(int32_t type) {
    // A range test, so it relies on these types staying consecutive in the enum.
    return type >= KQOBJECT_TYPE_SUN && type <= KQOBJECT_TYPE_CARROT;
}

}  // namespace

bool KQLevelResultCalculator::HasMoveBudget(const KQLevelData& levelData) {
    return levelData.m_iMode == KQLEVEL_MODE_MOVES && levelData.GetInitMoveCount() > 0;
}

KQLevelResultCalculator::KQLevelResultCalculator() {
    m_kLevelEntry.m_ID = 10;
    m_kLevelEntry.m_iShowId = 10;
    m_kLevelEntry.m_iCloudId = 1;
    m_kLevelEntry.m_aAvailableItems.fill(1);
}

KQLevelResultCalculator::~KQLevelResultCalculator() = default;

bool KQLevelResultCalculator::Init(const KQLevelData& levelData) {
    // StartGame takes a life from the record it is given, so each set-up gets a record of its own.
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
    userData->Init();
    std::shared_ptr<KQLevelRuntime> levelRuntime = KQLevelRuntime::Create();
    // The null level logic selects simulation mode: StartGame then applies no boosts and asks for
    // no boss fight.
    if (!levelRuntime->Initialize(nullptr, levelData, userData, &m_kLevelEntry)) {
        return false;
    }
    levelRuntime->GetCellMapController()->SetViewRecordsKept(false);
    // Assigned only after success, so a failed Init leaves an earlier runtime in place.
    m_pLevelRuntime = std::move(levelRuntime);
    return true;
}

bool KQLevelResultCalculator::Init(const std::string& filePath) {
    KQLevelData levelData;
    KQZIPFileMgrSource source;
    if (!LoadLevelDataFromFile(levelData, filePath.c_str(), &source)) {
        QorLog(2, "Failed to load level data from file: %s", filePath.c_str());
        return false;
    }
    return Init(levelData);
}

KQLEVEL_RESULT KQLevelResultCalculator::Calc(KQERASE_STRATEGY strategy) {
    QOR_REQUIRE(m_pLevelRuntime != nullptr, "Should initialize first!");
    KQLevelRuntime& level = *m_pLevelRuntime;
    // Without a view no time passes and a level without a move budget never runs out: the
    // play would not end.
    if (!HasMoveBudget(level.GetLevelData())) {
        QorLog(2, "%s, only levels with a move budget can be calculated", "Calc");
        level.EndGame(false);
        return level.GetLevelResult();
    }
    level.StartGame(nullptr);

    // A boss level ends when the boss is defeated, with moves left that raise its score;
    // playing them away would understate every won boss level.
    do {
        PlayMoves(strategy);
    } while (PlaysOn());

    // Taken before hero mode, so the counts are those the moves reached. A boss level has a boss
    // target in place of collect targets and is left out.
    if (level.IsFailed() && level.GetGameType() != KQLEVEL_TYPE_BOSS) {
        AddUnfinishedTargets();
    }

    // The ended test comes first, so a finished game uses up no turn.
    while (!level.IsGameEnded() && TakeTurn()) {
        std::shared_ptr<KQCellMapStablizeStep> step = level.GenerateStepInHeroMode();
        if (!step) {
            break;
        }
        PlaySteps(std::move(step));
    }

    level.EndGame(false);
    return level.GetLevelResult();
}

void KQLevelResultCalculator::PlayMoves(KQERASE_STRATEGY strategy) {
    KQLevelRuntime& level = *m_pLevelRuntime;
    while (level.CanCalculatorMove() && !level.IsGameEnded() && TakeTurn()) {
        const KQOBJECT_POSSIBLEMOVE move = level.FindNextPossibleMove(strategy);
        // A null object means that the strategy found no move, and the board is shuffled instead.
        // That shuffle has already used a turn, so a board that keeps offering no move still
        // reaches the limit.
        const std::shared_ptr<KQCell> from =
            move.m_pObject ? move.m_pObject->GetParentCell() : nullptr;
        if (from) {
            const int32_t switchResult = level.SwitchCell(from->GetIndex(), move.m_kDestIndex);
            if (switchResult != 0) {
                QOR_CONTEXT().print_current_val(switchResult, "switchResult");
                AbortWithError("Switch must be succeed!");
            }
            std::shared_ptr<KQCellMapStablizeStep> step = level.Stablize();
            QOR_REQUIRE(step != nullptr, "Stablize must be valid!");
            PlaySteps(std::move(step));
        } else {
            level.Shuffle();
            if (level.IsShuffleFailed()) {
                break;
            }
        }
    }
}

bool KQLevelResultCalculator::PlaysOn() {
    KQLevelRuntime& level = *m_pLevelRuntime;
    // The hook stands last because calling it may already buy moves; it must run only when every
    // other condition holds.
    return m_kPlayOn && level.IsOutOfMove() && !level.IsTargetFinished() &&
           !level.IsShuffleFailed() && !level.IsSettleFailed() && m_kPlayOn(level);
}

bool KQLevelResultCalculator::TakeTurn() {
    // With a limit of 3 the first three calls succeed and the fourth fails the play.
    if (m_iTurns < m_iTurnLimit) {
        ++m_iTurns;
        return true;
    }
    QorLog(2, "%s, the play has not ended after %d turns, it fails", "Calc", m_iTurns);
    m_bOutOfTurns = true;
    // PlaysOn and PlaySteps test this flag too, so neither the play-on hook nor a settling chain
    // carries the play further.
    m_pLevelRuntime->SetSettleFailed(true);
    return false;
}

void KQLevelResultCalculator::PlaySteps(std::shared_ptr<KQCellMapStablizeStep> step) const {
    while (step && !m_pLevelRuntime->IsClimberFailed() && !m_pLevelRuntime->IsShuffleFailed() &&
           !m_pLevelRuntime->IsSettleFailed()) {
        step = step->Stablize();
    }
}

void KQLevelResultCalculator::AddUnfinishedTargets() {
    for (const COLLECT_TARGET_INFO& target : m_pLevelRuntime->GetCollectTargets()) {
        // Finished targets add nothing to either sum: with 12 of 20 and 5 of 5 collected, only 12
        // and 20 are added.
        if (target.iCurCount >= target.iTotalCount) {
            continue;
        }
        TARGET_PROGRESS& progress =
            IsNormalPieceType(target.iCollectType) ? m_normalTargets : m_otherTargets;
        progress.collected += target.iCurCount;
        progress.total += target.iTotalCount;
    }
}
