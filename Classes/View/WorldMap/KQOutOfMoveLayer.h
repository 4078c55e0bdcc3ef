#pragma once
// The offer when a level runs out of moves or seconds before its goals are met
// ("OutOfMoveLayer.ccbi"): how far each goal is from done (on a boss level the boss's life
// left), the crystal price of playing on, play on ("onPlayOnWithMoney") and end game
// ("onEndGame"); close ("onClose") ends the game too. A player short of crystals is sent to
// the crystal store or offered the starter pack, and the offer stays. The buttons act only
// while the dialog is the scene's top dialog; the back key does nothing. A missing member is
// fatal with its own text ("Target sprite must be valid!", ...). A closed offer leaves the
// scene's cache. Render thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
namespace engine {
class ProgressNode;
class Sprite;
}  // namespace engine

class KQOutOfMoveLayer : public KQCCBDialog {
public:
    static constexpr int kTargetSlots = 4;
    static constexpr int kPlayOnTracking = 10012;
    static constexpr int kEndTracking = 10011;
    static constexpr const char* kFinishedFont = "ui/number/greencount.fnt";
    static constexpr const char* kUnfinishedFont = "ui/number/redcount.fnt";

    static KQOutOfMoveLayer* create();
    std::string className() const override { return "KQOutOfMoveLayer"; }

    // Whether a goal shows what is left to collect (one number) or "collected/total".
    virtual bool IsUseSingleTargetNum() const;
    // In the two-number form: whether the goal's label shows.
    virtual bool IsLabelVisibleWhenUsingMultipleTargetNum(bool finished) const;
    void UpdateTargetLabels(const std::vector<COLLECT_TARGET_INFO>& targets);

    void onPlayOnWithMoney(engine::Node* sender);
    void onEndGame(engine::Node* sender);
    void onClose(engine::Node* sender);
    // Ends the level as lost; endGame tells the pricing scripts nothing was bought.
    void closeImplementation(bool endGame);
    // Plays on when the automated player asks for it, else ends the game.
    void AutoTest() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    // The engine's default: the back key does not close the offer.
    void onBackKey() override {}

    int32_t GetPrice() const { return m_iPrice; }
    KQLabel* GetCrystalLabel() const { return m_pCrystalLabel; }
    KQLabel* GetPercentageLabel() const { return m_pPercentageLabel; }
    KQLabel* GetTargetLabel(int index) const { return m_aTargetLabels.at(index); }
    engine::Sprite* GetArchiveStatus(int index) const { return m_aArchiveStatusSprites.at(index); }
    engine::Sprite* GetUnArchiveStatus(int index) const {
        return m_aUnArchiveStatusSprites.at(index);
    }
    engine::ProgressNode* GetBossLife() const { return m_pBossLife; }
    // A member by its scene-file name, null for one not bound.
    engine::Node* GetNamedNode(const std::string& name) const;

protected:
    KQOutOfMoveLayer();

private:
    void replaceBossLife();
    void showBoss();
    void showTargets(const std::vector<COLLECT_TARGET_INFO>& targets);
    void showButtons();

    std::array<KQLabel*, kTargetSlots> m_aTargetLabels{};
    std::array<engine::Sprite*, kTargetSlots> m_aTargetSprites{};
    std::array<engine::Sprite*, kTargetSlots> m_aArchiveStatusSprites{};
    std::array<engine::Sprite*, kTargetSlots> m_aUnArchiveStatusSprites{};
    std::array<engine::Node*, kTargetSlots> m_aTargetNodes{};
    engine::Sprite* m_pBossLifeSprite = nullptr;
    engine::ProgressNode* m_pBossLife = nullptr;
    KQLabel* m_pPercentageLabel = nullptr;
    KQLabel* m_pCrystalLabel = nullptr;
    KQLabel* m_pTimesLabel = nullptr;
    // The plain nodes by name: titles, icons, panels, markers and button sets.
    std::vector<std::pair<std::string, engine::Node*>> m_vecNodes;
    int32_t m_iGameMode = 0;
    int32_t m_iGameType = 0;
    int32_t m_iPrice = 0;
};

KQ_DECLARE_NODE_LOADER(KQOutOfMoveLayer, engine::LayerKindLoader)
