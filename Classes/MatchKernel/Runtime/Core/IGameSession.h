#pragma once
// An object bound to the user session: it is listed while it lives and forgets what belongs
// to the user when the session is cleared (logout, user switch). The list is guarded, so
// objects may be made and dropped on any thread (the level tools make progress records on
// worker threads); clearing the session belongs to the main thread.

class IGameSession {
public:
    // Appends the object to the list of session objects.
    IGameSession();
    // Removes it from the list; the others keep their order.
    virtual ~IGameSession();
    IGameSession(const IGameSession&) = delete;
    IGameSession& operator=(const IGameSession&) = delete;

    virtual void OnSessionCleared() = 0;

    // Calls OnSessionCleared on every listed object, in the order they were created.
    static void ClearUserSession();
    // Empties the list, so that objects a test left alive are no longer called (tests).
    static void ResetForTests();
};
