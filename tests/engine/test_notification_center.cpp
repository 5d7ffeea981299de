// Notifications by name: delivery order, removal, and changes made while posting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/notification_center.h"

namespace {

using engine::NotificationCenter;
using engine::Ref;

// Reports its own construction and destruction through a flag owned by the test, so a test can ask
// whether the object is gone without touching freed memory. The flag has to outlive the payload.
struct Payload : Ref {
    explicit Payload(bool* alive) : alive_(alive) { *alive_ = true; }
    ~Payload() override { *alive_ = false; }
    bool* alive_;
};

// Distinct observer identities.
int observerA, observerB, observerC;

class NotificationCenterTest : public ::testing::Test {
protected:
    // The handler copies the label but reaches calls_ through this, so it may run only while the
    // fixture exists. A null object gives "C", a non-null one "C+object".
    NotificationCenter::Handler record(std::string label) {
        return [this, label](Ref* object) { calls_.push_back(label + (object ? "+object" : "")); };
    }
    NotificationCenter center_;
    std::vector<std::string> calls_;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrder) {
    // B is registered before A so that the expected order can come only from the order of
    // registration, not from the labels.
    center_.addObserver(&observerB, "event_come_to_foreground", record("B"));
    center_.addObserver(&observerA, "event_come_to_foreground", record("A"));
    center_.addObserver(&observerC, "other", record("C"));
    center_.post("event_come_to_foreground");
    EXPECT_EQ(calls_, (std::vector<std::string>{"B", "A"}));

    calls_.clear();
    bool alive = false;
    auto* payload = new Payload(&alive);
    center_.post("other", payload);
    EXPECT_EQ(calls_, (std::vector<std::string>{"C+object"}));
    EXPECT_EQ(payload->referenceCount(), 1u);  // retained only during the post
    payload->release();

    calls_.clear();
    center_.post("nobody listens");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(NotificationCenterTest, RemovalByObserverOrByObserverAndName) {
    struct Case {
        const char* label;
        void (*remove)(NotificationCenter&);
        std::vector<std::string> expected;  // calls for a post of "one" then "two"
    };
    // The set-up below registers A1 and B1 for "one" and A2 for "two". Removing A from "one" alone
    // therefore leaves B1 and A2, while removing A altogether leaves just B1.
    const Case cases[] = {
        {"observer", [](NotificationCenter& c) { c.removeObserver(&observerA); }, {"B1"}},
        {"observer and name", [](NotificationCenter& c) { c.removeObserver(&observerA, "one"); }, {"B1", "A2"}},
        {"unknown name", [](NotificationCenter& c) { c.removeObserver(&observerA, "three"); }, {"A1", "B1", "A2"}},
        {"everything", [](NotificationCenter& c) { c.removeAllObservers(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own center, but the handlers still write to the fixture's calls_,
        // which is why that is cleared as well.
        NotificationCenter center;
        calls_.clear();
        center.addObserver(&observerA, "one", record("A1"));
        center.addObserver(&observerB, "one", record("B1"));
        center.addObserver(&observerA, "two", record("A2"));
        c.remove(center);
        center.post("one");
        center.post("two");
        EXPECT_EQ(calls_, c.expected);
    }
}

TEST_F(NotificationCenterTest, AddingTheSameObserverAndNameAgainReplacesTheHandler) {
    center_.addObserver(&observerA, "n", record("old"));
    center_.addObserver(&observerA, "n", record("new"));
    center_.post("n");
    EXPECT_EQ(calls_, (std::vector<std::string>{"new"}));
    EXPECT_EQ(center_.observerCount("n"), 1u);
}

TEST_F(NotificationCenterTest, ObserversChangedDuringAPostAreSafe) {
    // The handler goes on using its captured this after removing itself, so the center must keep a
    // running handler alive until it returns.
    center_.addObserver(&observerA, "n", [this](Ref*) {
        calls_.push_back("A");
        center_.removeObserver(&observerA);  // itself, while running
        center_.removeObserver(&observerB);  // a later one: not called any more
        center_.addObserver(&observerC, "n", record("C"));  // waits for the next post
    });
    center_.addObserver(&observerB, "n", record("B"));
    center_.post("n");
    EXPECT_EQ(calls_, (std::vector<std::string>{"A"}));
    calls_.clear();
    // The second post shows that C really was added and that A and B stayed removed.
    center_.post("n");
    EXPECT_EQ(calls_, (std::vector<std::string>{"C"}));
}

TEST_F(NotificationCenterTest, ReplacingAndClearingDuringAPostAreSafe) {
    // The post of "n" runs A, the nested post runs B's other handler, and then everything is
    // cleared. Neither "A again" nor B's handler for "n" gets a turn.
    center_.addObserver(&observerA, "n", [this](Ref*) {
        calls_.push_back("A");
        center_.addObserver(&observerA, "n", record("A again"));  // replaces the running handler
        center_.post("nested");
        center_.removeAllObservers();
    });
    center_.addObserver(&observerB, "n", record("B"));
    center_.addObserver(&observerB, "nested", record("nested"));
    center_.post("n");
    EXPECT_EQ(calls_, (std::vector<std::string>{"A", "nested"}));
    EXPECT_EQ(center_.observerCount("n"), 0u);
}

TEST_F(NotificationCenterTest, PostedObjectLivesUntilThePostEnds) {
    bool alive = false;
    Payload* payload = new Payload(&alive);
    bool seenAlive = false;
    // The count falls from two to one here, leaving the reference held by the post. The second
    // handler still sees the object, which dies when the post returns.
    center_.addObserver(&observerA, "n", [](Ref* object) { object->release(); });  // drops the owner's reference
    center_.addObserver(&observerB, "n", [&](Ref*) { seenAlive = alive; });
    center_.post("n", payload);
    EXPECT_TRUE(seenAlive);
    EXPECT_FALSE(alive);
}

}  // namespace
