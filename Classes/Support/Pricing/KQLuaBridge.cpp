/*
 * Runs one Lua interpreter per slot and moves data between it and the game. SetScript opens the
 * interpreter, runs the text and calls qor_load; Input later calls qor_input. While a script runs,
 * its qor_ functions find their Caller through the registry and pass saves and posts to the
 * storage, outputs to m_mapOutputs. Storage must be set first, and it must stay valid as long as
 * scripts can run.
 */
#include "KQLuaBridge.h"

#include <lua.hpp>

#include <cmath>
#include <functional>
#include <utility>

#include "Classes/Support/Pricing/KQLuaState.h"
#include "Classes/Support/Pricing/KQScriptLocalStorageInterface.h"
#include "libQorSDK/core/internal/QorLog.h"

// The script's interpreter with what it finds in its registry.
struct KQLuaBridge::Slot {
    Slot(KQLuaBridge* bridge, int32_t slot, const luaL_Reg* functions)
        : caller{bridge, slot, 0}, state(&caller, "qor_engine_ptr_", functions) {}

    // Declared before state, which gets its address: the interpreter is thus closed before the
    // Caller goes away.
    Caller caller;
    KQLuaState state;
};

namespace {

// The functions below are called by scripts: they keep no object with a destructor across a
// Lua call that may fail.
KQLuaBridge::Caller* CallerOf(lua_State* L) {
    return static_cast<KQLuaBridge::Caller*>(KQLuaState::Owner(L));
}

// Each save and post stores the whole record: a script may not make the game do that without
// end.
void CountStore(lua_State* L, KQLuaBridge::Caller& caller) {
    // With 100 stores per entry, the 100th brings the count to 0 and passes; the 101st makes it -1
    // and stops the script.
    if (--caller.storesLeft < 0) {
        KQLuaState::Stop(L, "the script saves or posts too often");
    }
}

int QorSave(lua_State* L) {
    KQLuaBridge::Caller* caller = CallerOf(L);
    // The strict type test refuses numbers, which lua_isstring would accept.
    if (caller && lua_type(L, 1) == LUA_TSTRING) {
        CountStore(L, *caller);
        std::size_t length = 0;
        const char* text = lua_tolstring(L, 1, &length);
        // Built with its length, so that zero bytes inside the text survive.
        caller->bridge->LuaSave(caller->slot, std::string(text, length));
    }
    return 0;
}

// Whole numbers are posted as integers: Lua has only doubles, the server's records count.
Json::Value PostedNumber(double number) {
    constexpr double kLargestExact = 9007199254740992.0;  // 2^53
    // 3.0 is posted as 3, while 2.5 stays a double. The limit also keeps the cast within the range
    // of Int64.
    if (std::trunc(number) == number && std::fabs(number) <= kLargestExact) {
        return Json::Value(static_cast<Json::Int64>(number));
    }
    return Json::Value(number);
}

int QorPost(lua_State* L) {
    KQLuaBridge::Caller* caller = CallerOf(L);
    if (!caller || !lua_istable(L, 1)) {
        return 0;
    }
    // Counted before the record exists, because a stop leaves this function through a Lua error.
    CountStore(L, *caller);
    Json::Value record(Json::objectValue);
    lua_pushnil(L);
    // lua_next takes the key from the stack and pushes the next key and value, so a round must end
    // with just the key left.
    while (lua_next(L, 1) != 0) {
        // A non-finite number has no JSON form: it ends the reading like any other value.
        if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TNUMBER ||
            !std::isfinite(lua_tonumber(L, -1))) {
            // Drops key and value, as no further lua_next will take the key. What was read up to
            // here is still posted.
            lua_pop(L, 2);
            break;
        }
        record[lua_tostring(L, -2)] = PostedNumber(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    caller->bridge->LuaPost(caller->slot, std::move(record));
    return 0;
}

int QorOutput(lua_State* L) {
    KQLuaBridge::Caller* caller = CallerOf(L);
    if (!caller || !lua_istable(L, 1)) {
        return 0;
    }
    KQLuaBridge::Values output;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        // Tested before lua_tostring, which would turn a number key into a string in place and
        // confuse lua_next.
        if (lua_type(L, -2) != LUA_TSTRING) {
            lua_pop(L, 2);
            break;
        }
        KQLuaValue value;
        switch (lua_type(L, -1)) {
            case LUA_TNUMBER:
                value = KQLuaValue::Number(lua_tonumber(L, -1));
                break;
            case LUA_TBOOLEAN:
                value = KQLuaValue::Boolean(lua_toboolean(L, -1) != 0);
                break;
            case LUA_TSTRING:
                // Any text counts as true, whatever it says.
                value = KQLuaValue::Boolean(true);
                break;
            default:
                break;
        }
        output[lua_tostring(L, -2)] = value;
        lua_pop(L, 1);
    }
    // Replaces the slot's whole output, so names missing from this table are gone. Outputs stay in
    // memory and do not count as stores.
    caller->bridge->LuaOutput(caller->slot, std::move(output));
    return 0;
}

const luaL_Reg kBridgeFunctions[] = {
    {"qor_save", QorSave}, {"qor_post", QorPost}, {"qor_output", QorOutput}, {nullptr, nullptr}};

}  // namespace

