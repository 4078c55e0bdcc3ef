#include "KQLuaState.h"

#include <lua.hpp>

#include <cstdlib>

namespace {

// Instructions between two calls of the count hook.
constexpr int kHookInterval = 1000;
// The registry key of the owner: the address is the key, a script cannot name it.
const char kOwnerKey = 0;

KQLuaState::Budget& BudgetOf(lua_State* L) {
    void* budget = nullptr;
    lua_getallocf(L, &budget);
    return *static_cast<KQLuaState::Budget*>(budget);
}

void* Allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize) {
    KQLuaState::Budget& budget = *static_cast<KQLuaState::Budget*>(userData);
    // Without a block, oldSize tells the kind of object, not a size.
    const std::size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        budget.bytesInUse -= held;
        return nullptr;
    }
    if (newSize > held) {
        budget.bytesAllocated += newSize - held;
        if (budget.bytesAllocated > KQLuaState::kAllocationLimit) {
            // The count hook stops the script at its next call.
            budget.stopReason = "the script allocated too much";
            return nullptr;
        }
        if (budget.bytesInUse - held + newSize > KQLuaState::kMemoryLimit) {
            return nullptr;
        }
    }
    void* resized = std::realloc(block, newSize);
    if (!resized) {
        // Lua takes shrinking as never failing; the larger block still holds the data.
        return newSize <= held ? block : nullptr;
    }
    budget.bytesInUse = budget.bytesInUse - held + newSize;
    return resized;
}

void CountHook(lua_State* L, lua_Debug* /*unused*/);

// From now on every instruction fails, so that a pcall in the script cannot swallow the stop
// and carry on.
void StopEveryInstruction(lua_State* L) {
    KQLuaState::Budget& budget = BudgetOf(L);
    budget.limitReached = true;
    budget.hooksLeft = 0;
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
}

void CountHook(lua_State* L, lua_Debug* /*unused*/) {
    KQLuaState::Budget& budget = BudgetOf(L);
    if (--budget.hooksLeft > 0 && !budget.stopReason) {
        return;
    }
    StopEveryInstruction(L);
    luaL_error(L, "%s", budget.stopReason ? budget.stopReason : "the script ran too long");
}

// Calls the base library's function (upvalue 1) with the arguments on the stack.
int CallOriginal(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// load and loadstring, always in text mode.
int LoadTextOnly(lua_State* L) {
    if (lua_gettop(L) < 3) {
        lua_settop(L, 3);
    }
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    return CallOriginal(L);
}

// setmetatable without __gc: Lua runs finalizers with hooks off, where the instruction limit
// cannot stop them. (An object is marked for finalization only when its metatable is set.)
int SetMetatableWithoutFinalizer(lua_State* L) {
    if (lua_istable(L, 2)) {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, 2);
        const bool finalizer = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (finalizer) {
            return luaL_error(L, "finalizers (__gc) are not allowed");
        }
    }
    return CallOriginal(L);
}

// string.rep with a count no result within the memory limit needs: the library loops over
// the count even when the text and the separator are empty.
int RepBounded(lua_State* L) {
    if (luaL_optnumber(L, 2, 0) > static_cast<lua_Number>(KQLuaState::kMemoryLimit)) {
        return luaL_error(L, "string.rep count too large");
    }
    return CallOriginal(L);
}

struct Setup {
    void* owner;
    const char* ownerGlobal;
    const luaL_Reg* functions;
};

