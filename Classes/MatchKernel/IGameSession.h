#pragma once
// An object bound to the user session: it is listed while it lives and forgets what belongs
// to the user when the session is cleared (logout, user switch). Main thread only.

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
};
