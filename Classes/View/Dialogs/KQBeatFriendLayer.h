#pragma once
// The friends just overtaken after a won level ("BeatFriend.ccbi"): the player on the left and
// the first beaten friend on the right, each with picture, frame, name, rank and score, and a
// description naming the friend (and how many more). Opening it posts the automatic "beat"
// story; OK ("onOK") closes it and tells the beaten friends; close ("onClose") and the back
// key close it. Every member is required ("Miss control!"). Render thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQBeatPair.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQBeatFriendLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "BeatFriend.ccbi";
    static constexpr int kTrackOk = 10033;
    static constexpr int kTrackClose = 10034;

    static KQBeatFriendLayer* create() { return initialised(new KQBeatFriendLayer); }
    std::string className() const override { return "KQBeatFriendLayer"; }

    // Loads the dialog under the parent, fills it and pushes it. Fatal: a file that yields no
    // dialog, no friend, no current user, a first friend the network does not know.
    static KQBeatFriendLayer* Show(const std::vector<std::string>& friendIds, int32_t rank,
                                   int32_t score, int32_t friendScore, engine::Node* parent);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void onBackKey() override;

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);

    const std::vector<std::string>& GetFriendIds() const { return m_vFriendIds; }

protected:
    KQBeatFriendLayer();

private:
    void Init(const std::vector<std::string>& friendIds, int32_t rank, int32_t score,
              int32_t friendScore);
    void PostStory() const;
    void TellBeatenFriends();

    KQBeatPair m_kPair;
    KQLabel* m_pDescLabel = nullptr;
    std::vector<std::string> m_vFriendIds;
    int32_t m_iRank = 0;
};

KQ_DECLARE_NODE_LOADER(KQBeatFriendLayer, engine::LayerKindLoader)
