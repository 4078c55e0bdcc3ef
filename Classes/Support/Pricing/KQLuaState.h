#pragma once
// One Lua 5.2 interpreter for a script from the game server, kept in a sandbox: only the
// base, table, string and math libraries (without dofile and loadfile; load takes text chunks
// only; setmetatable refuses finalizers; string.rep counts stay within the memory limit), at
// most kMemoryLimit bytes live, and each entry from the game (running the script or calling
// one of its functions) at most about kInstructionLimit instructions and kAllocationLimit
// bytes allocated. A script over a limit fails with a Lua error and the state reports
// LimitReached until the next entry.
//
//   KQLuaState state(&owner, "owner_ptr", functions);
//   std::string error;
//   if (!state.Run(scriptText, error)) QorLog(2, "%s", error.c_str());

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct lua_State;
struct luaL_Reg;

class KQLuaState {
public:
    static constexpr std::size_t kMemoryLimit = 4 * 1024 * 1024;
    static constexpr int64_t kInstructionLimit = 5000000;
    // Bytes an entry may allocate in all, garbage included: one instruction of the string
    // library can copy megabytes, which the instruction count does not see.
    static constexpr std::size_t kAllocationLimit = 32 * 1024 * 1024;

    // Registers the functions (terminated by a null name) as globals and keeps owner in the
    // registry, where the functions find it (Owner), and as the global ownerGlobal, which
    // scripts may read or change without effect on the functions. IsOpen is false when that
    // failed.
    KQLuaState(void* owner, const char* ownerGlobal, const luaL_Reg* functions);
    ~KQLuaState();
    KQLuaState(const KQLuaState&) = delete;
    KQLuaState& operator=(const KQLuaState&) = delete;

    bool IsOpen() const { return m_pState != nullptr; }
    // Whether the last entry ran out of instructions or memory.
    bool LimitReached() const { return m_budget.limitReached; }

    // Loads the text as a text chunk and runs it; false with the error text.
    bool Run(const std::string& text, std::string& error);

    enum CallResult { CALLED, MISSING, FAILED };
    // Calls the global function of the name with the one argument push leaves on the stack;
    // MISSING when the global is not a function, FAILED with the error text on a Lua error.
    // push must not keep objects with destructors across its Lua calls.
    CallResult CallGlobal(const char* name, const std::function<void(lua_State*)>& push,
                          std::string& error);

    // The owner given to the state that L belongs to.
    static void* Owner(lua_State* L);
    // From a registered function: stops the script as the instruction limit does (a Lua error
    // with the reason now and at every instruction after, until the entry ends) and counts as
    // over a limit. Does not return.
    [[noreturn]] static void Stop(lua_State* L, const char* reason);

    // What the allocator and the instruction hook count for one state.
    struct Budget {
        std::size_t bytesInUse = 0;
        std::size_t bytesAllocated = 0;
        int64_t hooksLeft = 0;
        bool limitReached = false;
        // Why a registered function stopped the script; null when none did.
        const char* stopReason = nullptr;
    };

private:
    bool Protected(int (*function)(lua_State*), void* argument, std::string& error);
    void StartEntry();

    Budget m_budget;
    lua_State* m_pState = nullptr;
};
