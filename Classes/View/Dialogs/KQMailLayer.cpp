/*
 * Builds a list of mail rows and hands the ticked mails to the mail manager. UpdateUI reads the
 * manager's items and refills three parallel vectors of rows, mails and ticks; one index means the
 * same row in each and is also the tag of that row's buttons. A press on a row comes back through
 * the tag to onCheckItem, while onAccept collects the ticked mails, has them consumed and saved,
 * and rebuilds the list. AfterCreate has to run before UpdateUI, which uses the scroll view made
 * there.
 */
#include "KQMailLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailItem.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// UpdateUI hides these on each row before Fill runs, so that a row starts with none of them
// showing and Fill only has to bring out what the mail's kind needs.
constexpr const char* kHiddenParts[] = {"Heart",   "Fruit",     "HeartSend",  "Crystal",
                                        "Key",     "Item",      "MedalImage", "ItemImage",
                                        "RankNum", "Moongrass", "Life"};
// Type 1's ordinal of the heart sent today, by tag; any other tag gives the empty word.
constexpr const char* kOrdinals[] = {"", "first ", "second ", "third "};
constexpr const char* kCups[] = {"ui/Weekend/cup1.png", "ui/Weekend/cup2.png",
                                 "ui/Weekend/cup3.png"};
// The index into BOOST_ITEM_IMAGES of the picture shown for received extra moves.
constexpr int kLastBoosterType = 4;

// Null when there is no runtime. UpdateUI then shows the inbox as empty, and onAccept consumes
// nothing.
std::shared_ptr<KQMailManager> Mails() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetMailManager() : nullptr;
}

// Parts such as "Life" and "Moongrass" are not among the names UpdateUI requires of a row, hence
// the TryGetVar here and the TrySetLabelText for their numbers.
void Show(KQCCBAnimNode& row, const char* part, bool visible = true) {
    KQSetVisible(row.GetNodeHelper().TryGetVar(part), visible);
}

std::string Word(const std::string& key) {
    return STR(key.c_str());
}

// A localized text with its placeholders filled; the translation is never a format.
std::string Filled(const char* key, const std::vector<std::string>& values) {
    return FillPlaceholders(STR(key), values);
}

void SetPicture(KQCCBAnimNode& row, const char* part, engine::Texture* texture) {
    SetSpriteTexture(dynamic_cast<engine::Sprite*>(row.GetNodeHelper().GetVar(part)), texture);
}

engine::Texture* Picture(const std::string& file) {
    return engine::TextureCache::shared().load(file);
}

