/*
 * Runs pricing scripts through the helper and checks the prices that result. Each slot holds a Lua
 * script and a text it may save; player actions are fed to the script, and its output multiplies a
 * base price. When a script is absent, refused, stopped or gives no usable number, the base price
 * stands. Scripts and saved texts live in one record, into which an older record is moved at Init,
 * and script updates and posted records go through a fake network. The suites share PricingFixture
 * and differ in their storage: memory, the real database, or memory plus a script table loaded
 * from a package.
 */
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Support/Pricing/KQScriptStorage.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "support/Data/JsonOf.h"
#include "support/Data/TableFixture.h"
#include "support/Economy/PricingScripts.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/DatabaseFixture.h"
#include "support/Runtime/MemoryStore.h"

namespace testing_support {
namespace {

using Slots = std::map<int32_t, std::string>;

// The same text in every slot.
Slots EverySlot(const std::string& text) {
    Slots slots;
    for (int32_t slot = 0; slot < KQScriptStorage::kSlotCount; ++slot) {
        slots[slot] = text;
    }
    return slots;
}

// It does not derive from a gtest class, so that a suite can combine it with the plain Test, the
// database fixture or the table fixture without having two Test bases.
class PricingFixture {
protected:
    // The network member is initialised before this body runs, so the backend is in place before a
    // test can create a helper.
    PricingFixture() { KQGameNetwork::SetBackend(network); }

    // A helper started over a script record with the scripts and saved texts by slot.
    std::shared_ptr<KQPebbleLuaHelper> start(const Slots& scripts, const Slots& saved = {}) {
        // The helper keeps writing to this store after Init, and a second start destroys the
        // previous one. A helper from an earlier start must not be used after that.
        scriptStore = std::make_unique<MemoryStore>(PricingRecord(scripts, saved));
        auto helper = KQPebbleLuaHelper::Create();
        helper->Init(scriptStore.get(), &oldStore);
        return helper;
    }

    static std::string saved(const KQPebbleLuaHelper& helper, int32_t slot) {
        std::string text;
        helper.GetStorage().LuaLocalLoad(slot, text);
        return text;
    }

    // The waiting times between script inputs are tested by advancing this clock, in seconds.
    FakeClock clock;
    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    // It is empty unless a test fills it before start, and then Init has nothing to move.
    MemoryStore oldStore;
    std::unique_ptr<MemoryStore> scriptStore;
};

class KQPebbleLuaHelperTest : public PricingFixture, public ::testing::Test {};

TEST_F(KQPebbleLuaHelperTest, WithoutScriptsEveryPriceIsTheBasePrice) {
    const auto helper = start({});
    EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 9);
    EXPECT_EQ(helper->GetPlus5MovesPrice(10, 1), 10);
    EXPECT_EQ(helper->GetSaveClimberPrice(10, 1), 10);
    // 1 is the output for a slot without a script: as a multiplier it leaves the base price
    // unchanged.
    EXPECT_EQ(helper->GetOutput(KQPebbleLuaHelper::PRICE_ADAPTER_HEART, "price"), 1.0f);
    EXPECT_EQ(helper->GetWeekEventCrystalCost(30), 30);
    // Every slot got the empty script and the record was stored.
    EXPECT_EQ(JsonOf(scriptStore->text())["script"], JsonOf(R"(["", "", "", "", ""])"));
}

TEST_F(KQPebbleLuaHelperTest, AScriptsMultiplierScalesTheBasePriceRounded) {
    struct Case {
        const char* multiplier;
        int32_t base;
        int32_t price;
    };
    // 11.25 and 4.5 round to 11 and 5; a price no player can pay keeps the base.
    const Case cases[] = {{"1.25", 9, 11}, {"0.5", 9, 5},  {"0", 9, 0},
                          {"-1", 9, 9},    {"1e30", 9, 9}, {"2", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // The multiplier under test is passed in as the saved text of the slot, which this script
        // reads back and outputs.
        const auto helper =
            start(EverySlot(PricingScript("scaled_price.lua")), EverySlot(c.multiplier));
        for (int32_t slot : {0, 1, 2}) {
            EXPECT_EQ(helper->GetPrice(slot, c.base), c.price);
        }
        // The week event slot holds the same script, yet GetPrice leaves its base alone: only
        // slots 0 to 2 are priced this way.
        EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::kWeekEventSlot, c.base), c.base);
        EXPECT_EQ(helper->GetPlus5MovesPrice(c.base, 1), c.price);
        EXPECT_EQ(helper->GetSaveClimberPrice(c.base, 1), c.price);
    }
}

