#pragma once
// The level the puzzle benchmarks play: normal piece targets or none, new pieces of the six
// colours at random, never hero mode, no off-board objects, nothing stored; whether a move
// is possible is looked up on the board it plays (stopping at the first move found).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

class BenchLevelRuntime : public KQLevelRuntimeBase {
public:
    // takesPieces: the six normal pieces are targets and every feed of one is taken.
    explicit BenchLevelRuntime(bool takesPieces) : m_bTakesPieces(takesPieces) {}

    void SetBoard(const std::shared_ptr<KQCellMap>& board) { m_pBoard = board; }
    void SetCollectTargets(std::vector<COLLECT_TARGET_INFO> targets) {
        m_aCollectTargets = std::move(targets);
    }

    bool IsObjectTypeTarget(KQOBJECT_TYPE type, bool /*climber*/) const override {
        return m_bTakesPieces && type >= 1 && type <= 6;
    }
    bool FeedObjectToTarget(const std::shared_ptr<KQObject>& object) override {
        return IsObjectTarget(object);
    }
    bool FeedPlusToTarget(int32_t /*n*/) override { return m_bTakesPieces; }
    std::vector<COLLECT_TARGET_INFO> GetCollectTargets() const override {
        return m_aCollectTargets;
    }
    const KQLevelData& GetLevelData() const override { return m_kLevelData; }
    bool IsInHeroMode() override { return false; }
    int32_t GetGameType() const override { return 0; }
    int32_t GetBossFightLevel() const override { return 0; }

    std::shared_ptr<KQObject> GenerateNewObject(int32_t /*column*/) override {
        return KQObject::CreateObject(1 + static_cast<KQOBJECT_TYPE>(KQRandomNext() % 6));
    }
    std::shared_ptr<KQCellMap> GetCellMap() const override { return m_pBoard.lock(); }
    std::shared_ptr<KQCellMapController> GetCellMapController() const override { return nullptr; }

    bool IsPossibleMoveExist(bool excludeGroveWrappables) override {
        std::shared_ptr<KQCellMap> board = m_pBoard.lock();
        if (!board) {
            return false;
        }
        return board->HasPossibleMove(excludeGroveWrappables);
    }
    std::shared_ptr<KQCellMapStablizeStep> GenerateExtraStep(bool /*isMove*/) override {
        return nullptr;
    }
    void StoreLevel() override {}
    void SetShuffleFailed(bool failed) override { m_bShuffleFailed = failed; }
    bool IsShuffleFailed() const override { return m_bShuffleFailed; }
    int32_t GetLeftMoves() const override { return m_iLeftMoves; }
    void SetLeftMoves(int32_t moves) override { m_iLeftMoves = moves; }

private:
    bool m_bTakesPieces;
    bool m_bShuffleFailed = false;
    int32_t m_iLeftMoves = 0;
    std::weak_ptr<KQCellMap> m_pBoard;
    std::vector<COLLECT_TARGET_INFO> m_aCollectTargets;
    KQLevelData m_kLevelData;
};
