#pragma once
// The choice between the server's and the device's progress during a conflict
// ("ArchiveSelect.ccbi"): each copy's level ("Level %d" by its highest shown id, "Level Max"
// past the last) and crystals side by side in "m_pServerLevel", "m_pServerCrystal",
// "m_pLocalLevel" and "m_pLocalCrystal" (all required, "Miss control!"). Either choice
// ("onSelectServer", "onSelectLocal") asks for a confirmation first ("ConfirmArchiveSelect.ccbi");
// OK hands the choice to the runtime and closes, cancel leaves everything as it was. There is
// no other way out. Render thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
class KQUserData;

class KQArchiveSelectLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "ArchiveSelect.ccbi";
    static constexpr const char* kConfirmFile = "ConfirmArchiveSelect.ccbi";

    static KQArchiveSelectLayer* create();
    std::string className() const override { return "KQArchiveSelectLayer"; }

    // "Disappear" and the pop when the dialog is on top; otherwise logged, and nothing is
    // popped (the top belongs to another dialog).
    void Close();

    void onSelectServer(engine::Node* sender);
    void onSelectLocal(engine::Node* sender);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    KQLabel* GetServerLevel() const { return m_pServerLevel; }
    KQLabel* GetServerCrystal() const { return m_pServerCrystal; }
    KQLabel* GetLocalLevel() const { return m_pLocalLevel; }
    KQLabel* GetLocalCrystal() const { return m_pLocalCrystal; }

protected:
    KQArchiveSelectLayer();

private:
    void showCopy(const std::shared_ptr<KQUserData>& copy, KQLabel* level, KQLabel* crystal);
    // Click, then the confirmation; its OK selects the copy and closes.
    void confirm(engine::Node* sender, const char* question, int32_t choice);

    KQLabel* m_pServerLevel = nullptr;
    KQLabel* m_pServerCrystal = nullptr;
    KQLabel* m_pLocalLevel = nullptr;
    KQLabel* m_pLocalCrystal = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQArchiveSelectLayer, engine::LayerKindLoader)