TEST_F(KQPebbleLuaHelperTest, ThePayCountReachesTheExtraMovesAndRescueScripts) {
    const auto helper = start(EverySlot(PricingScript("pay_count.lua")));
    // The three results fit a multiplier of 1 + 0.5 * (count - 1): a count of 1 keeps 10, 2 gives
    // 15 and 3 gives 20.
    EXPECT_EQ(helper->GetPlus5MovesPrice(10, 1), 10);
    EXPECT_EQ(helper->GetPlus5MovesPrice(10, 3), 20);
    EXPECT_EQ(helper->GetSaveClimberPrice(10, 2), 15);
    // The moves slot was not fed.
    EXPECT_EQ(helper->GetOutput(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, "move_price"), 1.0f);
}

TEST_F(KQPebbleLuaHelperTest, MovesAreAlwaysFedAndHeartsAtMostOncePerMinute) {
    const auto helper = start(EverySlot(PricingScript("record_inputs.lua")));
    // Both calls come at the same moment and both are recorded, so moves have no waiting time, and
    // a refusal is fed just like a purchase.
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, false);
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, true);
    EXPECT_EQ(saved(*helper, 0), "pay=false;pay=true;");

    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_HEART, true);
    // After 30 seconds the input is dropped. It does not restart the wait either: the next one, 60
    // seconds after the first, is accepted.
    clock.Advance(30);
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_HEART, true);
    EXPECT_EQ(saved(*helper, 1), "pay=true;");
    clock.Advance(30);
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_HEART, false);
    EXPECT_EQ(saved(*helper, 1), "pay=true;pay=false;");
    // The saved texts were stored.
    EXPECT_EQ(JsonOf(scriptStore->text())["save_data"][1], "pay=true;pay=false;");
}

TEST_F(KQPebbleLuaHelperTest, ItemPurchasesAndLevelsWithoutOneReachTheItemScript) {
    const auto helper = start(EverySlot(PricingScript("record_inputs.lua")));
    // The saved text is read again at each use, because every step below may have added to it.
    const auto item = [&] { return saved(*helper, KQPebbleLuaHelper::PRICE_ADAPTER_ITEM); };
    // Outside a level, and refusals, feed nothing.
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM, true);
    helper->LogGameStart();
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM, false);
    EXPECT_EQ(item(), "");

    // Within a level purchases are fed without any waiting time. The end of the level then adds
    // nothing, since an item was bought.
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM, true);
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM, true);
    helper->LogGameEnd();
    EXPECT_EQ(item(), "pay=true;pay=true;");

    // A level that ends without a purchase is reported to the script as pay=false.
    helper->LogGameStart();
    helper->LogGameEnd();
    EXPECT_EQ(item(), "pay=true;pay=true;pay=false;");
    // Only 59 seconds have passed since the last pay=false, so this end is not reported and the
    // level stays open. That is why the LogGameEnd one second later reports without another
    // LogGameStart.
    clock.Advance(59);
    helper->LogGameStart();
    helper->LogGameEnd();
    EXPECT_EQ(item(), "pay=true;pay=true;pay=false;");
    clock.Advance(1);
    helper->LogGameEnd();
    EXPECT_EQ(item(), "pay=true;pay=true;pay=false;pay=false;");
    // The report ended the level: a second end reports nothing.
    clock.Advance(60);
    helper->LogGameEnd();
    EXPECT_EQ(item(), "pay=true;pay=true;pay=false;pay=false;");
}

