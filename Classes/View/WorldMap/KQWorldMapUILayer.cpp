/*
 * Drives the world map overlay: balances, lives, side buttons, event entries and timed offer
 * icons. AfterCreate checks the named controls and builds the two side button managers, so it has
 * to run before UpdateData, which uses both. OnLoad hides the timed icons and then calls
 * UpdateData, which reads the runtime's logic objects and writes their state into the nodes. An
 * offer icon's countdown runs on a named schedule that starts and stops with the icon's
 * visibility. Taps arrive through selectors bound in the constructor, mostly pass the Press gate,
 * and then push a dialog or call the view manager.
 */
#include "Classes/View/WorldMap/KQWorldMapUILayer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Core/KQCustomMessage.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "engine/app/Director.h"
#include "engine/nodes/NinePatch.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// An icon's schedule is started and stopped by the same string, so ShowIcon and HideIcon must be
// given the same constant for a node.
constexpr const char* kSpecialOfferSchedule = "KQWorldMapUILayer::SpecialOffer";
constexpr const char* kStarterPackSchedule = "KQWorldMapUILayer::StarterPack";
constexpr const char* kWeekendSaleSchedule = "KQWorldMapUILayer::WeekendSale";
constexpr const char* kOfferRequestSchedule = "KQWorldMapUILayer::RequestSpecialOffer";
constexpr int32_t kCrystalStoreOrigin = 1;
constexpr const char* kVersionTooLow =
    "Current version is too low to join the event. \n Please install latest game";

// Controls checked in AfterCreate. Code here that calls a method directly on a Member result
// relies on the name being in this list; a name left out of it needs its own null check.
constexpr const char* kMandatory[] = {"m_pItemLabel1",        "m_pItemLabel2",   "m_pItemLabel3",
                                      "m_pLifeTimeLabel",     "m_pMailNumNode",  "m_pMailNumLabel",
                                      "m_pEventPerc",         "m_pEventTimer",   "m_pEventNode",
                                      "m_pNoticeNode",        "m_pLifeFreeNode", "m_pLifeNode",
                                      "m_pLifeFreeTimeLabel", "m_pMailNode"};
// UpdateEventEntries hides all of these and then shows at most one. The order here is the order in
// which AfterCreate hands them to the left manager.
constexpr const char* kEventEntries[] = {"m_pWeekEventNode", "m_pWeekEventEndNode",
                                         "m_pBalloonEventNode", "m_pBalloonEventEndNode"};

// Can be null when no runtime exists, so callers test the result before reading game state.
std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

std::shared_ptr<KQViewManagerImpl> View() {
    return KQViewManagerImpl::GetInstance();
}

// Null covers three cases at once: no runtime, no event logic, or a logic object of another type.
// Callers therefore need a single check.
std::shared_ptr<KQWeekEventLogicImpl> WeekEvent() {
    const auto runtime = Runtime();
    return runtime ? std::dynamic_pointer_cast<KQWeekEventLogicImpl>(runtime->GetWeekEventLogic())
                   : nullptr;
}

std::shared_ptr<KQBalloonEventLogicImpl> BalloonEvent() {
    const auto runtime = Runtime();
    return runtime
               ? std::dynamic_pointer_cast<KQBalloonEventLogicImpl>(runtime->GetBalloonEventLogic())
               : nullptr;
}

// A missing social manager counts as logged out.
bool SocialLoggedIn() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    return social && social->GetLoginState() == KQSocialManager::kLoginStateLoggedIn;
}

void ShowVersionTooLow() {
    KQMessageBox::Show(STR(kVersionTooLow), STR("OK"), nullptr, nullptr);
}

}  // namespace

