#pragma once
// The start of a boss level ("BossStartLayer.ccbi"), opened by the pre-level dialog's play: a
// free start or a boss weakened for fruit. "onPlay" takes the fight level from the pressed
// button's tag (0 free, 1 and 2 paid: fight level x the row's fruit cost) and starts the level
// when the player can pay, else opens the fruit store; "onClose" and the back key return to the
// map. "m_pPrice1" and "m_pPrice2" show the two prices, "m_pFree" marks the free start. The
// buttons act only once the opening timeline has ended. The dialog leaves the scene's cache
// when it closes. A level row that is no boss level is fatal. Render thread only.
//
//   if (boss->InitByLevel(levelId)) scene->pushDialog(boss);

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

struct LEVEL_TABLE_ENTRY;

class KQBossStartLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "BossStartLayer.ccbi";
    static constexpr const char* kFruitStoreFile = "FruitStoreLayer.ccbi";

    static KQBossStartLayer* create() { return initialised(new KQBossStartLayer()); }
    std::string className() const override { return "KQBossStartLayer"; }

    // False (logged "Can not get level entry by id: %d") for an id without a row.
    bool InitByLevel(int32_t levelId);
    int32_t GetLevelId() const { return m_iLevelId; }

    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;
    // The free start.
    void AutoTest() override;

    void onPlay(engine::Node* sender);
    void onClose(engine::Node* sender);

private:
    KQBossStartLayer();

    int32_t m_iLevelId = 0;
    const LEVEL_TABLE_ENTRY* m_pLevelEntry = nullptr;
};
KQ_DECLARE_NODE_LOADER(KQBossStartLayer, engine::LayerKindLoader)
