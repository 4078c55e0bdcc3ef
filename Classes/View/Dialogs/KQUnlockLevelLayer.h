#pragma once
// The opened roadblock ("UnlockLevel.ccbi"), in the variant of its unlock method: 0, paid with
// crystals ("m_pBuyingCrystalsPanel"), or 1, opened by the three friends who helped
// ("m_pAskingHelpersPanel" with their pictures "m_pPhoto1" to "m_pPhoto3"). Each load asks
// the social network to post the "unlock" story. OK ("onOk"), close ("onClose", also the back
// key and automatic play) and share ("onShare", which posts under the waiting layer) close
// it; for method 1 each then opens the roadblock in the player data and re-enters the map at
// it as won. "m_pOk" or "m_pShare" shows as the player's platform wants. The dialog leaves the
// scene's cache when it closes, so a later opening starts from method 0 again. Render thread
// only.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class Sprite;
}

class KQUnlockLevelLayer : public KQCCBDialog {
public:
    enum UNLOCK_METHOD : int32_t { kByCrystals = 0, kByHelpers = 1 };
    static constexpr const char* kFileName = "UnlockLevel.ccbi";
    static constexpr int kHelperCount = 3;
    static constexpr int kTrackShare = 10035;
    static constexpr int kTrackClose = 10036;

    static KQUnlockLevelLayer* create() { return initialised(new KQUnlockLevelLayer); }
    std::string className() const override { return "KQUnlockLevelLayer"; }

    // Stores the method and shows its panel; a method other than 0 and 1 is fatal, and so is
    // method 1 without exactly three helpers.
    virtual void setUnlockMethod(int32_t method);
    virtual void setLevelId(int32_t levelId) { m_iLevelId = levelId; }
    int32_t GetUnlockMethod() const { return m_iUnlockMethod; }
    int32_t GetLevelId() const { return m_iLevelId; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;
    void AutoTest() override;

    void onOk(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onShare(engine::Node* sender);

protected:
    KQUnlockLevelLayer();

private:
    void showUnlockMethodPanel();
    void showUnlockHelperPhotos();
    void unlockObstacleLevelIfAskingHelperMethod();

    engine::Node* m_pAskingHelpersPanel = nullptr;
    engine::Node* m_pBuyingCrystalsPanel = nullptr;
    engine::Sprite* m_apPhotos[kHelperCount] = {};
    engine::Node* m_pOk = nullptr;
    engine::Node* m_pShare = nullptr;
    int32_t m_iUnlockMethod = kByCrystals;
    int32_t m_iLevelId = 0;
};

KQ_DECLARE_NODE_LOADER(KQUnlockLevelLayer, engine::LayerKindLoader)
