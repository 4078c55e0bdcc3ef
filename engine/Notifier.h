#pragma once
// Named notifications to observers, in registration order. Observers are not retained: one
// removes itself (removeAll) before it dies; nodes do so in their destructor. An observer removed
// during a post is not called later in that post; one added during a post is called from the next
// post on. Adding the same observer and name again replaces the function in place.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class Notifier {
public:
    using Handler = std::function<void(Object* payload)>;

    // The process-wide instance, created on first use; dropped by engine::resetForTests().
    static Notifier& shared();
    // The instance if it exists: for destructors, which must not make a new one.
    static Notifier* sharedIfAny();
    static void purgeShared();

    void add(Object* observer, const std::string& name, Handler handler);
    void remove(Object* observer, const std::string& name);
    void removeAll(Object* observer);
    void post(const std::string& name, Object* payload = nullptr);

private:
    struct Entry {
        Object* observer;
        std::string name;
        Handler handler;
        bool removed = false;
    };

    void settle();

    std::vector<Entry> m_entries;
    int m_posting = 0;
};

}  // namespace engine
