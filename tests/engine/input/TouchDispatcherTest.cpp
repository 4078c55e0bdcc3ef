/*
 * Checks how touches travel through the dispatcher. A new touch is offered to handlers by
 * ascending priority, and those that return true hold it and hear its later events. A holder
 * registered as swallowing ends the walk, so handlers behind it are not reached. The recorders
 * write every call to a journal and can react from inside it, which lets the tests change
 * priorities, handlers and claims in the middle of a dispatch. A touch is known by its id from
 * began until it ends or is cancelled.
 */
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/input/TouchHandler.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/FreshEngineFixture.h"

namespace {

using Journal = std::vector<std::string>;
using React = std::function<void(engine::Touch*)>;

// Notes every call as "<name> <event>"; claims when told to; runs a reaction after each
// event that has one.
class Recorder : public engine::TouchHandler {
public:
    Recorder(std::string name, Journal& journal, bool claims = true)
        : m_name(std::move(name)), m_journal(journal), m_claims(claims) {}

    bool touchBegan(engine::Touch* touch) override {
        // The reaction runs before the answer is returned, so at that moment this handler does not
        // hold the touch yet.
        note("began", touch, m_onBegan);
        return m_claims;
    }
    void touchMoved(engine::Touch* touch) override { note("moved", touch, m_onMoved); }
    void touchEnded(engine::Touch* touch) override { note("ended", touch, m_onEnded); }
    void touchCancelled(engine::Touch* touch) override { note("cancelled", touch, m_onCancelled); }

    React m_onBegan;
    React m_onMoved;
    React m_onEnded;
    React m_onCancelled;

private:
    void note(const char* event, engine::Touch* touch, const React& react) {
        // Noted before the reaction, so calls the reaction sets off appear after the event that
        // caused them.
        m_journal.push_back(m_name + " " + event);
        if (react) {
            react(touch);
        }
    }

    std::string m_name;
    Journal& m_journal;
    bool m_claims;
};

class TouchDispatcherTest : public testing_support::FreshEngineFixture {
protected:
    engine::TouchDispatcher& touches() { return engine::TouchDispatcher::shared(); }

