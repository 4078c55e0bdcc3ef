/*
 * Plays random legal swaps on a plain 8 x 8 board and counts what happens until the board rests.
 * The constructor seeds the random sources, builds a line-free board and connects it to a minimal
 * level and a controller. PickSwap then chooses a move without changing the board, and Play makes
 * it and follows the chain of steps, each of which produces the next. The level supplies new
 * pieces from the same random sequence that laid out the board, so the order of draws is part of
 * the result.
 */
#include "support/Data/SettleWorkload.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace testing_support {

// The plain level: the normal pieces are targets that take every feed, new pieces are
// random, never hero mode, no off-board objects, nothing stored.
class SettleWorkloadLevel : public KQLevelRuntimeBase {
public:
    explicit SettleWorkloadLevel(int32_t colours) : m_iColours(colours) {}

    // Held weakly, so the level does not keep the board alive. Until this is called GetCellMap
    // returns null and IsPossibleMoveExist returns false.
    void SetBoard(const std::shared_ptr<KQCellMap>& board) { m_pBoard = board; }
    KQOBJECT_TYPE RandomPiece() const {
        // Types run from 1 to m_iColours: with 6 colours a draw of 13 gives 13 % 6 + 1 = 2. Zero
        // never stands for a normal piece.
        return 1 + static_cast<KQOBJECT_TYPE>(KQRandomNext() % m_iColours);
    }

    bool IsObjectTypeTarget(KQOBJECT_TYPE type, bool /*climber*/) const override {
        return type >= 1 && type <= m_iColours;
    }
    bool FeedObjectToTarget(const std::shared_ptr<KQObject>& object) override {
        // No count is reduced here, so a target is not used up however many moves are played.
        return IsObjectTarget(object);
    }
    bool FeedPlusToTarget(int32_t /*n*/) override { return true; }
    std::vector<COLLECT_TARGET_INFO> GetCollectTargets() const override { return {}; }
    const KQLevelData& GetLevelData() const override { return m_kLevelData; }
    bool IsInHeroMode() override { return false; }
    int32_t GetGameType() const override { return 0; }
    int32_t GetBossFightLevel() const override { return 0; }
    std::shared_ptr<KQObject> GenerateNewObject(int32_t /*column*/) override {
        return KQObject::CreateObject(RandomPiece());
    }
    std::shared_ptr<KQCellMap> GetCellMap() const override { return m_pBoard.lock(); }
    std::shared_ptr<KQCellMapController> GetCellMapController() const override { return nullptr; }
    bool IsPossibleMoveExist(bool excludeGroveWrappables) override {
        const std::shared_ptr<KQCellMap> board = m_pBoard.lock();
        return board && board->HasPossibleMove(excludeGroveWrappables);
    }
    std::shared_ptr<KQCellMapStablizeStep> GenerateExtraStep(bool /*isMove*/) override {
        return nullptr;
    }
    void StoreLevel() override {}
    void SetShuffleFailed(bool failed) override { m_bShuffleFailed = failed; }
    bool IsShuffleFailed() const override { return m_bShuffleFailed; }
    int32_t GetLeftMoves() const override { return 0; }
    void SetLeftMoves(int32_t /*moves*/) override {}

private:
    int32_t m_iColours;
    bool m_bShuffleFailed = false;
    std::weak_ptr<KQCellMap> m_pBoard;
    KQLevelData m_kLevelData;
};

namespace {

constexpr int32_t kCells = SettleWorkload::kSize * SettleWorkload::kSize;

// Random piece types row by row, never a third of a type in a row or column.
std::vector<KQOBJECT_TYPE> StableLayout(const SettleWorkloadLevel& level) {
    constexpr int32_t size = SettleWorkload::kSize;
    std::vector<KQOBJECT_TYPE> types(kCells);
    for (int32_t i = 0; i < kCells; ++i) {
        const int32_t x = i % size;
        const int32_t y = i / size;
        KQOBJECT_TYPE type = 0;
        // Redraws until the type completes no line with the two squares to the left or the two
        // above. For i = 18 (x 2, y 2) those are squares 17 and 16, and 10 and 2. At most two
        // types are ruled out at once, so three colours are enough for the loop to end; with two
        // it could run forever.
        do {
            type = level.RandomPiece();
        } while ((x >= 2 && types[i - 1] == type && types[i - 2] == type) ||
                 (y >= 2 && types[i - size] == type && types[i - 2 * size] == type));
        types[i] = type;
    }
    return types;
}

}  // namespace

