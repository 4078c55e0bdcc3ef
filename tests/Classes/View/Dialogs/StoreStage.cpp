/*
 * Runs store dialogs against the game's real economy while the platform and network stay recorded,
 * so a test decides when a purchase or download completes. SetUp puts the parts in place, builds
 * the runtime, logs a guest in and only then runs a scene. From there a test pushes dialogs,
 * triggers purchases and finishes them with complete(). The sale and pricing helpers feed the
 * runtime's own logic, and the listener collects events as text from the moment track() is called.
 */
#include "StoreStage.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "Classes/Support/Pricing/KQScriptStorage.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Data/JsonOf.h"
#include "support/Economy/PricingScripts.h"

namespace view_testing {

// This and the following creators forward to a real KQGameRuntimeParts; whatever isn't overridden
// here stays with the recording FakeRuntimeParts.
std::shared_ptr<KQPurchaseRecord> EconomyParts::CreatePurchaseRecord() {
    return m_kGame.CreatePurchaseRecord();
}

std::shared_ptr<KQRewardLogic> EconomyParts::CreateRewardLogic() {
    return m_kGame.CreateRewardLogic();
}

std::shared_ptr<KQMerchandiseLogic> EconomyParts::CreateMerchandiseLogic(
    std::shared_ptr<KQFruitStore> fruitStore) {
    return m_kGame.CreateMerchandiseLogic(std::move(fruitStore));
}

std::shared_ptr<KQCrystalStoreLogic> EconomyParts::CreateCrystalStoreLogic() {
    return m_kGame.CreateCrystalStoreLogic();
}

std::shared_ptr<KQStarterPackLogic> EconomyParts::CreateStarterPackLogic(
    std::shared_ptr<KQStarterPackTable> table) {
    return m_kGame.CreateStarterPackLogic(std::move(table));
}

std::shared_ptr<KQWeekendSaleLogic> EconomyParts::CreateWeekendSaleLogic() {
    return m_kGame.CreateWeekendSaleLogic();
}

std::shared_ptr<KQViewManager> EconomyParts::GetViewManager() {
    return KQViewManagerImpl::GetInstance();
}

// The parts must be chosen before FlowStage::SetUp runs. A derived stage keeps its own parts if
// they inherit from EconomyParts; any others are replaced.
void StoreStage::SetUp() {
    // A stage of its own may bring parts of its own that build on these.
    if (!std::dynamic_pointer_cast<EconomyParts>(parts)) {
        parts = std::make_shared<EconomyParts>();
    }
    FlowStage::SetUp();
    m_pRuntime->InitWhenUserLogin("");
    ASSERT_TRUE(m_pRuntime->IsUserInited());
    engine::Scene* scene = engine::Scene::create();
    m_pScene = engine::Rc<StackScene>(StackScene::create());
    scene->addChild(m_pScene.get());
    run(scene);
}

// The pricing helper was given pointers to stores this fixture owns and the listeners capture
// this, so both are let go before the fixture is destroyed.
void StoreStage::TearDown() {
    KQPebbleLuaHelper::SetInstance(nullptr);
    m_kListener.ClearEventConnection();
    m_pScene.reset();
}

KQCCBDialog* StoreStage::push(const std::string& file) {
    KQCCBDialog* dialog = m_pScene->pushDialog(file);
    frames(kAppearFrames);
    return dialog;
}

std::vector<std::string> StoreStage::stack() const {
    std::vector<std::string> files;
    for (KQCCBDialog* dialog : m_pScene->getDialogStack()) {
        files.push_back(dialog->GetFileName());
    }
    return files;
}

// Drops the four characters of the prefix: an event named "buy_crystal" is listed as "crystal".
// Events with other names or with no fields are skipped.
std::vector<std::string> StoreStage::purchases() const {
    std::vector<std::string> products;
    for (const std::vector<std::string>& event : platform->namedEvents) {
        if (!event.empty() && event[0].starts_with("buy_")) {
            products.push_back(event[0].substr(4));
        }
    }
    return products;
}

// The messages are handled at once, so a test can check the result right after this returns.
void StoreStage::complete(const std::string& orderId, const std::string& productId) {
    m_pRuntime->onIAPLocalFinished(orderId, productId);
    m_pRuntime->onIAPTransactionRaiseOff();
    QorSDKUtil::getInstance()->HandleMessages();
}

// Ids not listed here leave no trace in tracked(). A common tracking event with the values 3 and 7
// under id 10055 is noted as "10055 [3,7]"; other event types give the bare id.
void StoreStage::track(std::initializer_list<int> ids) {
    for (int id : ids) {
        m_kListener.ListenOnEvent(id, [this, id](const QorEvent& event) {
            std::string seen = std::to_string(id);
            if (const auto* common = dynamic_cast<const KQCommonTrackingEvent*>(&event)) {
                seen += " [";
                for (std::size_t at = 0; at < common->GetValues().size(); ++at) {
                    seen += (at ? "," : "") + std::to_string(common->GetValues()[at]);
                }
                seen += "]";
            }
            m_vTracked.push_back(seen);
        });
    }
}

// The file name goes unchanged into the name of the copy, so pass it without a folder. A member
// that isn't found ends the helper before anything is loaded.
void StoreStage::loadWithout(const std::string& file, const std::string& member) {
    std::ifstream in(std::string(KQ_DEMO_ASSET_ROOT) + "/" + file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string quoted = "\"name\": \"" + member + "\"";
    const std::size_t at = text.find(quoted);
    ASSERT_NE(at, std::string::npos) << member << " in " << file;
    text.replace(at, quoted.size(), "\"name\": \"" + member + "_dropped\"");
    m_pScene->loadFromFile(writableSceneFile("without_" + member + "_" + file, text));
}

void StoreStage::openHolidaySale(int percentage) {
    Json::Value reply = testing_support::JsonOf(
        R"({"eventInfo": {"id": 3, "event_name": "Winter Sale", "event_type": "crystal",
            "event_start_time": "2023-12-20", "event_duration": 3600,
            "event_display_duration": "Dec 20 - Dec 27",
            "event_sprite": "https://cdn.example.com/s.png",
            "event_button": "https://cdn.example.com/b.png"}})");
    reply["eventParam"]["canStart"] = true;
    reply["eventParam"]["percentage"] = percentage;
    reply["eventParam"]["duration"] = 3600;
    reply["eventParam"]["nextTime"] = 86400;
    m_pRuntime->GetCrystalStoreLogic()->SetHolidayEventParam(reply);
    ASSERT_GE(network->downloads.size(), 2u);
    // Setting the event asks for two pictures, the sprite first and the button second. They are
    // taken from the end of the list because earlier downloads may precede them: with 5 recorded,
    // these are 3 and 4.
    const std::size_t last = network->downloads.size();
    network->downloads[last - 2].completion(true, "/w/sprite", "");
    network->downloads[last - 1].completion(true, "/w/button", "");
    ASSERT_TRUE(m_pRuntime->GetCrystalStoreLogic()->IsInHolidayEvent());
}

// Each slot gets the same recording script, so pricingFed can be asked about any of them. The new
// store is kept in a member because the helper receives only a raw pointer to it.
void StoreStage::recordPricing() {
    std::map<int32_t, std::string> scripts;
    for (int32_t slot = 0; slot < KQScriptStorage::kSlotCount; ++slot) {
        scripts[slot] = testing_support::PricingScript("record_inputs.lua");
    }
    m_pScriptStore =
        std::make_unique<testing_support::MemoryStore>(testing_support::PricingRecord(scripts));
    const std::shared_ptr<KQPebbleLuaHelper> helper = KQPebbleLuaHelper::Create();
    helper->Init(m_pScriptStore.get(), &m_kOldScriptStore);
    KQPebbleLuaHelper::SetInstance(helper);
}

// Needs recordPricing first, since it reads through the helper installed there. The text stays
// empty if the load doesn't fill it.
std::string StoreStage::pricingFed(int32_t slot) const {
    std::string text;
    KQPebbleLuaHelper::GetInstance()->GetStorage().LuaLocalLoad(slot, text);
    return text;
}

}  // namespace view_testing