// Constructor and destructor are defined here because the map's unique_ptr needs the complete
// Slot.
KQLuaBridge::KQLuaBridge() = default;

KQLuaBridge::~KQLuaBridge() = default;

void KQLuaBridge::SetLocalStorage(KQScriptLocalStorageInterface* storage) {
    m_pStorage = storage;
}

void KQLuaBridge::SetScript(int32_t slot, const std::string& text) {
    if (!m_pStorage) {
        QorLog(2, "local storage not found");
        return;
    }
    // The old interpreter and output go first, so that a new script which fails cannot leave old
    // prices behind.
    Close(slot);
    m_mapOutputs.erase(slot);
    auto created = std::make_unique<Slot>(this, slot, kBridgeFunctions);
    if (!created->state.IsOpen()) {
        QorLog(2, "script %d, the interpreter could not be opened", slot);
        return;
    }
    // Run does not pass through CallScript, so the store count is filled here; qor_load then gets
    // a fresh one.
    created->caller.storesLeft = kMaxStoresPerEntry;
    KQLuaState& state = created->state;
    // Only the pointer moves; the Slot stays where it is, so the reference state remains valid.
    m_mapStates[slot] = std::move(created);

    std::string error;
    if (!state.Run(text, error)) {
        // A script that does not run is dropped with whatever it set: its prices are the base.
        QorLog(2, "script %d refused: %s", slot, error.c_str());
        Close(slot);
        m_mapOutputs.erase(slot);
        return;
    }
    std::string saved;
    m_pStorage->LuaLocalLoad(slot, saved);
    // A script without qor_load is fine: CallGlobal then answers MISSING, which CallScript does
    // not treat as a failure.
    CallScript(slot, *m_mapStates[slot], "qor_load",
               [&saved](lua_State* L) { lua_pushlstring(L, saved.data(), saved.size()); });
}

void KQLuaBridge::Input(int32_t slot, const Values& input) {
    const auto found = m_mapStates.find(slot);
    if (found == m_mapStates.end()) {
        QorLog(2, "can find key %d", slot);
        return;
    }
    // The table is built inside the protected call, so running out of memory while filling it
    // fails the call instead of the game.
    CallScript(slot, *found->second, "qor_input", [&input](lua_State* L) {
        lua_createtable(L, 0, static_cast<int>(input.size()));
        for (const auto& [name, value] : input) {
            switch (value.GetKind()) {
                case KQLuaValue::KIND_NUMBER:
                    lua_pushnumber(L, value.GetNumber());
                    break;
                case KQLuaValue::KIND_BOOLEAN:
                    lua_pushboolean(L, value.GetBoolean());
                    break;
                case KQLuaValue::KIND_STRING:
                    lua_pushlstring(L, value.GetString().data(), value.GetString().size());
                    break;
                case KQLuaValue::KIND_NIL:
                    lua_pushnil(L);
                    break;
            }
            // Takes the value off the stack and leaves the table on top as the argument. A nil
            // value leaves the name absent.
            lua_setfield(L, -2, name.c_str());
        }
    });
}

void KQLuaBridge::Close(int32_t slot) {
    // Only the interpreter goes; the last output stays readable through GetOutput unless the
    // caller erases it too.
    m_mapStates.erase(slot);
}

const KQLuaBridge::Values* KQLuaBridge::GetOutput(int32_t slot) const {
    const auto found = m_mapOutputs.find(slot);
    // The pointer leads into the map: a new output changes what it shows, and SetScript or a
    // script stopped at its limits makes it invalid.
    return found == m_mapOutputs.end() ? nullptr : &found->second;
}

void KQLuaBridge::LuaSave(int32_t slot, const std::string& text) {
    if (m_pStorage) {
        m_pStorage->LuaLocalSave(slot, text);
    }
}

void KQLuaBridge::LuaPost(int32_t slot, Json::Value record) {
    if (m_pStorage) {
        m_pStorage->LuaLocalPost(slot, std::move(record));
    }
}

void KQLuaBridge::LuaOutput(int32_t slot, Values output) {
    m_mapOutputs[slot] = std::move(output);
}

void KQLuaBridge::CallScript(int32_t slot, Slot& entry, const char* function,
                             const std::function<void(lua_State*)>& push) {
    // Each entry from the game starts with the full number of stores, whatever the previous one
    // used.
    entry.caller.storesLeft = kMaxStoresPerEntry;
    std::string error;
    if (entry.state.CallGlobal(function, push, error) != KQLuaState::FAILED) {
        return;
    }
    QorLog(1, "%s", error.c_str());
    QorLog(1, "call lua <%s> function error", function);
    // An ordinary script error ends here, with the interpreter and its last output kept for the
    // next input.
    if (entry.state.LimitReached()) {
        QorLog(2, "script %d stopped: over its limits", slot);
        // Destroys entry, so it must not be used after this.
        Close(slot);
        m_mapOutputs.erase(slot);
    }
}
