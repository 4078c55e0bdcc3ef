// Reading and writing a whole player record, as a login reads the stored row and every
// guarded change writes it: Parse of the value, and toJSON with the styled text the store
// keeps.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// A record two hundred levels in, with every feature used.
Json::Value FullRecord() {
    Json::Value value = KQUserData::Create()->toJSON();
    for (int level = 1; level <= 200; ++level) {
        Json::Value& record = value["records"][std::to_string(level)];
        record["bIsOpened"] = true;
        record["iStar"] = level % 4;
        record["iHighScore"] = level * 1000;
        record["iFailedTimes"] = level % 7;
    }
    for (int id = 0; id < 40; ++id) {
        value["introIsShowed"].append(id * 3);
        value["RewardItems"][std::to_string(id)]["iCount"] = id;
        value["CampaignRewardItems"][std::to_string(id) + ",2"]["iCount"] = 1;
        value["DailyEvent"][std::to_string(id)]["PlayTime"] = id % 5;
    }
    value["SocialUserId"] = "player-1";
    value["curLevelId"] = 201;
    value["CrystalCount"] = 140;
    value["DailyRewardUpdateDate"] = "20231114";
    value["BalloonItems"] = Json::Value(Json::arrayValue);
    for (int kind = 0; kind < 5; ++kind) {
        value["BalloonItems"].append(kind);
    }
    value["ArchiveVersion"]["device-a"] = 41;
    return value;
}

// The benchmark's record is well formed; a line would be a fault, not part of the cost.
class QuietLog {
public:
    QuietLog() : m_previous(QorRedirectLog([](int, const char*) {})) {}
    ~QuietLog() { QorRedirectLog(m_previous); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    QorLogRedirect m_previous;
};

void BM_ParseFullRecord(benchmark::State& state) {
    const QuietLog quiet;
    const Json::Value value = FullRecord();
    const std::shared_ptr<KQUserData> record = KQUserData::Create();
    for (auto _ : state) {
        record->Parse(value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ParseFullRecord);

void BM_WriteFullRecord(benchmark::State& state) {
    const QuietLog quiet;
    const std::shared_ptr<KQUserData> record = KQUserData::Create();
    record->Parse(FullRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(record->toJSON());
    }
}
BENCHMARK(BM_WriteFullRecord);

void BM_WriteFullRecordText(benchmark::State& state) {
    const QuietLog quiet;
    const std::shared_ptr<KQUserData> record = KQUserData::Create();
    record->Parse(FullRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(record->toJSONStream());
    }
}
BENCHMARK(BM_WriteFullRecordText);

}  // namespace
