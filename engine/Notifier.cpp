/*
 * Keeps observers in one list and calls those whose name matches a post. Removal only marks an
 * entry; settle erases the marked ones once no post is running, so the indexes used by running
 * posts, nested ones included, stay valid.
 */
#include "Notifier.h"

#include "EngineFail.h"

namespace engine {

namespace {

std::unique_ptr<Notifier> g_shared;

}  // namespace

Notifier& Notifier::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<Notifier>();
    }
    return *g_shared;
}

Notifier* Notifier::sharedIfAny() {
    return g_shared.get();
}

void Notifier::purgeShared() {
    // Moved out first, so that destructors run by dropping the handlers find no instance through
    // sharedIfAny.
    std::unique_ptr<Notifier> dropped = std::move(g_shared);
}

void Notifier::add(Object* observer, const std::string& name, Handler handler) {
    if (!observer || !handler) {
        fail("Notifier::add of '" + name + "' needs an observer and a handler");
    }
    for (Entry& entry : m_entries) {
        // A marked entry is not revived: an observer removed and added again during a post gets a
        // new entry at the end, which that post does not reach.
        if (entry.observer == observer && entry.name == name && !entry.removed) {
            entry.handler = std::move(handler);
            return;
        }
    }
    m_entries.push_back({observer, name, std::move(handler)});
}

void Notifier::remove(Object* observer, const std::string& name) {
    for (Entry& entry : m_entries) {
        if (entry.observer == observer && entry.name == name) {
            entry.removed = true;
        }
    }
    settle();
}

void Notifier::removeAll(Object* observer) {
    for (Entry& entry : m_entries) {
        if (entry.observer == observer) {
            entry.removed = true;
        }
    }
    settle();
}

void Notifier::post(const std::string& name, Object* payload) {
    ++m_posting;
    // Entries added meanwhile lie beyond `count`; the handler is copied, since a handler
    // may add entries (moving the list) or replace itself.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Checked at each step, since an earlier handler may have removed this entry.
        if (m_entries[i].removed || m_entries[i].name != name) {
            continue;
        }
        Handler handler = m_entries[i].handler;
        handler(payload);
    }
    --m_posting;
    settle();
}

void Notifier::settle() {
    if (m_posting == 0) {
        std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
    }
}

}  // namespace engine