SettleWorkload::SettleWorkload(int32_t colours, uint32_t seed)
    : m_pLevel(std::make_shared<SettleWorkloadLevel>(colours)), m_kSwapDraws(seed) {
    QOR_REQUIRE(colours >= 3 && colours <= 6, "A plain board takes 3 to 6 colours");
    // Both resets must come before the first piece is drawn or created, or the layout and the
    // runtime ids would depend on what ran earlier in the process.
    KQRandomSeed(static_cast<long>(seed));
    KQObject::SetNextID(1);
    std::vector<KQCellData5> cells(kCells);
    for (KQCellData5& cell : cells) {
        cell.m_iCellType = 1;
    }
    KQCellMapData data;
    data.SetCellData(kSize, cells);
    m_pCellMap = KQCellMap::Create();
    m_pCellMap->Initialize(data, m_pLevel);
    const std::vector<KQOBJECT_TYPE> types = StableLayout(*m_pLevel);
    // The layout is complete before any piece is placed, so redrawn types use up random numbers
    // but create no objects.
    for (int32_t i = 0; i < kCells; ++i) {
        m_pCellMap->GetCell(i % kSize, i / kSize)->SetCellObject(KQObject::CreateObject(types[i]));
    }
    m_pLevel->SetBoard(m_pCellMap);
    m_pController = KQCellMapController::Create();
    m_pController->Init(m_pLevel, m_pCellMap);
    m_pController->SetViewRecordsKept(false);
}

void SettleWorkload::KeepViewRecords() {
    m_pController->SetViewRecordsKept(true);
}

SettleWorkload::~SettleWorkload() = default;

SettleWorkload::Swap SettleWorkload::PickSwap() {
    // Keyed by squares, not by the moves' order, which follows runtime ids.
    std::set<std::pair<int32_t, int32_t>> swaps;
    for (const KQOBJECT_POSSIBLEMOVE& move : m_pCellMap->FindAllPossibleMove(false)) {
        const KQCELLINDEX from = move.m_pObject->GetParentCell()->GetIndex();
        const int32_t a = from.x + from.y * kSize;
        const int32_t b = move.m_kDestIndex.x + move.m_kDestIndex.y * kSize;
        // Ordering the two squares merges a move with its mirror image: (3,2) to (4,2) and (4,2)
        // to (3,2) both become the pair 19, 20. Without this, moves found from both sides would be
        // twice as likely.
        swaps.emplace(std::min(a, b), std::max(a, b));
    }
    QOR_REQUIRE(!swaps.empty(), "The board has no move to pick");
    // The upper bound is inclusive, and size() - 1 would wrap around on an empty set, hence the
    // check before it. Drawing from m_kSwapDraws leaves the sequence that supplies new pieces
    // untouched.
    std::uniform_int_distribution<size_t> pick(0, swaps.size() - 1);
    const std::pair<int32_t, int32_t> swap = *std::next(swaps.begin(), pick(m_kSwapDraws));
    return {KQCELLINDEX(swap.first), KQCELLINDEX(swap.second)};
}

// Out of line even in an optimised build, so that a profiler can count the settles alone.
[[gnu::noinline]] SettleWorkload::Settle SettleWorkload::Play(const Swap& swap,
                                                              const StepVisitor& visitor) {
    // The swap is carried out inside the check, so this expression must be evaluated in every kind
    // of build.
    QOR_REQUIRE(
        m_pController->SwitchCell(swap.from, swap.to) == KQCellMapController::kSwitchAccepted,
        "A possible move must be accepted");
    Settle settle;
    // The controller gives the first step and each step computes its successor; null means the
    // board is at rest.
    for (std::shared_ptr<KQCellMapStablizeStep> step = m_pController->Stablize(true, true); step;
         step = step->Stablize()) {
        // Step 1000 is still accepted and step 1001 is fatal, which keeps an endless chain from
        // hanging the program.
        QOR_REQUIRE(++settle.steps <= kMaxSteps, "The move does not come to rest");
        // The visitor sees a step before its successor is computed.
        if (visitor) {
            visitor(*step);
        }
        // Step types other than these two add to the step count alone.
        if (step->GetStepType() == KQSTABLIZE_STEP_TYPE_STABLIZE) {
            ++settle.cascades;
            for (const KQOBJECTS_ERASED& erased : step->GetErasedObjects()) {
                // Sums group sizes, so groups of 3 and 4 add 7, and an object recorded in two
                // groups counts twice.
                settle.cleared += static_cast<int32_t>(erased.size());
            }
        } else if (step->GetStepType() == KQSTABLIZE_STEP_TYPE_SHUFFLE) {
            ++settle.shuffles;
        }
    }
    return settle;
}

}  // namespace testing_support