// The text and the parts of the mail's kind.
void Fill(KQCCBAnimNode& row, const KQMailItem& mail, const std::string& name,
          int32_t heartSentCount, int32_t inviteCount) {
    // Relies on the caller having hidden the parts already. The tags change their meaning with the
    // kind: m_iTag is an amount for fruit, a level for an overtaking and an item for item mails,
    // where m_iTag2 holds the count.
    std::string text;
    switch (mail.m_eType) {
        case KQMAIL_HEART_RECEIVED:
            text = Filled("%s\ngave you one heart!", {name});
            Show(row, "Heart");
            break;
        case KQMAIL_HEART_SENT: {
            // The ordinals bring their own trailing space because the format joins the placeholder
            // straight to "heart": untranslated, tag 2 reads "You sent second heart", and tag 0
            // reads "You sent heart".
            const bool known =
                mail.m_iTag >= 0 && mail.m_iTag < static_cast<int32_t>(std::size(kOrdinals));
            text = Filled("You sent %sheart\nto %s!",
                          {Word(known ? kOrdinals[mail.m_iTag] : ""), name});
            Show(row, "Fruit");
            // This count comes from the reward entry the caller looked up, not from the mail; the
            // crystals of an accepted invitation work the same way.
            row.SetLabelText("FruitNum", ConvertToStr(heartSentCount));
            break;
        }
        case KQMAIL_HEART_REQUEST:
            text = Filled("%s\nasked you for one\nheart!", {name});
            Show(row, "HeartSend");
            break;
        case KQMAIL_UNLOCK_REQUEST:
            text = Filled("%s\nasked you for \nunlocking level!", {name});
            Show(row, "Key");
            break;
        case KQMAIL_INVITE_ACCEPTED:
            text = Filled("%s\njoined us after your\ninvitation!", {name});
            Show(row, "Crystal");
            row.SetLabelText("CrystalNum", ConvertToStr(inviteCount));
            break;
        case KQMAIL_LIVES:
            text = Word(mail.m_strMessage);
            Show(row, "Life");
            row.TrySetLabelText("LifeNum", ConvertToStr(mail.m_iTag));
            break;
        case KQMAIL_ITEMS:
        case KQMAIL_SERVER_ITEMS: {
            text = Word(mail.m_strMessage);
            Show(row, "ItemImage");
            row.SetLabelText("ItemNum", ConvertToStr(mail.m_iTag2));
            // Without a picture "Item" stays hidden, while the text and the count are set all the
            // same.
            engine::Texture* image = GetItemImage(mail.m_iTag);
            Show(row, "Item", image != nullptr);
            if (image) {
                SetPicture(row, "ItemImage", image);
            }
            break;
        }
        case KQMAIL_MOONGRASS:
            text = Word(mail.m_strMessage);
            row.TrySetLabelText("MoongrassNum", NumberWithThousandSep(mail.m_iTag));
            Show(row, "Moongrass");
            break;
        case KQMAIL_FRUIT:
        case KQMAIL_SERVER_FRUIT:
            text = Word(mail.m_strMessage);
            Show(row, "Fruit");
            row.SetLabelText("FruitNum", NumberWithThousandSep(mail.m_iTag));
            break;
        case KQMAIL_OVERTAKEN:
            // A kind of text only, with no part shown. The level is turned into a string even for
            // %d, because Filled takes all its values as strings.
            text = Filled("%s:\nCatch up, I just overtook\nyou on level %d!",
                          {name, ConvertToStr(mail.m_iTag)});
            break;
        case KQMAIL_MEDALS: {
            text = Word(mail.m_strMessage);
            row.SetLabelText("RankNum", NumberToRank(mail.m_iTag2));
            Show(row, "MedalImage");
            Show(row, "Moongrass", false);
            // m_iTag is the index of the cup, so 0 to 2 load a picture. With 3 or a negative tag
            // "Item" is hidden and kCups is not read.
            const bool cup =
                mail.m_iTag >= 0 && mail.m_iTag < static_cast<int32_t>(std::size(kCups));
            Show(row, "Item", cup);
            if (cup) {
                SetPicture(row, "MedalImage", Picture(kCups[mail.m_iTag]));
            }
            break;
        }
        case KQMAIL_SERVER_MOONGRASS:
            // The sentence is built from the rank in m_iTag2 and does not use the mail's own
            // message; m_iTag is the amount.
            text = Filled("Event Rank Rewards of %s!", {NumberToRank(mail.m_iTag2)});
            row.TrySetLabelText("MoongrassNum", NumberWithThousandSep(mail.m_iTag));
            Show(row, "Moongrass");
            break;
        case KQMAIL_HELP_REQUEST:
            text = Word(mail.m_strMessage);
            break;
        case KQMAIL_EXTRA_MOVES_RECEIVED:
            text = Filled("%s\ngave you extra moves!", {name});
            row.SetLabelText("ItemNum", "1");
            SetPicture(row, "ItemImage", Picture(BOOST_ITEM_IMAGES[kLastBoosterType]));
            Show(row, "ItemImage");
            Show(row, "Item");
            break;
        case KQMAIL_CRYSTALS:
        case KQMAIL_SERVER_CRYSTALS:
        // A kind without a case of its own is shown as crystals, with its message as the text and
        // m_iTag as the amount. Types from KQMAIL_TYPE_COUNT upwards do not get this far, since
        // UpdateUI skips them.
        default:
            text = Word(mail.m_strMessage);
            Show(row, "Crystal");
            row.SetLabelText("CrystalNum", NumberWithThousandSep(mail.m_iTag));
            break;
    }
    row.SetLabelText("Text", text);
}

}  // namespace

KQMailLayer::KQMailLayer() {
    m_bRemoveOnDisappear = true;
    SetControlSelector("onAccept", &KQMailLayer::onAccept);
    SetControlSelector("onCheckAll", &KQMailLayer::onCheckAll);
    SetMenuSelector("onClose", &KQMailLayer::onClose);
}

bool KQMailLayer::bindMember(engine::Object* target, const std::string& name, engine::Node* node) {
    // The base class is offered the node first, whatever the target; only nodes meant for this
    // dialog go on to its own slots.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    return KQBindNodeSlot(name, node,
                          {
                              {"m_pMailScroll", &m_pMailScroll},
                              {"m_pAllTick", &m_pAllTick},
                              {"m_pEmptyNode", &m_pEmptyNode},
                          });
}