KQWorldMapUILayer::KQWorldMapUILayer() {
    SetMenuSelector("onSetup", &KQWorldMapUILayer::onSetup);
    SetMenuSelector("onAddItem", &KQWorldMapUILayer::onAddItem);
    SetMenuSelector("onEvent", &KQWorldMapUILayer::onEvent);
    SetMenuSelector("onNotice", &KQWorldMapUILayer::onNotice);
    SetMenuSelector("onAvatarStore", &KQWorldMapUILayer::onAvatarStore);
    SetMenuSelector("onSpecialOffer", &KQWorldMapUILayer::onSpecialOffer);
    SetMenuSelector("onWeekendSale", &KQWorldMapUILayer::onWeekendSale);
    SetMenuSelector("onMail", &KQWorldMapUILayer::onMail);
    SetMenuSelector("onWeekEvent", &KQWorldMapUILayer::onWeekEvent);
    SetMenuSelector("onWeekEventRank", &KQWorldMapUILayer::onWeekEventRank);
    SetMenuSelector("onSendHeart", &KQWorldMapUILayer::onSendHeart);
    SetMenuSelector("onBalloonEvent", &KQWorldMapUILayer::onBalloonEvent);
    // Both balloon selectors run the same handler, unlike the week event, which has one for
    // entering and one for the ranking.
    SetMenuSelector("onBalloonEventRank", &KQWorldMapUILayer::onBalloonEvent);
    SetMenuSelector("onSwitchGameScene", &KQWorldMapUILayer::onSwitchGameScene);
    SetControlSelector("onFacebook", &KQWorldMapUILayer::onFacebook);
    SetControlSelector("onFirstRecharge", &KQWorldMapUILayer::onFirstRecharge);
    SetControlSelector("onGrandMaEvent", &KQWorldMapUILayer::onGrandMaEvent);
    SetControlSelector("onDailyBonus", &KQWorldMapUILayer::onNothing);
    SetControlSelector("OnToastPromotion", &KQWorldMapUILayer::onNothing);
}

// Lookup goes through the node helper of a non-const this, hence the cast. The result can be null
// for a control the layout does not have.
engine::Node* KQWorldMapUILayer::Member(const std::string& name) const {
    return const_cast<KQWorldMapUILayer*>(this)->GetNodeHelper().TryGetVar(name);
}

// Does nothing when the control is absent, so optional labels can be set without a check at the
// call.
void KQWorldMapUILayer::SetLabel(const std::string& name, const std::string& text) {
    if (Member(name)) {
        GetNodeHelper().SetLabelText(name, text);
    }
}

// The mandatory check comes first because the lines after it use the mail, sale and notice nodes
// directly.
void KQWorldMapUILayer::AfterCreate() {
    for (const char* name : kMandatory) {
        QOR_REQUIRE(Member(name), "Miss control!");
    }
    engine::Node* mail = Member("m_pMailNode");
    engine::Node* sale = Member("m_pEventNode");
    // Both managers work on the parent of the mail node and share the sale node; the last argument
    // is what tells the left one from the right one.
    m_pLeftButtons = std::make_shared<KQSideButtonsManager>(mail->parent(), sale, true);
    m_pRightButtons = std::make_shared<KQSideButtonsManager>(mail->parent(), sale, false);
    setKeypadEnabled(true);
    m_pLeftButtons->addFixedButton(mail);
    m_pLeftButtons->addFixedButton(Member("m_pSendHeart"));
    Member("m_pNoticeNode")->setVisible(false);
    // Dynamic buttons are those whose visibility changes while the map is open, whereas the fixed
    // ones above are not toggled in this code.
    for (const char* name : kEventEntries) {
        m_pLeftButtons->addDynamicButton(Member(name));
    }
    for (const char* name : {"m_pAvatarStoreNode", "m_pSpecialOfferNode", "m_pStarterPackNode",
                             "m_pWeekendSaleNode"}) {
        m_pRightButtons->addDynamicButton(Member(name));
    }
    KQSetVisible(Member("m_pDailyBonusNode"), false);
}

void KQWorldMapUILayer::OnLoad() {
    // ShowIcon returns early for a visible icon, so one left visible by the layout would never get
    // its countdown schedule. Hiding all three first makes the first UpdateData start from a known
    // state.
    HideIcon("m_pWeekendSaleNode", kWeekendSaleSchedule);
    HideIcon("m_pSpecialOfferNode", kSpecialOfferSchedule);
    HideIcon("m_pStarterPackNode", kStarterPackSchedule);
    // Hidden until a picture arrives.
    KQSetVisible(Member("m_pToastButton"), false);
    UpdateData();
    // The flag is read once per load, so the periodic request is set up only if the feature is
    // enabled at this moment.
    if (KQVersionConfig::Config().m_bSpecialOfferEnabled) {
        schedule(
            kOfferRequestSchedule, [this](float seconds) { RequestSpecialOffer(seconds); }, 1);
    }
}