TEST_F(KQPebbleLuaHelperTest, ScriptsPostRecordsAndOnlyNumbersAreMultipliers) {
    const auto helper = start(EverySlot(PricingScript("post_and_output.lua")));
    // "0.5" reads as true and true is no number: both leave the base price.
    EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 9);
    EXPECT_EQ(helper->GetOutput(KQPebbleLuaHelper::kSaveClimberSlot, "save_climber_price"), 1.0f);
    EXPECT_EQ(helper->GetOutput(KQPebbleLuaHelper::kWeekEventSlot, "move_price"), 2.0f);
    // qor_save of a number and qor_post of a text did nothing.
    EXPECT_EQ(saved(*helper, 0), "");
    // Loading the script and reading its outputs sends nothing; the post comes from the input fed
    // below.
    EXPECT_TRUE(network->requestsTo("log/scriptrecord").empty());

    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, true);
    const auto posts = network->requestsTo("log/scriptrecord");
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].payload.size(), 1u);
    Json::Value post = posts[0].payload[0];
    // The two identifiers are checked only for their form and then removed, which lets the rest of
    // the record be compared exactly.
    EXPECT_FALSE(post["guid"].asString().empty());
    EXPECT_TRUE(post["uuid"].isString());
    post.removeMember("guid");
    post.removeMember("uuid");
    EXPECT_EQ(post, JsonOf(R"({"bought": 1, "level": 12, "script_name": 0, "event_name": 0})"));
}

TEST_F(KQPebbleLuaHelperTest, TheSandboxRefusesOrStopsAScriptAndThePriceFallsBack) {
    struct Case {
        const char* script;
        int32_t price;
        // Null marks a script that is expected to run, so no log text is looked for.
        const char* logged;
    };
    // A price of 9 is the untouched base. A price of 18 means that the script was accepted, ran to
    // its output and gave a multiplier of 2.
    const Case cases[] = {
        {"os_execute.lua", 9, "script 0 refused"},
        {"loop_forever.lua", 9, "the script ran too long"},
        {"allocate_forever.lua", 9, "not enough memory"},
        // Found by fuzzing: little memory held, but copies without end.
        {"allocate_in_place.lua", 9, "the script allocated too much"},
        {"repeat_nothing.lua", 9, "string.rep count too large"},
        // Finalizers run where no instruction limit reaches.
        {"finalizer_forever.lua", 9, "finalizers (__gc) are not allowed"},
        {"sandbox_probe.lua", 18, nullptr},
        {"engine_pointer.lua", 18, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The capture must exist before start, because a script can already be refused while it is
        // loaded.
        LogCapture log;
        const auto helper = start({{0, PricingScript(c.script)}});
        EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), c.price);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

TEST_F(KQPebbleLuaHelperTest, AnInputThatNeverReturnsIsStoppedEvenUnderPcall) {
    struct Case {
        const char* script;
        const char* logged;
        std::size_t posts;
    };
    const Case cases[] = {
        {"loop_in_input.lua", "the script ran too long", 0},
        // Every post stores the record: they are counted, not only the instructions.
        {"post_forever.lua", "the script saves or posts too often",
         KQLuaBridge::kMaxStoresPerEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Requests of the previous case would otherwise be counted among the posts of this one.
        network->otherRequests.clear();
        const auto helper = start({{0, PricingScript(c.script)}});
        // The doubled price proves that the script loaded and works. The failure below therefore
        // comes from its input function and not from loading.
        EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 18);
        LogCapture log;
        helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, true);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("call lua <qor_input> function error"));
        EXPECT_TRUE(log.contains("script 0 stopped"));
        // Once stopped, the slot no longer applies its multiplier of 2, and the price returns from
        // 18 to the base of 9.
        EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 9);
        // The posts made before the stop are still sent, so the script that posts without end gets
        // exactly as many through as the limit allows.
        EXPECT_EQ(network->requestsTo("log/scriptrecord").size(), c.posts);
    }
}