    Journal m_journal;
};

TEST_F(TouchDispatcherTest, AsksByAscendingPriorityWithTiesInRegistrationOrder) {
    // None of them claims, so no walk is cut short and the full order can be read from began
    // alone.
    Recorder c("C", m_journal, false), a("A", m_journal, false), b("B", m_journal, false),
        d("D", m_journal, false);
    touches().addHandler(&c, 0, false);
    touches().addHandler(&a, -100, false);
    touches().addHandler(&b, 0, false);
    touches().addHandler(&d, 5, false);
    touches().began(1, {0, 0});
    EXPECT_EQ(m_journal, (Journal{"A began", "C began", "B began", "D began"}));

    // Among its new peers a handler keeps its place by registration: B came after A.
    m_journal.clear();
    // D moves to the front. B joins A at -100 and, having been registered after it, comes second
    // there; C stays at 0 and is now last.
    touches().setPriority(&d, -200);
    touches().setPriority(&b, -100);
    // A new id, because touch 1 is still down and a second began for it would be ignored.
    touches().began(2, {0, 0});
    EXPECT_EQ(m_journal, (Journal{"D began", "A began", "B began", "C began"}));
}

struct SwallowCase {
    const char* what;
    bool firstClaims;
    bool firstSwallows;
    Journal expected;
};

TEST_F(TouchDispatcherTest, SwallowingClaimerStopsTheWalkAndKeepsTheTouchToItself) {
    // Swallowing needs a claim to have any effect: in the last case A declines, so B is still
    // asked and alone hears the rest.
    const SwallowCase cases[] = {
        {"claims and swallows", true, true, {"A began", "A moved", "A ended"}},
        {"claims, does not swallow",
         true,
         false,
         {"A began", "B began", "A moved", "B moved", "A ended", "B ended"}},
        {"swallows but declines", false, true, {"A began", "B began", "B moved", "B ended"}},
    };
    for (const SwallowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate dispatcher for each case, so no handler or touch carries over from the one
        // before.
        engine::TouchDispatcher dispatcher;
        Journal journal;
        Recorder a("A", journal, c.firstClaims), b("B", journal);
        dispatcher.addHandler(&a, -1, c.firstSwallows);
        dispatcher.addHandler(&b, 0, false);
        dispatcher.began(7, {1, 1});
        dispatcher.moved(7, {2, 2});
        dispatcher.ended(7, {2, 2});
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(TouchDispatcherTest, MovesAndEndsStopAfterASwallowingHolder) {
    // Both hold the touch; then the swallower comes first.
    Recorder holder("holder", m_journal), swallower("swallower", m_journal);
    touches().addHandler(&holder, -1, false);
    touches().addHandler(&swallower, 0, true);
    touches().began(1, {0, 0});
    // Both have claimed by now, since the one that does not swallow was asked first. At priority 1
    // the holder falls behind the swallower at 0, and the move stops before reaching it.
    touches().setPriority(&holder, 1);
    touches().moved(1, {1, 0});
    touches().ended(1, {1, 0});
    EXPECT_EQ(m_journal,
              (Journal{"holder began", "swallower began", "swallower moved", "swallower ended"}));
    // Forgotten by the holder the end did not reach as well.
    EXPECT_TRUE(touches().entryFor(&holder)->claimed().empty());
}

TEST_F(TouchDispatcherTest, OnlyHoldersHearMovesAndEndsAndAnEndUnclaims) {
    Recorder a("A", m_journal), b("B", m_journal, false), c("C", m_journal);
    touches().addHandler(&a, 0, false);
    touches().addHandler(&b, 0, false);
    touches().addHandler(&c, 0, false);
    touches().began(1, {0, 0});
    // Fetched while the finger is down; after the end the same id gives null.
    engine::Touch* touch = touches().touchFor(1);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touches().entryFor(&a)->claimed().size(), 1u);
    EXPECT_TRUE(touches().entryFor(&c)->holds(touch));
    EXPECT_FALSE(touches().entryFor(&b)->holds(touch));

    m_journal.clear();
    // B declined at began, so it is passed over although it is still registered.
    touches().moved(1, {3, 4});
    touches().ended(1, {3, 4});
    EXPECT_EQ(m_journal, (Journal{"A moved", "C moved", "A ended", "C ended"}));
    EXPECT_TRUE(touches().entryFor(&a)->claimed().empty());
    EXPECT_TRUE(touches().entryFor(&c)->claimed().empty());
    EXPECT_EQ(touches().touchFor(1), nullptr);
}

TEST_F(TouchDispatcherTest, SystemCancelGoesToHoldersLikeAnEnd) {
    Recorder a("A", m_journal), b("B", m_journal, false);
    touches().addHandler(&a, 0, false);
    touches().addHandler(&b, 0, false);
    touches().began(1, {0, 0});
    // Ends the touch like ended() does: the holder is told, its claim is dropped and the id is
    // forgotten.
    touches().cancelled(1, {0, 0});
    EXPECT_EQ(m_journal, (Journal{"A began", "B began", "A cancelled"}));
    EXPECT_TRUE(touches().entryFor(&a)->claimed().empty());
    EXPECT_EQ(touches().touchFor(1), nullptr);
}

TEST_F(TouchDispatcherTest, TouchKeepsItsStartAndPreviousLocations) {
    Recorder a("A", m_journal);
    touches().addHandler(&a, 0, false);
    touches().began(4, {1, 2});
    engine::Touch* touch = touches().touchFor(4);
    // With no move yet, the previous location is the start.
    EXPECT_EQ(touch->previousLocation(), (engine::Point{1, 2}));
    touches().moved(4, {5, 6});
    touches().moved(4, {7, 8});
    // Each move shifts the current location into the previous one: after (5, 6) and (7, 8) the
    // previous is (5, 6), while the start stays (1, 2). The same object is updated, so the pointer
    // fetched after began still serves.
    EXPECT_EQ(touch->id(), 4);
    EXPECT_EQ(touch->location(), (engine::Point{7, 8}));
    EXPECT_EQ(touch->previousLocation(), (engine::Point{5, 6}));
    EXPECT_EQ(touch->startLocation(), (engine::Point{1, 2}));
}

// A list that lets the buttons in it see a touch until the finger has travelled more than 10
// units, then cancels the touch for everyone and takes it over.
TEST_F(TouchDispatcherTest, CancelReachesEveryHolderAndAStealerThenHoldsTheTouchAlone) {
    Recorder list("list", m_journal), button("button", m_journal), other("other", m_journal);
    // Set while the list itself cancels the touch, so that its cancel handler can tell its own
    // cancel from one that comes from outside.
    bool stealing = false;
    // Keeps the takeover to one time. Without it the move to 20 would cancel and claim again,
    // since the distance is still above 10.
    bool stolen = false;
    list.m_onMoved = [&](engine::Touch* touch) {
        const float dx = touch->location().x - touch->startLocation().x;
        if (!stolen && std::fabs(dx) > 10) {
            stolen = true;
            stealing = true;
            // Tells every holder before it returns, the list included, and drops their claims. The
            // list must claim after this; a claim made before would be dropped with the others.
            touches().cancel({touch});
            stealing = false;
            touches().entryFor(&list)->claim(touch);
        }
    };
    // Extends the entry just written, as the note is made before the reaction runs.
    list.m_onCancelled = [&](engine::Touch*) { m_journal.back() += stealing ? " (stealing)" : ""; };
    touches().addHandler(&list, -200, false);
    touches().addHandler(&button, -100, false);
    touches().addHandler(&other, 0, false);
    touches().began(1, {0, 0});
    // Exactly 10 is not more than 10, so all three holders still get this move; 11 is the first to
    // cross the limit.
    touches().moved(1, {10, 0});
    EXPECT_EQ(m_journal, (Journal{"list began", "button began", "other began", "list moved",
                                  "button moved", "other moved"}));

    m_journal.clear();
    touches().moved(1, {11, 0});
    // The holders behind the stealer lost the touch in this very dispatch: no move for them.
    EXPECT_EQ(m_journal, (Journal{"list moved", "list cancelled (stealing)", "button cancelled",
                                  "other cancelled"}));
    engine::Touch* touch = touches().touchFor(1);
    EXPECT_TRUE(touches().entryFor(&list)->holds(touch));
    EXPECT_FALSE(touches().entryFor(&button)->holds(touch));

    // The button under the finger hears nothing more, so it never fires.
    m_journal.clear();
    touches().moved(1, {20, 0});
    // The end goes to the one holder left, so the button gets neither an end nor a second cancel.
    touches().ended(1, {20, 0});
    EXPECT_EQ(m_journal, (Journal{"list moved", "list ended"}));
}

TEST_F(TouchDispatcherTest, RemovedHandlersAreSkippedAtOnce) {
    Recorder a("A", m_journal), b("B", m_journal), c("C", m_journal);
    // B is removed while began is still being passed on, before its turn, so it is never asked.
    a.m_onBegan = [&](engine::Touch*) { touches().remove(&b); };
    // A and C each remove themselves during the first move. The walk carries on past A to C, and
    // the second move and the end find no handler.
    c.m_onMoved = [&](engine::Touch*) { touches().remove(&c); };
    a.m_onMoved = [&](engine::Touch*) { touches().remove(&a); };
    touches().addHandler(&a, 0, false);
    touches().addHandler(&b, 0, false);
    touches().addHandler(&c, 0, false);
    touches().began(1, {0, 0});
    touches().moved(1, {1, 0});
    touches().moved(1, {2, 0});
    touches().ended(1, {2, 0});
    EXPECT_EQ(m_journal, (Journal{"A began", "C began", "A moved", "C moved"}));
    EXPECT_EQ(touches().entryFor(&a), nullptr);
    touches().remove(&a);  // no longer registered: nothing
}

TEST_F(TouchDispatcherTest, HandlersAddedDuringADispatchJoinTheNextOne) {
    Recorder a("A", m_journal), late("late", m_journal);
    a.m_onBegan = [&](engine::Touch*) {
        // Without this check the second began would register the handler again, which is fatal.
        if (!touches().entryFor(&late)) {
            touches().addHandler(&late, -1, false);
        }
    };
    touches().addHandler(&a, 0, false);
    touches().began(1, {0, 0});
    // Registered by now and first by priority, but it never claimed touch 1, so it does not hear
    // the move.
    touches().moved(1, {1, 0});
    EXPECT_EQ(m_journal, (Journal{"A began", "A moved"}));

    m_journal.clear();
    // A new touch is offered to the late handler, and at priority -1 it comes before A.
    touches().began(2, {0, 0});
    EXPECT_EQ(m_journal, (Journal{"late began", "A began"}));
}

TEST_F(TouchDispatcherTest, EventsForTouchesInTheWrongStateAreLoggedAndIgnored) {
    testing_support::EngineLogCapture log;
    Recorder a("A", m_journal);
    touches().addHandler(&a, 0, false);
    touches().began(1, {0, 0});
    engine::Touch* first = touches().touchFor(1);
    // The id is already down, so the running touch is kept as it is and the handler is not asked
    // again.
    touches().began(1, {5, 5});
    EXPECT_EQ(touches().touchFor(1), first);
    // Touch 2 never began. Each of the three calls logs its own line and reaches no handler.
    touches().moved(2, {0, 0});
    touches().ended(2, {0, 0});
    touches().cancelled(2, {0, 0});
    EXPECT_EQ(m_journal, (Journal{"A began"}));
    std::vector<std::string> texts;
    for (const auto& line : log.lines()) {
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"touch 1 began while already down: ignored",
                                               "touch 2 moved but is not down: ignored",
                                               "touch 2 ended but is not down: ignored",
                                               "touch 2 cancelled but is not down: ignored"}));
}