// Full refresh that can be repeated: each step sets nodes from current state, and the icon and
// login steps skip work already done.
void KQWorldMapUILayer::UpdateData() {
    // Read once so that the layer's input and the two menus below agree within one refresh. Press
    // asks again at tap time, since the answer can change between refreshes.
    const bool operate = CanOperate(false);
    EnableInput(this, operate);
    UpdateLives();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    // Without user data the three labels keep their previous text instead of dropping to zero.
    if (user) {
        SetLabel("m_pItemLabel1", NumberWithThousandSep(user->GetCurrentLifeCount()));
        SetLabel("m_pItemLabel2", NumberWithThousandSep(user->GetFruitCount()));
        SetLabel("m_pItemLabel3", NumberWithThousandSep(user->GetCrystalCount()));
    }
    if (engine::Node* store = Member("m_pAvatarStoreNode")) {
        store->setVisible(KQVersionConfig::Config().m_bAvatarStoreEnabled);
        // The badge needs both a user and IsFrameStoreNew; with no user it is hidden.
        KQSetVisible(Member("m_pFrameStoreNew"), user && user->IsFrameStoreNew());
    }
    UpdateHolidaySale();
    for (const char* menu : {"m_pEventMenu", "m_pNoticeMenu"}) {
        // The cast gives null both for a missing control and for one that is not a menu, so either
        // case is skipped.
        if (auto* node = dynamic_cast<engine::Menu*>(Member(menu))) {
            node->setEnabled(operate);
        }
    }
    const std::shared_ptr<KQLoginLogic> login = runtime ? runtime->GetLoginLogic() : nullptr;
    KQSetVisible(Member("m_pGrandMaEventNode"), login && login->HasDailyEvent());
    // Runs before the managers update, so they work with the visibility just chosen for the event
    // entries.
    UpdateEventEntries();
    m_pLeftButtons->UpdateDynamicButtons();
    m_pRightButtons->UpdateDynamicButtons();
    LoginEvents();
    UpdateOfferIcons();
}

// The free and the normal life nodes are mutually exclusive, and only the label of the visible one
// is refreshed. With no user both stay as they were.
void KQWorldMapUILayer::UpdateLives() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (!user) {
        return;
    }
    const bool unlimited = user->IsInNoHeartMode();
    Member("m_pLifeFreeNode")->setVisible(unlimited);
    Member("m_pLifeNode")->setVisible(!unlimited);
    if (unlimited) {
        SetLabel("m_pLifeFreeTimeLabel", SecondsToString(user->GetNoHeartMode().SecondsToEnd()));
    } else {
        SetLabel("m_pLifeTimeLabel", LifeTimeText(user->GetSecondsToNextLife()));
    }
}

void KQWorldMapUILayer::UpdateHolidaySale() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQCrystalStoreLogic> store =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    engine::Node* entry = Member("m_pEventNode");
    // No store and no running holiday event are treated alike: the entry is hidden and its labels
    // are left untouched.
    if (!store || !store->IsInHolidayEvent()) {
        entry->setVisible(false);
        return;
    }
    entry->setVisible(true);
    SetLabel("m_pEventTimer", store->GetHolidayEventEndTimeString());
    SetLabel("m_pEventPerc", std::to_string(store->GetPercentAddi()) + "%");
    auto* button = dynamic_cast<engine::ImageMenuItem*>(Member("m_pEventMenuItem"));
    const std::string picture = store->GetLocalEventButtonPathName();
    // A picture that cannot be had leaves the button's own.
    if (button && !picture.empty() && TryLoadPngOrJpg(picture)) {
        // Both states get the same picture, otherwise a press would flash the button's old
        // artwork.
        button->setNormalImage(picture);
        button->setSelectedImage(picture);
    }
}

// Entries that can be entered outrank rankings, and within each group the balloon event outranks
// the week event. For example, if the balloon event only shows its ranking while the week event
// can be entered, m_pWeekEventNode is the one shown.
void KQWorldMapUILayer::UpdateEventEntries() {
    for (const char* name : kEventEntries) {
        KQSetVisible(Member(name), false);
    }
    const auto week = WeekEvent();
    const auto balloon = BalloonEvent();
    const char* shown = nullptr;
    if (balloon && balloon->IsEventCanEnter()) {
        shown = "m_pBalloonEventNode";
    } else if (week && week->IsEventCanEnter()) {
        shown = "m_pWeekEventNode";
    } else if (balloon && balloon->IsShowRank()) {
        shown = "m_pBalloonEventEndNode";
    } else if (week && week->IsShowRank()) {
        shown = "m_pWeekEventEndNode";
    }
    if (shown) {
        KQSetVisible(Member(shown), true);
    }
}