TEST_F(KQPebbleLuaHelperTest, TheOldRecordMovesOverOnce) {
    Json::Value old;
    old["script_move"] = PricingScript("scaled_price.lua");
    // A number is no script, so slot 1 must end up holding an empty text.
    old["script_heart"] = 5;
    old["history_log"] = JsonOf(R"([{"bought": 1}])");
    old["PriceAdapterData"]["script_move"] = "0.5";
    oldStore = MemoryStore(Json::StyledWriter().write(old));
    LogCapture log;

    const auto helper = KQPebbleLuaHelper::Create();
    MemoryStore scripts;
    helper->Init(&scripts, &oldStore);
    EXPECT_TRUE(log.contains("transport price adapter data to script store"));
    // The old record is emptied after the move, so a later start finds nothing to move and cannot
    // overwrite newer scripts.
    EXPECT_EQ(oldStore.text(), "");
    // 9 * 0.5 = 4.5 rounds to 5, which takes both the moved script and its moved saved text.
    EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 5);
    const Json::Value stored = JsonOf(scripts.text());
    EXPECT_EQ(stored["script"][0], old["script_move"]);
    EXPECT_EQ(stored["script"][1], "");
    EXPECT_EQ(stored["save_data"][0], "0.5");
    // The moved posts are stored, then sent.
    EXPECT_EQ(stored["post_cache"], old["history_log"]);
    const auto posts = network->requestsTo("log/scriptrecord");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].payload, old["history_log"]);
}

TEST_F(KQPebbleLuaHelperTest, AnOldRecordThatIsNoObjectIsLeftAlone) {
    for (const char* text : {"not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        oldStore = MemoryStore(text);
        LogCapture log;
        const auto helper = start({{0, PricingScript("scaled_price.lua")}});
        EXPECT_EQ(oldStore.text(), text);
        // The text alone could also match after being written back unchanged; the count shows that
        // no write took place.
        EXPECT_EQ(oldStore.storeCount(), 0);
        EXPECT_TRUE(log.contains("old price adapter record is not a JSON object"));
        // The unreadable old record does not keep the current script from working. With no saved
        // text this script prices 9 at 11.
        EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 11);
    }
}

class KQPebbleLuaHelperDatabaseTest : public PricingFixture, public DatabaseFixture {
protected:
    // A restart of the game: the database read again from its file and a new helper over it.
    std::shared_ptr<KQPebbleLuaHelper> restart() {
        // Closing and opening the database again drops what was held in memory, so only what
        // reached the file is found afterwards.
        KQDBHandler::GetInstance()->Close();
        KQDBHandler::GetInstance()->Init();
        auto helper = KQPebbleLuaHelper::Create();
        helper->Init(&scriptRecord, &oldRecord);
        return helper;
    }

    // These are members because the helpers returned by restart go on using them after Init.
    DBStore oldRecord{KQ_DBDATA_PRICING_SCRIPT_1};
    DBStore scriptRecord{KQ_DBDATA_PRICING_SCRIPT_2};
};

TEST_F(KQPebbleLuaHelperDatabaseTest, TheMovedScriptsAndSavedTextsOutliveTheNextStart) {
    Json::Value old;
    old["script_move"] = PricingScript("scaled_price.lua");
    old["script_heart"] = PricingScript("scaled_price.lua");
    old["script_item"] = PricingScript("record_inputs.lua");
    old["PriceAdapterData"]["script_move"] = "0.5";
    old["PriceAdapterData"]["script_heart"] = "2";
    old["PriceAdapterData"]["script_item"] = "pay=true;";
    // The file an older version left: record 12 only.
    ASSERT_TRUE(KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_PRICING_SCRIPT_1,
                                                       Json::StyledWriter().write(old)));
    // The first restart does the move. The second one below starts with an empty old record, so
    // its prices can come only from what the first one stored.
    const auto migrated = restart();
    EXPECT_EQ(migrated->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 5);

    const auto helper = restart();
    EXPECT_EQ(KQDBHandler::GetInstance()->GetData(KQ_DBDATA_PRICING_SCRIPT_1), "");
    const Json::Value stored =
        JsonOf(KQDBHandler::GetInstance()->GetData(KQ_DBDATA_PRICING_SCRIPT_2));
    // The position in this list is the slot number into which the old record's key is moved.
    const char* const keys[] = {"script_move", "script_heart", "script_item"};
    for (Json::ArrayIndex slot = 0; slot < std::size(keys); ++slot) {
        SCOPED_TRACE(keys[slot]);
        EXPECT_EQ(stored["script"][slot], old[keys[slot]]);
        EXPECT_EQ(stored["save_data"][slot], old["PriceAdapterData"][keys[slot]]);
    }
    EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9), 5);
    // The saved "2" doubles 9 to 18, while slot 0 kept its own "0.5": the texts stay with their
    // slots.
    EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_HEART, 9), 18);
    // The item script is fed only while a level is open.
    helper->LogGameStart();
    helper->PriceAdapterLog(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM, true);
    // The first entry is the text moved from the old record and the second is the purchase just
    // made, so the script went on from its saved text.
    EXPECT_EQ(saved(*helper, KQPebbleLuaHelper::PRICE_ADAPTER_ITEM), "pay=true;pay=true;");
}

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

