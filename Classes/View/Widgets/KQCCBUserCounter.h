#pragma once
// The base of the counters of the player's crystals and fruit: once read, it takes the
// runtime's player record, shows the count with thousands separators in its label (which may
// be absent) and refreshes it on each of its events; its buy button (a menu item of the file)
// opens the matching store. Render thread only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBControl.h"

class KQLabel;
class KQUserData;
class KQUserDataBase;

class KQCCBUserCounter : public KQCCBControl {
public:
    using CountOf = int32_t (*)(const KQUserDataBase&);
    using Buy = void (*)();

    // Wraps the label member when the counter itself is the target.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // The buy button's selector of the counter itself.
    engine::MenuHandler resolveMenuHandler(engine::Object* target,
                                           const std::string& name) override;
    // SetupUserData with the runtime's player record, when there is one.
    void onNodeLoaded(engine::Node* node, engine::Loader* loader) override;

    // Keeps the record, refreshes once and listens on the counter's events.
    void SetupUserData(std::shared_ptr<KQUserData> userData);

    KQLabel* GetLabel() const { return m_pLabel; }

protected:
    KQCCBUserCounter(std::string labelName, CountOf countOf, std::initializer_list<int> events,
                     std::string buySelector, Buy buy);

    // The count into the label; nothing without a label or a record.
    void Refresh();

private:
    std::string m_strLabelName;
    CountOf m_fnCountOf;
    std::vector<int> m_aEvents;
    std::string m_strBuySelector;
    Buy m_fnBuy;
    KQLabel* m_pLabel = nullptr;
    std::shared_ptr<KQUserData> m_pUserData;
};