// Called on each UpdateData, so a social login made after loading is picked up by the next
// refresh. The IsLogin checks keep a logged-in event from being logged in again.
void KQWorldMapUILayer::LoginEvents() {
    if (!SocialLoggedIn()) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    // An open event has its data ready; a login under way or done is refused by the event.
    if (const auto week = WeekEvent(); week && week->IsEventOpen() && !week->IsLogin()) {
        // The two events log in with different records: this one takes the event user data, the
        // balloon event the plain user data. A non-null week implies that Runtime() gave an
        // instance.
        week->Login(runtime->GetEventUserData());
    }
    if (const auto balloon = BalloonEvent();
        balloon && balloon->IsEventOpen() && !balloon->IsLogin()) {
        balloon->Login(runtime->GetUserData());
    }
}

// The starter pack takes precedence over the special offer, and each branch hides the other icon
// so the two are not shown together. With the feature disabled or no offer manager, both icons are
// left as they are.
void KQWorldMapUILayer::UpdateOfferIcons() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (KQVersionConfig::Config().m_bSpecialOfferEnabled && runtime &&
        runtime->GetSpecialOfferManager()) {
        const auto offers = runtime->GetSpecialOfferManager();
        if (offers->shouldShowStarterPackIconOnWorldMap()) {
            HideSpecialOfferIcon();
            ShowStarterPackIcon();
        } else {
            HideStarterPackIcon();
            if (offers->shouldShowSpecialOfferIconOnWorldMap()) {
                ShowSpecialOfferIcon();
            } else {
                HideSpecialOfferIcon();
            }
        }
    }
    // The weekend sale does not depend on the special offer flag, so it is handled outside that
    // branch.
    if (Member("m_pWeekendSaleNode")) {
        const auto sale = runtime ? runtime->GetWeekendSaleLogic() : nullptr;
        if (sale && sale->IsWeekendSaleEffective()) {
            ShowWeekendSaleIcon();
        } else {
            HideWeekendSaleIcon();
        }
    }
}

// Calling this for an icon already shown has no effect, so repeated refreshes do not register the
// schedule again. The refresh also runs once directly, so the label is filled before the first
// tick.
void KQWorldMapUILayer::ShowIcon(const char* node, const char* scheduleName,
                                 void (KQWorldMapUILayer::*refresh)()) {
    engine::Node* icon = Member(node);
    if (!icon || icon->isVisible()) {
        return;
    }
    icon->setVisible(true);
    (this->*refresh)();
    schedule(
        scheduleName, [this, refresh](float) { (this->*refresh)(); }, 1);
}

// Visibility doubles as the record of whether the schedule is running. Change these nodes only
// through ShowIcon and HideIcon: a direct setVisible(false) would make this return early and leave
// the timer going.
void KQWorldMapUILayer::HideIcon(const char* node, const char* scheduleName) {
    engine::Node* icon = Member(node);
    if (!icon || !icon->isVisible()) {
        return;
    }
    icon->setVisible(false);
    unschedule(scheduleName);
}

void KQWorldMapUILayer::ShowSpecialOfferIcon() {
    ShowIcon("m_pSpecialOfferNode", kSpecialOfferSchedule,
             &KQWorldMapUILayer::UpdateSpecialOfferTime);
}
void KQWorldMapUILayer::HideSpecialOfferIcon() {
    HideIcon("m_pSpecialOfferNode", kSpecialOfferSchedule);
}
void KQWorldMapUILayer::ShowStarterPackIcon() {
    ShowIcon("m_pStarterPackNode", kStarterPackSchedule, &KQWorldMapUILayer::UpdateStarterPackTime);
}
void KQWorldMapUILayer::HideStarterPackIcon() {
    HideIcon("m_pStarterPackNode", kStarterPackSchedule);
}
void KQWorldMapUILayer::ShowWeekendSaleIcon() {
    ShowIcon("m_pWeekendSaleNode", kWeekendSaleSchedule, &KQWorldMapUILayer::UpdateWeekendSaleTime);
}
void KQWorldMapUILayer::HideWeekendSaleIcon() {
    HideIcon("m_pWeekendSaleNode", kWeekendSaleSchedule);
}

