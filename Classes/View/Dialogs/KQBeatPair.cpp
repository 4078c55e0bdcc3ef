/*
 * Sorts the nodes a dialog's file hands over into the slots of two sides, checks that all of them
 * arrived, and later writes the labels. Binding and checking build the member names with the same
 * helper, so they agree on the spelling. The slots start null and are used unchecked when a side
 * is shown or its photo fetched, so a dialog must bind first, then call RequireMembers, and only
 * then fill a side.
 */
#include "Classes/View/Dialogs/KQBeatPair.h"

#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQLabel.h"
#include "engine/nodes/Sprite.h"

namespace {

// Names count the sides from 1, the arrays from 0: kind "Score", side 1 and suffix "Label" give
// "m_pScore2Label".
std::string Member(const char* kind, int side, const char* suffix = "") {
    return std::string("m_p") + kind + ConvertToStr(side + 1) + suffix;
}

}  // namespace

bool KQBeatPair::Bind(engine::Node* owner, const std::string& name, engine::Node* node) {
    for (int side = 0; side < kSides; ++side) {
        if (name == Member("Avatar", side)) {
            // A node of another type leaves the slot null but still counts as taken;
            // RequireMembers then reports it.
            m_aAvatars[side] = dynamic_cast<KQCCBAnimNode*>(node);
            return true;
        }
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"Name", m_aNames}, {"Rank", m_aRanks}, {"Score", m_aScores}};
    for (const auto& [kind, slots] : labels) {
        for (int side = 0; side < kSides; ++side) {
            if (name == Member(kind, side, "Label")) {
                slots[side] = KQLabel::CreateMember(owner, node, name);
                return true;
            }
        }
    }
    return false;
}

void KQBeatPair::RequireMembers() const {
    for (int side = 0; side < kSides; ++side) {
        KQRequireMember(m_aAvatars[side], Member("Avatar", side));
    }
    const std::pair<const char*, KQLabel* const*> labels[] = {
        {"Name", m_aNames}, {"Rank", m_aRanks}, {"Score", m_aScores}};
    for (const auto& [kind, slots] : labels) {
        for (int side = 0; side < kSides; ++side) {
            KQRequireMember(slots[side], Member(kind, side, "Label"));
        }
    }
}

void KQBeatPair::ShowSide(int side, const std::string& name, int32_t rank, int32_t score) const {
    m_aNames[side]->setString(name);
    m_aRanks[side]->setString(ConvertToStr(rank));
    m_aScores[side]->setString(NumberWithThousandSep(score));
}

engine::Sprite* KQBeatPair::GetPhoto(int side) const {
    // The cast also gives null for a "Photo" that is not a sprite, so callers need to check the
    // result.
    return dynamic_cast<engine::Sprite*>(m_aAvatars[side]->GetNodeHelper().TryGetVar("Photo"));
}
