/*
 * Shows the player beside the first of the friends just beaten in a level, and offers to tell
 * those friends. Show loads the dialog, Init fills both sides and posts a story, and only then is
 * the dialog pushed. OK asks for confirmation, and a yes pops the dialog and sends the level and
 * score to the beaten friends. The list of friend ids ties these steps together: its first entry
 * is shown, its size is worded in the texts, and the whole list is messaged.
 */
#include "KQBeatFriendLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Null when there is no game runtime as well as when it has no level, so callers need a single
// test.
std::shared_ptr<KQLevelRuntime> CurrentLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetCurrentLevel() : nullptr;
}

}  // namespace

KQBeatFriendLayer::KQBeatFriendLayer() {
    SetControlSelector("onOK", &KQBeatFriendLayer::onOK);
    SetMenuSelector("onClose", &KQBeatFriendLayer::onClose);
}

// The order matters: Init writes to members that bindMember sets, so the load comes first, and the
// push comes last so that the dialog goes up already filled.
KQBeatFriendLayer* KQBeatFriendLayer::Show(const std::vector<std::string>& friendIds, int32_t rank,
                                           int32_t score, int32_t friendScore,
                                           engine::Node* parent) {
    GameBaseScene* scene = CurrentScene();
    QOR_REQUIRE(scene != nullptr, "Load layer error");
    auto* dialog = dynamic_cast<KQBeatFriendLayer*>(scene->loadFromFile(kFileName, parent));
    QOR_REQUIRE(dialog != nullptr, "Load layer error");
    dialog->Init(friendIds, rank, score, friendScore);
    scene->pushDialog(dialog);
    return dialog;
}

bool KQBeatFriendLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // The pair is offered the member first; what it does not take is compared with this dialog's
    // own label.
    if (m_kPair.Bind(this, name, node)) {
        return true;
    }
    if (name == "m_pDescLabel") {
        m_pDescLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    return false;
}

void KQBeatFriendLayer::AfterCreate() {
    m_kPair.RequireMembers();
    QOR_REQUIRE(m_pDescLabel, "Miss control!");
    setKeypadEnabled(true);
}

void KQBeatFriendLayer::Init(const std::vector<std::string>& friendIds, int32_t rank, int32_t score,
                             int32_t friendScore) {
    // The first id is read below, so an empty list has to stop here.
    QOR_REQUIRE(!friendIds.empty(), "No friend!");
    m_vFriendIds = friendIds;
    m_iRank = rank;
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> player = social ? social->GetCurrentUser() : nullptr;
    QOR_REQUIRE(player != nullptr, "User is null");
    // Just the first friend is looked up; the others count by number alone, so their order decides
    // who is pictured.
    const std::shared_ptr<KQSocialUser> beaten = social->FindFriendById(friendIds.front());
    QOR_REQUIRE(beaten != nullptr, "Friend is null");

    m_kPair.ShowSide(0, player->GetUserName(), rank, score);
    engine::Sprite* photo1 = m_kPair.GetPhoto(0);
    QOR_REQUIRE(photo1 != nullptr, "Photo1 is null");
    SetUserPhoto(player, photo1);
    TrySetMyAvatarFrame(m_kPair.GetAvatar(0));

    // The friend is shown one place behind the player: a player at rank 3 puts the friend at rank
    // 4, whatever the friend's position in another list.
    m_kPair.ShowSide(1, beaten->GetUserName(), rank + 1, friendScore);
    engine::Sprite* photo2 = m_kPair.GetPhoto(1);
    QOR_REQUIRE(photo2 != nullptr, "Photo2 is null");
    SetUserPhoto(beaten, photo2);
    TrySetFriendFrame(beaten->GetUserID(), m_kPair.GetAvatar(1));

    const std::string name = beaten->GetUserName();
    // The named friend is taken off the count: four ids read as the first name "and 3 more
    // friends". A single id uses the shorter text.
    m_pDescLabel->setString(
        friendIds.size() > 1
            ? FillPlaceholders(STR("You beat\n%s\nand %d more friends"),
                               {name, ConvertToStr(static_cast<int>(friendIds.size()) - 1)})
            : FillPlaceholders(STR("You beat %s"), {name}));
    // Posted as part of filling the dialog, so it does not wait for OK and is not undone by
    // closing.
    PostStory();
}

void KQBeatFriendLayer::PostStory() const {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQLevelRuntime> level = CurrentLevel();
    // The story is an extra: without a level or the social manager it is left out quietly, while
    // Init treats a missing user as an error.
    if (!social || !level) {
        return;
    }
    const std::string title = level->GetLevelShowIDStr();
    // Here the number covers all the beaten friends, so four ids give 4, not the 3 of the dialog's
    // own text. No value is supplied for "!NAME" at this point.
    const char* key = m_vFriendIds.size() > 1 ? "!NAME just beat %d friends on %s!"
                                              : "!NAME just beat %d friend on %s!";
    const LEVEL_TABLE_ENTRY* entry = level->GetLevelEntry();
    // The setting is joined without a separator, so it must bring its own. Show id 12 ends in
    // "level_12.jpg", and a level without an entry in "level_0.jpg".
    const std::string picture = KQRuntimeConfigText("LEVEL_ICON_URL") + "level_" +
                                ConvertToStr(entry ? entry->m_iShowId : 0) + ".jpg";
    social->AutoPostMessage(
        "beat", "friend", title,
        FillPlaceholders(STR(key), {ConvertToStr(static_cast<int>(m_vFriendIds.size())), title}),
        picture, [](bool) {});
}

void KQBeatFriendLayer::TellBeatenFriends() {
    // Popping may release the last other reference to the dialog, and the friend ids are still
    // read afterwards; this reference keeps them alive until the end.
    const engine::Rc<KQBeatFriendLayer> keep(this);
    // When the dialog cannot be popped nothing is sent, so a second confirmation does not message
    // the friends again.
    if (!KQPopTopDialog(*this)) {
        return;
    }
    const std::shared_ptr<KQLevelRuntime> level = CurrentLevel();
    QOR_REQUIRE(level != nullptr, "current level is null");
    if (const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager()) {
        social->BeatFriend(level->GetLevelShowIDStr(), level->GetLevelResult().iScore,
                           m_vFriendIds);
    }
}

void KQBeatFriendLayer::onOK(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // The dialog stays up while the question is open, and a no leaves it there for another try or
    // a close.
    KQViewManagerImpl::GetInstance()->ConfirmSendMessage("ConfirmBeatFriend", m_vFriendIds, true,
                                                         [this](bool yes) {
                                                             if (yes) {
                                                                 TellBeatenFriends();
                                                             }
                                                         });
    // Tracked with the press itself, whether the player then confirms or not.
    KQTrack(kTrackOk);
}

void KQBeatFriendLayer::onClose(engine::Node* sender) {
    // Tracked just when the dialog really closed, so a refused press is not counted.
    if (KQCloseTopDialog(*this, sender)) {
        KQTrack(kTrackClose);
    }
}

void KQBeatFriendLayer::onBackKey() {
    onClose(nullptr);
}
