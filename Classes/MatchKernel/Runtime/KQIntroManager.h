#pragma once
// The tutorial manager. Only what the runtime calls is declared here; the manager comes with
// the tutorials. It is a session object.

#include <memory>

class KQIntroductionTable;
class KQUserData;

class KQIntroManager {
public:
    virtual ~KQIntroManager() = default;
    // Binds the manager to the user's progress record; true.
    virtual bool Init(std::shared_ptr<KQIntroductionTable> table,
                      std::shared_ptr<KQUserData> userData) = 0;
    // Deactivates and drops the active tutorial.
    virtual void CancelIntroduction() = 0;
    // An enter-world-map tutorial is due.
    virtual bool HasEnterWorldMap() const = 0;
};
