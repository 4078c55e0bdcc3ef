#pragma once
// The interpreter of each pricing-script slot and what the scripts see of the game: the
// globals qor_save (text), qor_post (table) and qor_output (table), and qor_engine_ptr_. A
// script may define qor_load (called with its saved text once it ran) and qor_input (called
// with a table for every input). Its last qor_output table is the slot's output. A script
// that reaches its instruction or memory limit is closed and its output dropped, so its
// prices fall back to the base. Main thread.
//
//   bridge.SetLocalStorage(storage.get());
//   bridge.SetScript(0, text);
//   bridge.Input(0, {{"pay", KQLuaValue::Boolean(true)}});

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <json/value.h>

#include "Classes/Support/Pricing/KQLuaValue.h"

class KQScriptLocalStorageInterface;
struct lua_State;

class KQLuaBridge {
public:
    using Values = std::map<std::string, KQLuaValue>;

    KQLuaBridge();
    ~KQLuaBridge();
    KQLuaBridge(const KQLuaBridge&) = delete;
    KQLuaBridge& operator=(const KQLuaBridge&) = delete;

    // The scripts' saved texts and posts (not owned); needed before any script is set.
    void SetLocalStorage(KQScriptLocalStorageInterface* storage);

    // Starts the slot anew with the text: runs it, then its qor_load with the saved text.
    void SetScript(int32_t slot, const std::string& text);
    // Calls the slot's qor_input with one table of the values.
    void Input(int32_t slot, const Values& input);
    // Closes the slot's interpreter, if any.
    void Close(int32_t slot);
    // The slot's last output; null when it has none.
    const Values* GetOutput(int32_t slot) const;

    // What the scripts' calls pass on, by the slot that called.
    void LuaSave(int32_t slot, const std::string& text);
    void LuaPost(int32_t slot, Json::Value record);
    void LuaOutput(int32_t slot, Values output);

    // Saves and posts a script may make per call from the game: each one writes the record.
    static constexpr int32_t kMaxStoresPerEntry = 100;

    // What a slot's interpreter finds in its registry.
    struct Caller {
        KQLuaBridge* bridge;
        int32_t slot;
        int32_t storesLeft;
    };

private:
    struct Slot;
    // Calls the script's function with the argument push leaves; a failure is logged, and a
    // script over its limits is closed with its output.
    void CallScript(int32_t slot, Slot& entry, const char* function,
                    const std::function<void(lua_State*)>& push);

    KQScriptLocalStorageInterface* m_pStorage = nullptr;
    std::map<int32_t, std::unique_ptr<Slot>> m_mapStates;
    std::map<int32_t, Values> m_mapOutputs;
};
