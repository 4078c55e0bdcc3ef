#pragma once
// The offer dialog of the special-offer machine: the special offer (twice the crystals of one
// store entry) or the exclusive offer (five times another's) from "SpecialOffer.ccbi", the
// starter pack (an entry plus a bonus, for players who never paid) from "StarterPack.ccbi".
// Which one shows is read from the player data when the dialog loads, and exactly that one is
// bought ("onPurchase"): when the player data no longer offers it at the press, the dialog
// closes and asks the machine again instead. Close ("onClose", a menu item) hands control
// back to the machine. Members (labels as KQLabel): "m_pSpecialOffer", "m_pExclusiveOffer"
// and the crystals and struck and current prices of both offers, required for those offers
// ("Miss control!"); the optional "m_pEndTimeHint" (time left, every second), and for the
// starter pack "m_pCrystalLabel", "m_pDiscountLabel" and the variant pictures "m_pPack1",
// "m_pPack2" and "m_pPack5". Render thread only.

#include <cstdint>
#include <map>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
struct CRYSTAL_STORE_ENTRY;

class KQSpecialOfferLayer : public KQCCBDialog {
public:
    // What the dialog shows, and so sells.
    enum Offer : int32_t { OFFER_SPECIAL = 0, OFFER_EXCLUSIVE = 1, OFFER_STARTER_PACK = 2 };
    static constexpr int kSpecialTrackingId = 10046;
    static constexpr int kExclusiveTrackingId = 10048;
    static constexpr int kStarterPackTrackingId = 10050;

    static KQSpecialOfferLayer* create();
    std::string className() const override { return "KQSpecialOfferLayer"; }

    // The starter pack's pictures and discount by its variant: the picture shown (1, 2 or 5;
    // 0 none) and the percent.
    struct PackLook {
        int32_t picture;
        int32_t discount;
    };
    static PackLook LookOfVariant(int32_t variant);

    // Gate, "Disappear", pop; false when the dialog may not act.
    bool CloseImplementation();
    void onClose(engine::Node* sender);
    void onPurchase(engine::Node* sender);
    void AutoTest() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void OnLoad() override;

    Offer GetShownOffer() const { return m_eShown; }
    const CRYSTAL_STORE_ENTRY* GetShownEntry() const { return m_pShownEntry; }
    KQLabel* GetLabel(const std::string& member) const;
    engine::Node* GetNode(const std::string& member) const;

protected:
    KQSpecialOfferLayer();

private:
    // The offer the player data asks for now, by the rules of the dialog's load.
    static Offer OfferToShow();
    // The offer a purchase would buy now.
    static Offer OfferToBuy();
    static const CRYSTAL_STORE_ENTRY* EntryOf(Offer offer);
    void ShowStarterPack();
    void ShowOffer(bool exclusive);
    void UpdateEndHintTime();
    // The machine takes over after a close.
    static void RequestAgain();

    std::map<std::string, KQLabel*> m_mapLabels;
    Offer m_eShown = OFFER_SPECIAL;
    const CRYSTAL_STORE_ENTRY* m_pShownEntry = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQSpecialOfferLayer, engine::LayerKindLoader)