// A layer: an engine object that handles touches.
class LayerLike : public engine::Object, public engine::TouchHandler {
public:
    // Claims the touch, which gives it a holder whose count can be seen below.
    bool touchBegan(engine::Touch*) override { return true; }
};

TEST_F(TouchDispatcherTest, RetainsNoHandlerAndHoldsTouchesOnlyWhileDown) {
    auto* layer = new LayerLike;
    touches().addHandler(layer, 0, true);
    // Still 1 after registering: the dispatcher keeps a bare pointer, so the owner has to keep the
    // handler alive while it is registered.
    EXPECT_EQ(layer->retainCount(), 1u);
    touches().began(1, {0, 0});
    engine::Touch* touch = touches().touchFor(1);
    // The dispatcher's and the holder's counts.
    EXPECT_EQ(touch->retainCount(), 2u);
    // Holds the touch past its end so that its count can still be read. The end then takes the
    // count from 3 to 1, leaving this one.
    touch->retain();
    touches().ended(1, {0, 0});
    EXPECT_EQ(touch->retainCount(), 1u);
    touch->release();
    EXPECT_EQ(layer->retainCount(), 1u);
    // Has to come before the release, which destroys the layer and would leave the dispatcher with
    // a dangling pointer.
    touches().remove(layer);
    layer->release();
}

TEST_F(TouchDispatcherTest, RegisteringAHandlerTwiceIsFatal) {
    Recorder a("A", m_journal);
    touches().addHandler(&a, 0, false);
    // The handler alone decides what counts as a repeat: another priority and another swallow
    // setting do not make it a new registration.
    EXPECT_DEATH(touches().addHandler(&a, 5, true), "engine: touch handler registered twice");
}

}  // namespace