int OpenSandbox(lua_State* L) {
    const Setup& setup = *static_cast<const Setup*>(lua_touserdata(L, 1));
    const luaL_Reg libraries[] = {{"_G", luaopen_base},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    for (const char* name : {"dofile", "loadfile"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    const luaL_Reg guarded[] = {{"load", LoadTextOnly},
                                {"loadstring", LoadTextOnly},
                                {"setmetatable", SetMetatableWithoutFinalizer}};
    for (const luaL_Reg& function : guarded) {
        lua_getglobal(L, function.name);
        if (lua_isfunction(L, -1)) {
            lua_pushcclosure(L, function.func, 1);
        }
        lua_setglobal(L, function.name);
    }
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_getfield(L, -1, "rep");
    lua_pushcclosure(L, RepBounded, 1);
    lua_setfield(L, -2, "rep");
    lua_pop(L, 1);
    lua_pushlightuserdata(L, setup.owner);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kOwnerKey);
    lua_pushlightuserdata(L, setup.owner);
    lua_setglobal(L, setup.ownerGlobal);
    for (const luaL_Reg* function = setup.functions; function->name; ++function) {
        lua_pushcfunction(L, function->func);
        lua_setglobal(L, function->name);
    }
    return 0;
}

int RunChunk(lua_State* L) {
    const std::string& text = *static_cast<const std::string*>(lua_touserdata(L, 1));
    const int status = luaL_loadbufferx(L, text.data(), text.size(), "=script", "t");
    if (status != LUA_OK) {
        if (status == LUA_ERRMEM) {
            BudgetOf(L).limitReached = true;
        }
        return lua_error(L);
    }
    lua_call(L, 0, 0);
    return 0;
}

struct GlobalCall {
    const char* name;
    const std::function<void(lua_State*)>* push;
    bool missing;
};

int CallGlobalFunction(lua_State* L) {
    GlobalCall& call = *static_cast<GlobalCall*>(lua_touserdata(L, 1));
    lua_getglobal(L, call.name);
    if (!lua_isfunction(L, -1)) {
        call.missing = true;
        return 0;
    }
    (*call.push)(L);
    lua_call(L, 1, 0);
    return 0;
}

}  // namespace

KQLuaState::KQLuaState(void* owner, const char* ownerGlobal, const luaL_Reg* functions) {
    m_pState = lua_newstate(Allocate, &m_budget);
    if (!m_pState) {
        return;
    }
    Setup setup{owner, ownerGlobal, functions};
    std::string error;
    if (!Protected(OpenSandbox, &setup, error)) {
        lua_close(m_pState);
        m_pState = nullptr;
    }
}

KQLuaState::~KQLuaState() {
    if (m_pState) {
        lua_close(m_pState);
    }
}

bool KQLuaState::Run(const std::string& text, std::string& error) {
    return Protected(RunChunk, const_cast<std::string*>(&text), error);
}

KQLuaState::CallResult KQLuaState::CallGlobal(const char* name,
                                              const std::function<void(lua_State*)>& push,
                                              std::string& error) {
    GlobalCall call{name, &push, false};
    if (!Protected(CallGlobalFunction, &call, error)) {
        return FAILED;
    }
    return call.missing ? MISSING : CALLED;
}

void* KQLuaState::Owner(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kOwnerKey);
    void* owner = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return owner;
}

void KQLuaState::Stop(lua_State* L, const char* reason) {
    BudgetOf(L).stopReason = reason;
    StopEveryInstruction(L);
    luaL_error(L, "%s", reason);
    // luaL_error does not return.
    std::abort();
}

bool KQLuaState::Protected(int (*function)(lua_State*), void* argument, std::string& error) {
    if (!m_pState) {
        error = "the interpreter is not open";
        return false;
    }
    StartEntry();
    lua_pushcfunction(m_pState, function);
    lua_pushlightuserdata(m_pState, argument);
    const int status = lua_pcall(m_pState, 1, 0, 0);
    // A stop also counts when the script caught it and returned before the count hook could
    // raise it again.
    if (status == LUA_OK && !m_budget.stopReason) {
        return true;
    }
    if (status == LUA_ERRMEM || m_budget.stopReason) {
        m_budget.limitReached = true;
    }
    if (m_budget.stopReason) {
        error = m_budget.stopReason;
    } else {
        // Only a string is read: converting another value could itself fail.
        error = lua_type(m_pState, -1) == LUA_TSTRING ? lua_tostring(m_pState, -1)
                                                      : "(error object is not a string)";
    }
    if (status != LUA_OK) {
        lua_pop(m_pState, 1);
    }
    return false;
}

void KQLuaState::StartEntry() {
    m_budget.hooksLeft = kInstructionLimit / kHookInterval;
    m_budget.limitReached = false;
    m_budget.stopReason = nullptr;
    m_budget.bytesAllocated = 0;
    lua_sethook(m_pState, CountHook, LUA_MASKCOUNT, kHookInterval);
}