void KQMailLayer::AfterCreate() {
    QOR_REQUIRE(m_pMailScroll != nullptr, "Miss control!");
    // The bound node stays in use after this as the content that holds the rows, while
    // m_pScrollView gives the visible size and moves the content.
    m_pScrollView = KQReplaceWithScrollView(m_pMailScroll);
    setKeypadEnabled(true);
}

void KQMailLayer::OnLoad() {
    UpdateUI();
}

void KQMailLayer::UpdateUI() {
    // m_vRows holds plain pointers to the children removed here, so the vectors are emptied along
    // with them. Leaving one filled would also break the shared index.
    m_pMailScroll->removeAllChildren();
    m_vRows.clear();
    m_vMails.clear();
    m_vTicks.clear();
    const std::shared_ptr<KQMailManager> manager = Mails();
    const std::vector<std::shared_ptr<KQMailItem>> mails =
        manager ? manager->GetItems() : std::vector<std::shared_ptr<KQMailItem>>();
    const float count = static_cast<float>(mails.size());
    KQSetVisible(m_pEmptyNode, mails.empty());
    const engine::Size view = m_pScrollView->getViewSize();
    // The content is at least as high as the view: in a view 600 high, 3 mails need 360 and get
    // 600, while 10 mails get 1200.
    const float height = std::max(view.height, count * kRowPitch);
    m_pMailScroll->setContentSize({view.width, height});
    // Lines up the top of the content with the top of the view. A height of 1200 in a view of 600
    // gives the offset -600, and content that just fills the view gives 0.
    m_pScrollView->setContentOffset({0, view.height - height}, false);

    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQRewardLogic> rewards = runtime ? runtime->GetRewardLogic() : nullptr;
    const std::shared_ptr<KQRewardTable> table = rewards ? rewards->GetTable() : nullptr;
    const REWARD_TABLE_ENTRY* invite = table ? table->GetRewardById(kInviteRewardId) : nullptr;
    const REWARD_TABLE_ENTRY* heartSent =
        table ? table->GetRewardById(kHeartSentRewardId) : nullptr;
    // Both entries are dereferenced for every row below, so if either is missing no row is made
    // and the list stays cleared.
    if (!invite || !heartSent) {
        QorLog(2, "%s:%d, %s", "UpdateUI", 197,
               "invite one entity & fruit reward entity must be valid!");
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // The empty manager has no friends to ask for; only a logged-in one does.
    const bool loggedIn = social && social->GetLoginState() == KQSocialManager::kLoginStateLoggedIn;
    KQPendingFrames strangers;
    // The centre of the first row, half a pitch below the top: a height of 1200 puts it at 1140
    // and the next row at 1020.
    float y = height - kRowPitch / 2;
    // Walks from the back, so the last item of the manager's list becomes row 0 at the top.
    for (auto mail = mails.rbegin(); mail != mails.rend(); ++mail) {
        // The index and y move on only at the end of the loop body, so a skipped mail leaves no
        // gap between the rows.
        if ((*mail)->m_eType >= KQMAIL_TYPE_COUNT) {
            continue;
        }
        KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(kRowFile, true);
        KQRequireRowParts(*row, {"Photo", "Frame", "Heart", "Fruit", "HeartSend", "Crystal", "Key",
                                 "Item", "MedalImage", "ItemImage", "RankNum", "Tick", "CheckBox",
                                 "Back", "Text", "FruitNum", "CrystalNum", "ItemNum"});
        const std::string& senderId = (*mail)->m_strFriend;
        const std::shared_ptr<KQSocialUser> sender =
            loggedIn ? social->FindFriendById(senderId) : nullptr;
        if (sender) {
            TrySetFriendFrame(senderId, row, strangers);
        } else {
            // A sender who is not a known friend gets the default frame for now. Unless the id is
            // "0", it is noted with its row, and TrySetStrangersFrame receives all of these in one
            // call after the loop.
            TrySetDefaultFrame(row);
            if (senderId != "0") {
                strangers.emplace_back(senderId, row);
            }
        }
        auto* photo = dynamic_cast<engine::Sprite*>(row->GetNodeHelper().GetVar("Photo"));
        std::string name;
        // The sender "0" has no name and gets the icon as its photo. For another sender who is not
        // found among the friends, the photo stays hidden and fixed words stand in for the name.
        if (senderId == "0") {
            SetSpriteTexture(photo, Picture("icon.png"));
            photo->setVisible(true);
        } else {
            photo->setVisible(false);
            name = sender ? sender->GetUserName() : "Your Friend";
            if (sender) {
                SetUserPhoto(sender, photo);
            }
        }
        // Has to come before Fill, or it would hide again what Fill has just shown.
        for (const char* part : kHiddenParts) {
            Show(*row, part, false);
        }
        Fill(*row, **mail, name, heartSent->m_iTargetCount, invite->m_iTargetCount);
        // Taken before the row is pushed, so it is the place the row is about to get in all three
        // vectors.
        const int index = static_cast<int>(m_vRows.size());
        for (const char* part : {"CheckBox", "Back"}) {
            auto* control = dynamic_cast<engine::Button*>(row->GetNodeHelper().GetVar(part));
            control->setTag(index);
            // One press must reach onCheckItem once. A second target left on the button would flip
            // the tick twice and so leave it unchanged.
            control->removeTargets(engine::Button::Event::TouchUpInside);
            control->addTarget(
                engine::Button::Event::TouchUpInside, this,
                [this](engine::Node* pressed, engine::Button::Event) { onCheckItem(pressed); });
            if (std::string(part) == "Back") {
                control->setTouchPriority(kBackPriority);
            }
        }
        Show(*row, "Tick", false);
        row->setPosition({view.width * 0.5f, y});
        m_pMailScroll->addChild(row);
        m_vRows.push_back(row);
        m_vTicks.push_back(false);
        m_vMails.push_back(*mail);
        y -= kRowPitch;
    }
    TrySetStrangersFrame(strangers);
    UpdateTick();
}

void KQMailLayer::SetTick(std::size_t row, bool ticked) {
    // Keeps the stored flag and the visible tick the same. There is no range check here:
    // onCheckItem tests its index first, and onCheckAll loops over the rows.
    m_vTicks[row] = ticked;
    Show(*m_vRows[row], "Tick", ticked);
}

bool KQMailLayer::AllTicked() const {
    // An empty list counts as all ticked, because all_of is true when there is nothing to test.
    return std::all_of(m_vTicks.begin(), m_vTicks.end(), [](bool ticked) { return ticked; });
}

void KQMailLayer::UpdateTick() {
    KQSetVisible(m_pAllTick, AllTicked());
}

void KQMailLayer::onCheckItem(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const int row = sender->tag();
    // The tag was set in UpdateUI as the row's index; a number outside the present rows is
    // ignored.
    if (row < 0 || row >= static_cast<int>(m_vRows.size())) {
        return;
    }
    SetTick(static_cast<std::size_t>(row), !m_vTicks[row]);
    UpdateTick();
}

void KQMailLayer::onCheckAll(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // Decided once, before the loop changes any flag. With 2 of 3 rows ticked all 3 end up ticked;
    // with 3 of 3 ticked all are cleared.
    const bool tick = !AllTicked();
    for (std::size_t row = 0; row < m_vRows.size(); ++row) {
        SetTick(row, tick);
    }
    UpdateTick();
}

void KQMailLayer::onAccept(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // Holds shared pointers of its own, so the mails outlive the clearing of m_vMails in UpdateUI.
    std::vector<std::shared_ptr<KQMailItem>> ticked;
    for (std::size_t row = 0; row < m_vRows.size(); ++row) {
        if (m_vTicks[row]) {
            ticked.push_back(m_vMails[row]);
        }
    }
    // Keeps the dialog alive through the pop. It is set to be removed when it disappears, yet its
    // members are still used below.
    const engine::Rc<KQMailLayer> keep(this);
    // Also true with no rows, as 0 equals 0: accepting in an empty inbox closes the dialog and
    // then stops at the next check. With rows but no ticks, nothing happens.
    if (ticked.size() == m_vRows.size()) {
        KQPopTopDialog(*this);
    }
    if (ticked.empty()) {
        return;
    }
    if (const std::shared_ptr<KQMailManager> manager = Mails()) {
        // Consuming comes before saving, so that the save follows the change, and both come before
        // UpdateUI, which reads the manager's items again.
        manager->Consume(ticked);
        manager->Save();
    }
    UpdateUI();
    KQViewManagerImpl::GetInstance()->UpdateMailUI();
}

void KQMailLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQMailLayer::onBackKey() {
    onClose(nullptr);
}