class KQPebbleLuaHelperUpdateTest : public PricingFixture, public TableFixture {
protected:
    // The rows go through a real package file and the table's own loader, so the test also depends
    // on the column names that row uses.
    std::shared_ptr<KQScriptTable> table(const Json::Value& rows) {
        Json::Value file;
        file["objects"] = rows;
        installPackage({{"tables/script.json", Json::StyledWriter().write(file)}});
        auto loaded = std::make_shared<KQScriptTable>();
        loaded->Load("tables/script.json");
        return loaded;
    }

    // Ids start at 1 and slots at 0: the row with id 2 describes the script in slot 1.
    static Json::Value row(int id, const std::string& md5) {
        Json::Value value;
        value["id"] = id;
        value["function_name"] = "price";
        value["md5"] = md5;
        return value;
    }
};

TEST_F(KQPebbleLuaHelperUpdateTest, OnlyAnMd5MismatchIsFetchedAndOnlyTheTablesScriptInstalled) {
    const std::string scaled = PricingScript("scaled_price.lua");
    const std::string payCount = PricingScript("pay_count.lua");
    Json::Value rows(Json::arrayValue);
    rows.append(row(1, QorCrypto::CalcMD5(scaled)));               // slot 0 holds it already
    rows.append(row(2, QorCrypto::CalcMD5(scaled)));               // fetched and installed
    rows.append(row(3, "0123456789abcdef0123"));                   // 20 characters: no script
    rows.append(row(4, UpperCase(QorCrypto::CalcMD5(payCount))));  // fetched, answer no text
    rows.append(row(5, QorCrypto::CalcMD5(payCount)));             // fetched, answer not it
    const auto scripts = table(rows);
    const auto helper = start({{0, scaled}});

    helper->UpdateScript(*scripts);
    auto fetches = network->requestsTo("getscript");
    // Row 1 matches the script already held and row 3 has too short an MD5, which leaves ids 2, 4
    // and 5 in table order.
    ASSERT_EQ(fetches.size(), 3u);
    EXPECT_EQ(fetches[0].payload, JsonOf(R"({"script_id": 2})"));
    EXPECT_EQ(fetches[1].payload, JsonOf(R"({"script_id": 4})"));
    EXPECT_EQ(fetches[2].payload, JsonOf(R"({"script_id": 5})"));

    LogCapture log;
    // The test answers the requests itself. The first answer has the MD5 from the table, the
    // second is an object instead of a text, and the third is a script with a different MD5.
    fetches[0].completion(true, Json::Value(scaled));
    fetches[1].completion(true, JsonOf(R"({"script": "return 2"})"));
    fetches[2].completion(true, Json::Value(scaled));
    // The log counts by slot while the requests use table ids, so script 1 is id 2 and script 4 is
    // id 5.
    EXPECT_TRUE(log.contains("script 1 changed"));
    EXPECT_TRUE(log.contains("script 4 refused"));
    EXPECT_EQ(helper->GetStorage().GetScript(1), scaled);
    EXPECT_EQ(JsonOf(scriptStore->text())["script"][1], scaled);
    // The new script takes effect at once, without another Init: 9 is now priced at 11.
    EXPECT_EQ(helper->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_HEART, 9), 11);
    for (int32_t slot : {3, 4}) {
        EXPECT_EQ(helper->GetStorage().GetScript(slot), "");
    }

    // The installed script is not fetched again.
    helper->UpdateScript(*scripts);
    fetches = network->requestsTo("getscript");
    // The list holds all requests so far, three from the first update and two new ones. The slots
    // whose answers were not accepted are asked for again.
    ASSERT_EQ(fetches.size(), 5u);
    EXPECT_EQ(fetches[3].payload, JsonOf(R"({"script_id": 4})"));
    EXPECT_EQ(fetches[4].payload, JsonOf(R"({"script_id": 5})"));
}

}  // namespace
}  // namespace testing_support