// An effective exclusive offer supplies its own countdown; otherwise the icon's display time is
// used. A negative rest, say -5, is shown as 0.
void KQWorldMapUILayer::UpdateSpecialOfferTime() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (!runtime || !runtime->GetSpecialOfferManager() || !runtime->GetUserData()) {
        return;
    }
    const auto offers = runtime->GetSpecialOfferManager();
    const int32_t left = runtime->GetUserData()->IsExclusiveOfferEffective()
                             ? offers->getExclusiveOfferCoolDownTime()
                             : offers->getDisplayIconCoolDownTime();
    SetLabel("m_pSpecialOfferRemainingTime", SecondsToLocalString(std::max(left, 0)));
}

// Shows 0 when the pack is not effective, without asking the manager for its countdown.
void KQWorldMapUILayer::UpdateStarterPackTime() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (!runtime || !runtime->GetSpecialOfferManager() || !runtime->GetUserData()) {
        return;
    }
    const int32_t left =
        runtime->GetUserData()->IsStarterPackEffective()
            ? std::max(runtime->GetSpecialOfferManager()->getStarterPackCoolDownTime(), 0)
            : 0;
    SetLabel("m_pStarterPackRemainingTime", SecondsToLocalString(left));
}

// Unlike the other two refreshes, this one hides its own icon once the sale is over, which also
// ends the schedule that calls it. The icon can thus vanish without waiting for UpdateData.
void KQWorldMapUILayer::UpdateWeekendSaleTime() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const auto sale = runtime ? runtime->GetWeekendSaleLogic() : nullptr;
    if (!sale || !sale->IsWeekendSaleEffective()) {
        HideWeekendSaleIcon();
        return;
    }
    // A negative rest keeps the last text on the label, where the other countdowns clamp to 0.
    if (const int32_t left = sale->GetCoolDownTime(); left >= 0) {
        SetLabel("m_pWeekendSaleRemainingTime", SecondsToHhmmssString(left));
    }
}

// Counts mails not yet consumed and skips null entries: one consumed, one null and two open mails
// give 2. At zero the badge is hidden and its old text stays. UpdateData does not call this, so a
// change in the mail list needs its own call.
void KQWorldMapUILayer::UpdateMail() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const auto mails = runtime ? runtime->GetMailManager() : nullptr;
    int unread = 0;
    if (mails) {
        for (const auto& mail : mails->GetItems()) {
            unread += mail && !mail->m_bConsumed ? 1 : 0;
        }
    }
    Member("m_pMailNumNode")->setVisible(unread > 0);
    if (unread > 0) {
        SetLabel("m_pMailNumLabel", std::to_string(unread));
    }
}

void KQWorldMapUILayer::RequestSpecialOffer(float) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (const auto offers = runtime ? runtime->GetSpecialOfferManager() : nullptr) {
        // The origin is set before the request so that this timed request can be told from the one
        // made by a tap in onSpecialOffer.
        offers->setFromWhere(KQSpecialOfferManager::FROM_WORLD_MAP_SCHEDULER);
        offers->request();
    }
}

// Chooses between entering and the ranking from the event's current state. It does not go through
// Press, so neither the CanOperate check nor OnButtonClick happens here.
void KQWorldMapUILayer::TouchWeekEvent() {
    const auto week = WeekEvent();
    if (!week || !week->IsEventVisible()) {
        return;
    }
    if (week->IsEventCanEnter()) {
        doOnWeekEvent();
    } else {
        doOnWeekEventRank();
    }
}

// The version check comes first, so a client that is too old gets the message and does not enter
// the event.
void KQWorldMapUILayer::doOnWeekEvent() {
    const auto week = WeekEvent();
    if (week && week->IsEventVersionTooLow()) {
        ShowVersionTooLow();
    } else if (const auto view = View()) {
        view->EnterWeekEvent();
    }
}

void KQWorldMapUILayer::doOnWeekEventRank() {
    const auto week = WeekEvent();
    if (week && week->IsEventVersionTooLow()) {
        ShowVersionTooLow();
    } else {
        PushUnder("EventWelcome.ccbi");
    }
}

void KQWorldMapUILayer::OnGetToastPromotionButtonImagePathCallback(const std::string& path) {
    // The layer may be gone by the time the render thread handles this: only the path travels.
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    // With no runtime there is no message queue, so the path is dropped and the button stays as it
    // is.
    if (runtime) {
        runtime->GetGameMessages().AddMessage(
            std::make_shared<KQCustomMessage>([path] { ApplyToastPromotionButtonImage(path); }));
    }
}

