/*
 * Checks how back and menu keys are passed to the registered handlers. Handlers are called in the
 * order they were added and note each key in a shared journal. A handler may add or remove others
 * while a key is being passed on: a removal counts at once, an addition from the next key.
 */
#include "engine/input/KeyDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyHandler.h"
#include "support/Engine/FreshEngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

class KeyRecorder : public engine::KeyHandler {
public:
    KeyRecorder(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

    void onBackKey() override { note("back"); }
    void onMenuKey() override { note("menu"); }

    // Runs after the key has been noted, so whatever it changes comes after this handler's own
    // entry.
    std::function<void()> m_react;

private:
    void note(const char* key) {
        m_journal.push_back(m_name + " " + key);
        if (m_react) {
            m_react();
        }
    }

    std::string m_name;
    Journal& m_journal;
};

using KeyDispatcherTest = testing_support::FreshEngineFixture;

TEST_F(KeyDispatcherTest, KeysReachEveryHandlerInRegistrationOrder) {
    Journal journal;
    KeyRecorder dialog("dialog", journal), map("map", journal);
    // Added in the reverse of the order they were constructed in, so the journal shows that adding
    // decides.
    engine::keys().add(&map);
    engine::keys().add(&dialog);
    engine::keys().pressBack();
    engine::keys().pressMenu();
    EXPECT_EQ(journal, (Journal{"map back", "dialog back", "map menu", "dialog menu"}));
}

TEST_F(KeyDispatcherTest, RemovalHoldsAtOnceAndAdditionsHearTheNextKey) {
    Journal journal;
    KeyRecorder first("first", journal), second("second", journal), third("third", journal);
    // A back key that closes a dialog: the dialog below it is gone before its turn, and the
    // screen the close opens hears only later keys.
    first.m_react = [&] {
        // The check keeps the second press from adding the third handler again, which would abort
        // the program.
        if (engine::keys().has(&second)) {
            engine::keys().remove(&second);
            engine::keys().add(&third);
        }
    };
    engine::keys().add(&first);
    engine::keys().add(&second);
    engine::keys().pressBack();
    // The third handler was already registered when this press ended, yet it heard nothing of it.
    EXPECT_EQ(journal, (Journal{"first back"}));

    journal.clear();
    engine::keys().pressBack();
    EXPECT_EQ(journal, (Journal{"first back", "third back"}));
    engine::keys().remove(&second);  // not registered: nothing
}

TEST_F(KeyDispatcherTest, RegisteringAHandlerTwiceIsFatal) {
    Journal journal;
    KeyRecorder layer("layer", journal);
    engine::keys().add(&layer);
    // The death test runs the call in a child process, so the abort does not end the test run.
    EXPECT_DEATH(engine::keys().add(&layer), "engine: key handler registered twice");
}

}  // namespace
