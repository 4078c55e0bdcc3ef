#pragma once
// The dialog "SyncProgressLayer.ccbi": the level reached in a copy of the progress record
// ("m_pLevelName", required) and an OK ("onOK") that closes it and then runs the caller's
// function. Render thread only.
//
//   KQSyncProgressLayer::Show(*serverCopy, scene->getRootNode(), [] { ... });

#include <functional>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"

class KQLabel;
class KQUserDataBase;

class KQSyncProgressLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "SyncProgressLayer.ccbi";

    static KQSyncProgressLayer* create();
    std::string className() const override { return "KQSyncProgressLayer"; }

    // Loads the dialog under the parent of the current scene, shows the record's current
    // level by its shown name, keeps the function (may be empty) and pushes the dialog; null,
    // logged, while no scene runs. A file of another class is fatal.
    static KQSyncProgressLayer* Show(const KQUserDataBase& userData, engine::Node* parent,
                                     std::function<void()> callback);

    void onOK(engine::Node* sender);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // A file without "m_pLevelName" is fatal.
    void AfterCreate() override;

    KQLabel* GetLevelName() const { return m_pLevelName; }

private:
    KQSyncProgressLayer();

    KQLabel* m_pLevelName = nullptr;
    std::function<void()> m_fnCallback;
};