// Finds the layer anew when the message is handled. The scene may have changed since the path was
// queued, in which case the cast or the getter gives null and the picture is only logged.
void KQWorldMapUILayer::ApplyToastPromotionButtonImage(const std::string& path) {
    auto* scene = dynamic_cast<GameScene*>(CurrentScene());
    KQWorldMapUILayer* display = scene ? scene->getWorldMapUILayer() : nullptr;
    if (!display) {
        QorLog(1, "KQWorldMapUILayer: no display for the promotion picture %s", path.c_str());
        return;
    }
    display->SetToastPromotionButtonImage(path);
}

// Minutes are not wrapped into hours: 125 gives 02:05 and 3725 gives 62:05. Negative input gives
// 00:00.
std::string KQWorldMapUILayer::LifeTimeText(int32_t seconds) {
    const int32_t shown = std::max(seconds, 0);
    // The largest int32_t gives 35791394:07, twelve characters with the terminator, so the buffer
    // cannot overflow.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", shown / 60, shown % 60);
    return text;
}

// Loads the picture once as a probe, both to learn whether it loads and to measure it. On failure
// it returns before touching the button. The same log line also covers a missing button.
bool KQWorldMapUILayer::SetToastPromotionButtonImage(const std::string& path) {
    auto* button = dynamic_cast<engine::Button*>(Member("m_pToastButton"));
    engine::NinePatch* probe = button ? engine::NinePatch::create(path) : nullptr;
    if (!probe) {
        QorLog(2, "KQWorldMapUILayer: the promotion picture %s does not load", path.c_str());
        return false;
    }
    const engine::Size size = probe->originalSize();
    const float side = std::max(size.width, size.height);
    // Only shrinks: a picture whose longer side is twice kToastSide gets 0.5, while a smaller one
    // keeps 1. One factor for both axes preserves the proportions.
    const float scale = side <= kToastSide ? 1.0f : kToastSide / side;
    for (int state :
         {engine::Button::kNormal, engine::Button::kHighlighted, engine::Button::kDisabled}) {
        // Each state gets a NinePatch of its own, and the probe is used only for measuring.
        button->setBackgroundForState(engine::NinePatch::create(path), state);
    }
    button->setFitBackground(false);
    // The button takes the picture's full size, and the scale then shrinks it as a whole. Setting
    // an already reduced size here would shrink it twice.
    button->setPreferredSize(size);
    button->setScale(scale, scale);
    button->setVisible(true);
    return true;
}

// Gate for tap handlers: a false result means the caller must stop. OnButtonClick runs only for
// accepted taps, so a refused one has no effect.
bool KQWorldMapUILayer::Press(engine::Node* sender) {
    if (!CanOperate(false)) {
        return false;
    }
    OnButtonClick(sender);
    return true;
}

// Hands over this layer's parent, not the layer itself, as the second argument. Without a current
// scene the request is dropped.
void KQWorldMapUILayer::PushUnder(const std::string& file) {
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(file, parent());
    }
}

// Keys do not come through Press, so the CanOperate check is made here. A showing intro blocks the
// key; a missing intro manager counts as no intro.
void KQWorldMapUILayer::onBackKey() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const auto intro = runtime ? runtime->GetIntroManager() : nullptr;
    if (CanOperate(false) && !(intro && intro->IsIntroShowed())) {
        QorLog(0, "Back clicked in world\r\n");
        if (const auto view = View()) {
            view->TryQuitGame();
        }
    }
}

void KQWorldMapUILayer::onMenuKey() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const auto intro = runtime ? runtime->GetIntroManager() : nullptr;
    if (CanOperate(false) && !(intro && intro->IsIntroShowed())) {
        // Reuses the button handler, so CanOperate is asked a second time and OnButtonClick
        // receives a null sender.
        onSetup(nullptr);
    }
}

void KQWorldMapUILayer::onSetup(engine::Node* sender) {
    if (Press(sender)) {
        PushUnder("WorldSettingLayer.ccbi");
    }
}

