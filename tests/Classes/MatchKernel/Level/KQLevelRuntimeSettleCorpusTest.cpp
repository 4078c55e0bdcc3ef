// The settle corpus: seeded random legal swaps on plain boards and on the demo levels (with
// their obstacles), every step's records and the board JSON after each move. The text of a
// move is kept as a hash, a few moves in full; a run must reproduce the committed files byte
// for byte. KQ_WRITE_SETTLE_CORPUS=1 in the environment writes them anew instead (only
// for a change that is meant to change the play).

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "support/Data/SettleWorkload.h"
#include "support/Data/StepRecordText.h"
#include "support/Runtime/DemoLevelTable.h"

namespace {

using testing_support::CompactJson;
using testing_support::SettleWorkload;
using testing_support::StepRecordText;

std::string Hash(const std::string& text) {
    uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001B3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    return hex;
}

std::string SquareText(const KQCELLINDEX& pos) {
    return std::to_string(pos.x) + "," + std::to_string(pos.y);
}

// The corpus being written: a line per move with the hash of its text, and the text itself
// for the first moves of each game.
struct Corpus {
    int32_t fullMoves = 0;
    std::string hashes;
    std::string full;

    void AddMove(const std::string& game, int32_t move, const std::string& head,
                 const std::string& text) {
        const std::string line = game + " move " + std::to_string(move) + " " + head;
        hashes += line + " " + Hash(text) + "\n";
        if (move < fullMoves) {
            full += "== " + line + "\n" + text;
        }
    }
};

std::string StepsText(std::shared_ptr<KQCellMapStablizeStep> step,
                      const std::function<bool()>& goesOn) {
    std::string text;
    for (; step && goesOn(); step = step->Stablize()) {
        text += StepRecordText(*step);
    }
    return text;
}

void PlayPlainBoard(int32_t colours, uint32_t seed, int32_t moves, Corpus& corpus) {
    SettleWorkload game(colours, seed);
    game.KeepViewRecords();
    const std::string name = "plain" + std::to_string(colours) + "/" + std::to_string(seed);
    for (int32_t move = 0; move < moves; ++move) {
        const SettleWorkload::Swap swap = game.PickSwap();
        std::string text;
        game.Play(swap,
                  [&text](const KQCellMapStablizeStep& step) { text += StepRecordText(step); });
        text += CompactJson(game.GetCellMap()->toJSON()) + "\n";
        corpus.AddMove(name, move, SquareText(swap.from) + ">" + SquareText(swap.to), text);
    }
}

// Plays the level with uniformly chosen possible moves until it ends or the move limit.
void PlayLevel(const std::string& name, const KQLevelData& data, uint32_t seed, int32_t moves,
               Corpus& corpus) {
    KQRandomSeed(static_cast<long>(seed));
    KQSetTwisterSeed(seed);
    KQObject::SetNextID(1);
    std::mt19937 draws(seed);
    KQLevelResultCalculator calculator;
    ASSERT_TRUE(calculator.Init(data)) << name;
    KQLevelRuntime& level = *calculator.GetLevelRuntime();
    level.GetCellMapController()->SetViewRecordsKept(true);
    level.StartGame(nullptr);
    const std::function<bool()> goesOn = [&level] {
        return !level.IsClimberFailed() && !level.IsShuffleFailed() && !level.IsSettleFailed();
    };
    for (int32_t move = 0; move < moves && level.CanCalculatorMove() && !level.IsGameEnded();
         ++move) {
        std::set<std::pair<int32_t, int32_t>> swaps;
        for (const KQOBJECT_POSSIBLEMOVE& possible :
             level.GetCellMap()->FindAllPossibleMove(false)) {
            const KQCELLINDEX from = possible.m_pObject->GetParentCell()->GetIndex();
            const int32_t a = from.x + from.y * 8;
            const int32_t b = possible.m_kDestIndex.x + possible.m_kDestIndex.y * 8;
            swaps.emplace(std::min(a, b), std::max(a, b));
        }
        std::string head;
        std::string text;
        if (swaps.empty()) {
            head = "shuffle";
            level.Shuffle();
        } else {
            std::uniform_int_distribution<size_t> pick(0, swaps.size() - 1);
            const auto [a, b] = *std::next(swaps.begin(), pick(draws));
            const int32_t result = level.SwitchCell(KQCELLINDEX(a), KQCELLINDEX(b));
            head = SquareText(KQCELLINDEX(a)) + ">" + SquareText(KQCELLINDEX(b)) + " " +
                   std::to_string(result);
            if (result == 0) {
                text = StepsText(level.Stablize(), goesOn);
            }
        }
        text += CompactJson(level.GetCellMap()->toJSON()) + "\n";
        corpus.AddMove(name, move, head, text);
    }
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Compare(const std::string& file, const std::string& text) {
    const std::string path = std::string(KQ_SETTLE_CORPUS_DIR) + "/" + file;
    if (std::getenv("KQ_WRITE_SETTLE_CORPUS") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    const std::string committed = FileText(path);
    ASSERT_FALSE(committed.empty()) << "no corpus at " << path;
    // Line by line first, so that a difference names its move.
    std::istringstream want(committed);
    std::istringstream got(text);
    std::string wantLine;
    std::string gotLine;
    for (int32_t line = 1; std::getline(want, wantLine); ++line) {
        std::getline(got, gotLine);
        ASSERT_EQ(gotLine, wantLine) << file << " line " << line;
    }
    ASSERT_EQ(text, committed) << file;
}

TEST(KQLevelRuntimeSettleCorpusTest, PlainBoardsSettleAsRecorded) {
    Corpus corpus;
    corpus.fullMoves = 2;
    PlayPlainBoard(6, 11, 1000, corpus);
    PlayPlainBoard(5, 12, 1000, corpus);
    Compare("plain_moves.txt", corpus.hashes);
    Compare("plain_full.txt", corpus.full);
}

TEST(KQLevelRuntimeSettleCorpusTest, DemoLevelsSettleAsRecorded) {
    testing_support::DemoLevelTable demo;
    ASSERT_TRUE(demo.Open(KQ_DEMO_ASSET_ROOT));
    Corpus corpus;
    int32_t levels = 0;
    for (const testing_support::PlayableLevel& level : demo.PlayableLevels()) {
        ++levels;
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            // The level boards are larger: only the first move of a first game in full.
            corpus.fullMoves = seed == 1 ? 1 : 0;
            PlayLevel("level" + std::to_string(level.row->m_ID) + "/" + std::to_string(seed),
                      *level.data, seed, 40, corpus);
        }
    }
    ASSERT_GE(levels, 15);
    Compare("level_moves.txt", corpus.hashes);
    Compare("level_full.txt", corpus.full);
}

}  // namespace
