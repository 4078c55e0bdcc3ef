#pragma once
// The choice of one of the player's social groups for a prepared post: the groups, 105 apart
// on a vertical scroll view, the last group of the network's list on top, each row
// ("ccbanim/BandListItem.ccbi") with photo, name and the tick of the chosen one; the top row
// is chosen when the list arrives. OK ("onOK") closes and posts the title, message and third
// text to the chosen group under the transaction overlay; close, cancel and the back key
// close. No scene-file loader is registered for it: the game has no network that lists
// groups. Render thread only.
//
// Required member ("Miss control!"): m_pScroll.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQWeakRef.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQScrollView;
class KQSocialBand;

class KQBandListShareLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "BandListShare.ccbi";
    static constexpr const char* kRowFile = "ccbanim/BandListItem.ccbi";
    static constexpr float kRowPitch = 105;
    static constexpr int kRowTouchPriority = 100;

    static KQBandListShareLayer* create() { return initialised(new KQBandListShareLayer); }
    std::string className() const override { return "KQBandListShareLayer"; }

    // The texts of the post, set before the dialog loads.
    void setShareTitleMessage(const std::string& title, const std::string& message,
                              const std::string& third);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;

    void onClose(engine::Node* sender);
    void onOK(engine::Node* sender);
    void onSelectItem(engine::Node* sender);

    // The groups' ids in row order, and the chosen row (-1 for none).
    const std::vector<std::string>& GetRowIds() const { return m_aIds; }
    const std::vector<KQCCBAnimNode*>& GetRows() const { return m_aRows; }
    int32_t GetSelected() const { return m_iSelected; }
    const KQLifeline& GetLifeline() const { return m_kLifeline; }

protected:
    KQBandListShareLayer();

private:
    void UpdateUI();
    void OnBands(const std::vector<std::shared_ptr<KQSocialBand>>& bands);
    void SelectItem(int32_t index);

    engine::Node* m_pScroll = nullptr;
    KQScrollView* m_pScrollView = nullptr;
    std::vector<KQCCBAnimNode*> m_aRows;
    std::vector<std::string> m_aIds;
    int32_t m_iSelected = -1;
    std::string m_strTitle;
    std::string m_strMessage;
    std::string m_strThird;
    KQLifeline m_kLifeline;
};

KQ_DECLARE_NODE_LOADER(KQBandListShareLayer, engine::LayerKindLoader)