void KQWorldMapUILayer::onAddItem(engine::Node* sender) {
    if (!Press(sender)) {
        return;
    }
    const auto view = View();
    // Tags 0, 1 and 2 stand for lives, fruit and crystals, in the same order as m_pItemLabel1 to
    // m_pItemLabel3. A null sender is treated as tag 0, and other tags open nothing although the
    // click has been accepted.
    switch (sender ? sender->tag() : 0) {
        case 0:
            if (view) {
                view->ShowBuyLifeLayer();
            }
            break;
        case 1:
            PushUnder("FruitStoreLayer.ccbi");
            break;
        case 2:
            if (view) {
                view->ShowBuyCrystalLayer(kCrystalStoreOrigin);
            }
            break;
        default:
            break;
    }
}

void KQWorldMapUILayer::onEvent(engine::Node* sender) {
    if (Press(sender)) {
        if (const auto view = View()) {
            // Same store and same origin value as tag 2 in onAddItem, so the argument does not
            // tell the two entries apart.
            view->ShowBuyCrystalLayer(kCrystalStoreOrigin);
        }
    }
}

void KQWorldMapUILayer::onNotice(engine::Node* sender) {
    if (Press(sender)) {
        QorLog(0, "onNotice");
        if (const auto view = View()) {
            view->ShowNoticeLayer();
        }
    }
}

void KQWorldMapUILayer::onAvatarStore(engine::Node* sender) {
    if (!Press(sender)) {
        return;
    }
    PushUnder("AvatarStore.ccbi");
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (runtime && runtime->GetUserData()) {
        // Only the user record changes here; m_pFrameStoreNew is set from that record in
        // UpdateData, so the badge is not refreshed until then.
        runtime->GetUserData()->SetFrameStoreOpened();
    }
    KQTrack(kTrackAvatarStore);
}

// Skips Press, so the request goes out even while CanOperate is false, and OnButtonClick is not
// called.
void KQWorldMapUILayer::onSpecialOffer(engine::Node*) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (const auto offers = runtime ? runtime->GetSpecialOfferManager() : nullptr) {
        offers->setFromWhere(KQSpecialOfferManager::FROM_WORLD_MAP_CLICK);
        offers->request();
    }
}

void KQWorldMapUILayer::onWeekendSale(engine::Node*) {
    if (const auto view = View()) {
        view->TryShowWeekendSaleLayer();
    }
}

void KQWorldMapUILayer::onMail(engine::Node* sender) {
    if (Press(sender)) {
        PushUnder("Mail.ccbi");
        KQTrack(kTrackMail);
    }
}

void KQWorldMapUILayer::onWeekEvent(engine::Node* sender) {
    if (Press(sender)) {
        doOnWeekEvent();
    }
}

void KQWorldMapUILayer::onWeekEventRank(engine::Node* sender) {
    if (Press(sender)) {
        doOnWeekEventRank();
    }
}

void KQWorldMapUILayer::onSendHeart(engine::Node* sender) {
    if (!Press(sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // The rank list opens only once the social user ids are initialized. Otherwise, also with no
    // social manager, the tap leads to the login.
    if (social && social->GetSocialUserIdsInitialized()) {
        PushUnder("LevelRank.ccbi");
    } else if (const auto view = View()) {
        view->LoginSocial();
    }
    // Tracked on both branches, so the figure includes taps that only led to the login.
    KQTrack(kTrackRankList);
}

void KQWorldMapUILayer::onBalloonEvent(engine::Node* sender) {
    if (!Press(sender)) {
        return;
    }
    const auto balloon = BalloonEvent();
    // Only a definite too-low answer blocks the dialog; the check covers the ranking entry too, as
    // it shares this handler.
    if (balloon && balloon->IsEventVersionTooLow()) {
        ShowVersionTooLow();
    } else {
        PushUnder("EventBalloons.ccbi");
    }
}

void KQWorldMapUILayer::onSwitchGameScene(engine::Node* sender) {
    if (Press(sender)) {
        PushUnder(kMapListFile);
    }
}

// One button serves two states: a logged-in player invites friends, anyone else is sent to the
// login.
void KQWorldMapUILayer::onFacebook(engine::Node* sender) {
    if (!Press(sender)) {
        return;
    }
    if (const auto view = View()) {
        if (SocialLoggedIn()) {
            view->InviteFriends();
        } else {
            view->LoginSocial();
        }
    }
}

void KQWorldMapUILayer::onFirstRecharge(engine::Node* sender) {
    if (Press(sender)) {
        if (const auto view = View()) {
            view->ShowFirstRecharge();
        }
    }
}

void KQWorldMapUILayer::onGrandMaEvent(engine::Node* sender) {
    Press(sender);
}
