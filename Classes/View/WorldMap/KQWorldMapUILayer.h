#pragma once
// The world map's heads-up display ("WorldMapUILayer.ccbi"), loaded by the game scene and never
// pushed: lives with the time to the next life (or the time left of unlimited lives), fruit and
// crystals, the mail badge, the event entries, the offer icons with their times, the avatar
// store and the side columns of buttons (KQSideButtonsManager). The scene map calls UpdateData
// every frame while it shows. Its buttons open the settings, stores, mail, friends' ranks,
// events and the map list; they act only while no dialog is stacked. Missing mandatory members
// are fatal ("Miss control!"). The cross-promotion button's picture may arrive on any thread:
// it is handed to the render thread, applied to the display the scene shows then (none: it is
// dropped), and the button stays hidden when the picture does not load. Render thread only,
// but for that callback.

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQSideButtonsManager.h"
#include "engine/scenes/LayerKindLoader.h"

class KQWorldMapUILayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "WorldMapUILayer.ccbi";
    static constexpr const char* kMapListFile = "ccbanim/MapListLayer.ccbi";
    static constexpr int kTrackRankList = 10016;
    static constexpr int kTrackAvatarStore = 10017;
    static constexpr int kTrackMail = 10018;
    // The largest side of the cross-promotion button's picture.
    static constexpr float kToastSide = 120.0f;

    static KQWorldMapUILayer* create() { return initialised(new KQWorldMapUILayer()); }
    std::string className() const override { return "KQWorldMapUILayer"; }

    void AfterCreate() override;
    void OnLoad() override;
    void OnUserDataSynchronized() override { UpdateData(); }
    void onBackKey() override;
    void onMenuKey() override;

    // Refreshes input, lives, counters, entries, icons and the side columns.
    void UpdateData();
    // The unread mail badge.
    virtual void UpdateMail();
    void ShowSpecialOfferIcon();
    void HideSpecialOfferIcon();
    void ShowStarterPackIcon();
    void HideStarterPackIcon();
    void ShowWeekendSaleIcon();
    void HideWeekendSaleIcon();
    // Opens the weekly event (or its ranks) when it is visible.
    void TouchWeekEvent();
    void RequestSpecialOffer(float seconds);
    // From any thread: queues the picture for the render thread.
    void OnGetToastPromotionButtonImagePathCallback(const std::string& path);
    // On the render thread: the picture on the cross-promotion button of the display the
    // current scene shows, if any; the button stays hidden when the picture does not load.
    static void ApplyToastPromotionButtonImage(const std::string& path);
    // The picture on this display's cross-promotion button, scaled to at most 120 a side;
    // false (logged), the button unchanged, when the picture does not load.
    bool SetToastPromotionButtonImage(const std::string& path);
    // The time to the next life as minutes and seconds, "%02d:%02d".
    static std::string LifeTimeText(int32_t seconds);

    const KQSideButtonsManager* GetLeftButtons() const { return m_pLeftButtons.get(); }
    const KQSideButtonsManager* GetRightButtons() const { return m_pRightButtons.get(); }

    void onSetup(engine::Node* sender);
    void onAddItem(engine::Node* sender);
    void onEvent(engine::Node* sender);
    void onNotice(engine::Node* sender);
    void onAvatarStore(engine::Node* sender);
    void onSpecialOffer(engine::Node* sender);
    void onWeekendSale(engine::Node* sender);
    void onMail(engine::Node* sender);
    void onWeekEvent(engine::Node* sender);
    void onWeekEventRank(engine::Node* sender);
    void onSendHeart(engine::Node* sender);
    void onBalloonEvent(engine::Node* sender);
    void onSwitchGameScene(engine::Node* sender);
    void onFacebook(engine::Node* sender);
    void onFirstRecharge(engine::Node* sender);
    void onGrandMaEvent(engine::Node* sender);
    void onNothing(engine::Node*) {}

protected:
    KQWorldMapUILayer();

private:
    engine::Node* Member(const std::string& name) const;
    void SetLabel(const std::string& name, const std::string& text);
    // Press gate for a layer never pushed: no dialog stacked, then the click.
    bool Press(engine::Node* sender);
    void PushUnder(const std::string& file);
    void doOnWeekEvent();
    void doOnWeekEventRank();
    void ShowIcon(const char* node, const char* scheduleName, void (KQWorldMapUILayer::*refresh)());
    void HideIcon(const char* node, const char* scheduleName);
    void UpdateSpecialOfferTime();
    void UpdateStarterPackTime();
    void UpdateWeekendSaleTime();
    void UpdateLives();
    void UpdateHolidaySale();
    void UpdateEventEntries();
    void LoginEvents();
    void UpdateOfferIcons();

    std::shared_ptr<KQSideButtonsManager> m_pLeftButtons;
    std::shared_ptr<KQSideButtonsManager> m_pRightButtons;
};
KQ_DECLARE_NODE_LOADER(KQWorldMapUILayer, engine::LayerKindLoader)
