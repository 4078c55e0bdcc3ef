#pragma once
// The reward or achievement of a live event to share ("EventShare.ccbi"), by its share type:
// 0 the balloon event's rank reward, 1 every tournament level cleared, 2 the tournament's rank
// reward. Only the title node of the type shows, and the type's labels take the text. Share
// ("onShare") posts the text under the waiting layer and closes when the post completes; OK
// ("onOk") closes; close ("onClose") and the back key close and track 10041. Each title node
// and label is required, its absence fatal by its name. Render thread only.
//
//   scene->pushDialog(KQCongratulationLayer::Create(2, text, postText));

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQCongratulationLayer : public KQCCBDialog {
public:
    enum REWARD_SHARE_TYPE : int32_t { kBalloonRank = 0, kWeekEventClear = 1, kWeekEventRank = 2 };
    static constexpr const char* kFileName = "EventShare.ccbi";
    static constexpr int kTrackClose = 10041;
    static constexpr int kTrackShare = 10042;

    static KQCongratulationLayer* create() { return initialised(new KQCongratulationLayer); }
    std::string className() const override { return "KQCongratulationLayer"; }

    // Loaded into the current scene and filled, not pushed; a file that cannot be loaded is
    // fatal, and so is no scene.
    static KQCongratulationLayer* Create(int32_t shareType, const std::string& text,
                                         const std::string& postText);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;

    void onShare(engine::Node* sender);
    void onOk(engine::Node* sender);
    void onClose(engine::Node* sender);

    int32_t GetShareType() const { return m_iShareType; }

protected:
    KQCongratulationLayer();

private:
    void Fill(int32_t shareType, const std::string& text, const std::string& postText);
    // "Disappear" and out of the stack: popped on top, else taken out from under its cover.
    void Close();

    engine::Node* m_pBalloonEventRank = nullptr;
    engine::Node* m_pWeekEventClear = nullptr;
    engine::Node* m_pWeekEventRank = nullptr;
    KQLabel* m_pBalloonRewardLabel = nullptr;
    KQLabel* m_pWeekEventClearLabel = nullptr;
    KQLabel* m_pWeekEventRankLabel = nullptr;
    engine::Node* m_pOk = nullptr;
    engine::Node* m_pShare = nullptr;
    int32_t m_iShareType = kBalloonRank;
    std::string m_strPostText;
};

KQ_DECLARE_NODE_LOADER(KQCongratulationLayer, engine::LayerKindLoader)
