#pragma once
// The two sides of the dialogs that tell of a player overtaken: the player (side 0) beside the
// one overtaken (side 1), each an avatar ("m_pAvatar1", "m_pAvatar2", its picture the part
// "Photo") with name, rank and score labels ("m_pName1Label", "m_pRank1Label",
// "m_pScore1Label"; "...2Label" on side 1). Bound by name from the dialog's file; every member
// is required. Render thread only.
//
//   if (m_kPair.Bind(this, name, node)) return true;   // in bindMember
//   m_kPair.RequireMembers();                           // in AfterCreate
//   m_kPair.ShowSide(0, name, rank, score);

#include <cstdint>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class KQCCBAnimNode;
class KQLabel;

class KQBeatPair {
public:
    static constexpr int kSides = 2;

    // Takes the member when it is one of the pair's; false otherwise.
    bool Bind(engine::Node* owner, const std::string& name, engine::Node* node);
    // Fatal "Miss control!" (the member named) when one of the pair's members is missing.
    void RequireMembers() const;

    // The side's name, its rank as a number and its score with thousands separators.
    void ShowSide(int side, const std::string& name, int32_t rank, int32_t score) const;

    KQCCBAnimNode* GetAvatar(int side) const { return m_aAvatars[side]; }
    // The side's "Photo"; null when the avatar has none.
    engine::Sprite* GetPhoto(int side) const;
    KQLabel* GetNameLabel(int side) const { return m_aNames[side]; }

private:
    KQCCBAnimNode* m_aAvatars[kSides] = {};
    KQLabel* m_aNames[kSides] = {};
    KQLabel* m_aRanks[kSides] = {};
    KQLabel* m_aScores[kSides] = {};
};
