// Touch dispatch: targeted delegates by priority with claims and swallowing,
// standard delegates after them, and delegates changed during a dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/touch.h"
#include "engine/touch_dispatcher.h"
#include "engine_fixture.h"

namespace {

using engine::RefPtr;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchSet;

// The log of the running test, reached through a global because the delegates know nothing of the
// fixture. SetUp points it at log_ and TearDown clears it.
std::vector<std::string>* gLog = nullptr;

// Logs each call as name, phase and touch id, so touch 1 beginning on "menu" gives "menu.began1".
// Its answer to touchBegan is fixed at construction, and onBegan lets a test change the dispatcher
// in the middle of a dispatch.
class Targeted : public engine::Ref, public engine::TargetedTouchDelegate {
public:
    Targeted(std::string name, bool claims) : name_(std::move(name)), claims_(claims) {}
    bool touchBegan(Touch* t) override {
        gLog->push_back(name_ + ".began" + std::to_string(t->id()));
        // The hook is empty unless a test sets it, and calling an empty std::function would throw.
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(Touch* t) override { gLog->push_back(name_ + ".moved" + std::to_string(t->id())); }
    void touchEnded(Touch* t) override { gLog->push_back(name_ + ".ended" + std::to_string(t->id())); }
    void touchCancelled(Touch* t) override { gLog->push_back(name_ + ".cancelled" + std::to_string(t->id())); }
    std::function<void()> onBegan;

private:
    std::string name_;
    bool claims_;
};

// Receives a whole set of touches in one call and logs it as one entry with the ids joined, so
// touches 1 and 2 ending together give "ended12".
class Standard : public engine::Ref, public engine::StandardTouchDelegate {
public:
    explicit Standard(std::string name) : name_(std::move(name)) {}
    void touchesBegan(const TouchSet& s) override { record("began", s); }
    void touchesMoved(const TouchSet& s) override { record("moved", s); }
    void touchesEnded(const TouchSet& s) override { record("ended", s); }
    void touchesCancelled(const TouchSet& s) override { record("cancelled", s); }

private:
    void record(const char* what, const TouchSet& s) {
        std::string ids;
        for (Touch* t : s) ids += std::to_string(t->id());
        gLog->push_back(name_ + "." + what + ids);
    }
    std::string name_;
};

class TouchPriorityTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog = &log_;
        t1_ = RefPtr<Touch>(Touch::create(1));
        t2_ = RefPtr<Touch>(Touch::create(2));
    }
    void TearDown() override {
        // The dispatcher is shared between tests. A delegate left registered would be called in
        // the next one, so all go before the log pointer is cleared.
        dispatcher().removeAllDelegates();
        t1_.reset();
        t2_.reset();
        gLog = nullptr;
        EngineTest::TearDown();
    }
    static TouchDispatcher& dispatcher() { return TouchDispatcher::shared(); }
    // The dispatcher keeps the delegate alive once it is registered, so the returned plain pointer
    // can be used until the delegate is removed.
    Targeted* targeted(const char* name, bool claims, int priority, bool swallows) {
        auto* d = engine::makeAutoreleased<Targeted>(name, claims);
        dispatcher().addTargetedDelegate(d, priority, swallows);
        return d;
    }
    Standard* standard(const char* name, int priority = 0) {
        auto* d = engine::makeAutoreleased<Standard>(name);
        dispatcher().addStandardDelegate(d, priority);
        return d;
    }
    // The set with touch 1 alone, for tests that need one finger.
    TouchSet one() const { return {t1_.get()}; }

    std::vector<std::string> log_;
    RefPtr<Touch> t1_, t2_;
};

TEST_F(TouchPriorityTest, LowerNumbersFirstThenNewestRegistrationFirst) {
    targeted("zero", false, 0, false);
    targeted("menu", false, -128, true);
    targeted("zero-later", false, 0, false);
    targeted("strip", false, -150, false);
    targeted("menu-later", false, -128, true);
    // Nobody claims, so the touch passes all five and the log shows the full order: -150, then the
    // two at -128 with the newer first, then the two at 0 likewise.
    dispatcher().touchesBegan(one());
    EXPECT_EQ(log_, (std::vector<std::string>{"strip.began1", "menu-later.began1", "menu.began1",
                                              "zero-later.began1", "zero.began1"}));
}

TEST_F(TouchPriorityTest, ASwallowingClaimStopsTheTouch) {
    targeted("strip", true, -150, false);  // claims, lets it through
    targeted("menu", true, -128, true);    // claims and swallows
    targeted("later", true, 0, false);
    standard("layer");
    // The strip claims but lets the touch go on; the menu claims and swallows it. So "later" and
    // the layer are not asked, and the move and the end go to strip and menu alone.
    dispatcher().touchesBegan(one());
    dispatcher().touchesMoved(one());
    dispatcher().touchesEnded(one());
    EXPECT_EQ(log_, (std::vector<std::string>{"strip.began1", "menu.began1", "strip.moved1", "menu.moved1",
                                              "strip.ended1", "menu.ended1"}));
}

TEST_F(TouchPriorityTest, UnclaimedAndUnswallowedTouchesReachStandardDelegates) {
    targeted("miss", false, -128, true);  // swallows only what it claims
    targeted("panel", true, 0, false);    // claims without swallowing
    standard("layer");
    dispatcher().touchesBegan(one());
    // "miss" did not claim the touch, so it gets no end; the panel claimed it and the layer saw it
    // begin, so both do.
    dispatcher().touchesEnded(one());
    EXPECT_EQ(log_, (std::vector<std::string>{"miss.began1", "panel.began1", "layer.began1", "panel.ended1",
                                              "layer.ended1"}));
}

TEST_F(TouchPriorityTest, MovesAndEndsGoOnlyToTheDelegatesThatClaimed) {
    targeted("claims", true, 0, false);
    dispatcher().touchesBegan({t1_.get()});
    dispatcher().touchesMoved({t2_.get()});  // never began for anybody
    dispatcher().touchesCancelled({t1_.get()});
    dispatcher().touchesMoved({t1_.get()});  // the claim ended with the cancel
    // Of the four events only two are logged: the move of touch 2 has no claim, and the last move
    // comes after touch 1 was cancelled.
    EXPECT_EQ(log_, (std::vector<std::string>{"claims.began1", "claims.cancelled1"}));
}

TEST_F(TouchPriorityTest, StandardDelegatesGetOnlyTheTouchesTheySawBegin) {
    standard("early");
    dispatcher().touchesBegan({t1_.get()});
    standard("late");  // a layer that comes on stage while the finger is down
    dispatcher().touchesMoved({t1_.get()});
    dispatcher().touchesBegan({t2_.get()});
    // The set is filtered for each delegate: "late" saw only touch 2 begin and gets "ended2",
    // while "early" saw both and gets "ended12". At equal priority the newer one is called first.
    dispatcher().touchesEnded({t1_.get(), t2_.get()});
    EXPECT_EQ(log_, (std::vector<std::string>{"early.began1", "early.moved1", "late.began2", "early.began2",
                                              "late.ended2", "early.ended12"}));
}

TEST_F(TouchPriorityTest, ATouchThatBeganWhileEventsWereOffReachesNobody) {
    targeted("menu", true, -128, true);
    standard("layer");
    dispatcher().setDispatchEvents(false);  // a transition runs
    dispatcher().touchesBegan(one());
    // Switching events on again does not bring the touch back: its beginning was seen by no one,
    // so its move and end have no receiver.
    dispatcher().setDispatchEvents(true);
    dispatcher().touchesMoved(one());
    dispatcher().touchesEnded(one());
    EXPECT_TRUE(log_.empty());
}

TEST_F(TouchPriorityTest, SwallowingAppliesPerTouchOfASet) {
    auto* picky = engine::makeAutoreleased<Targeted>("menu", true);
    picky->onBegan = nullptr;
    dispatcher().addTargetedDelegate(picky, -128, true);
    standard("layer");
    // Claims every touch: both are swallowed, the layer sees nothing.
    dispatcher().touchesBegan({t1_.get(), t2_.get()});
    // The menu is called once for each touch, and each claim takes one touch out of the set. When
    // none is left, the layer gets no call at all, not even one with an empty set.
    EXPECT_EQ(log_, (std::vector<std::string>{"menu.began1", "menu.began2"}));
}

TEST_F(TouchPriorityTest, DelegatesAddedDuringADispatchWaitForTheNextEvent) {
    auto* first = targeted("first", false, 0, false);
    first->onBegan = [&] {
        // The count check makes the hook register only once: it is 1 during the first touch and 2
        // during the second.
        if (dispatcher().targetedCount() == 1) targeted("newcomer", false, -500, false);
    };
    dispatcher().touchesBegan(one());
    EXPECT_EQ(log_, (std::vector<std::string>{"first.began1"}));
    log_.clear();
    dispatcher().touchesBegan({t2_.get()});
    // The newcomer's -500 puts it ahead of "first" as soon as it takes part, which is from the
    // second event on.
    EXPECT_EQ(log_, (std::vector<std::string>{"newcomer.began2", "first.began2"}));
}

TEST_F(TouchPriorityTest, DelegatesRemovedDuringADispatchGetNoFurtherCalls) {
    auto* second = engine::makeAutoreleased<Targeted>("second", true);
    auto* first = targeted("first", false, 0, false);
    // Priority 1 places it after "first" at 0, so it is removed before its turn comes.
    dispatcher().addTargetedDelegate(second, 1, false);
    auto* layer = standard("layer");
    first->onBegan = [&] {
        // The casts name the kind of delegate, which tells removeDelegate which registration is
        // meant.
        dispatcher().removeDelegate(static_cast<engine::TargetedTouchDelegate*>(second));
        dispatcher().removeDelegate(static_cast<engine::StandardTouchDelegate*>(layer));
    };
    dispatcher().touchesBegan(one());
    // Both removed delegates would otherwise have received this very touch, "second" by its turn
    // and the layer because nothing was swallowed.
    EXPECT_EQ(log_, (std::vector<std::string>{"first.began1"}));
    EXPECT_FALSE(dispatcher().isRegistered(static_cast<engine::TargetedTouchDelegate*>(second)));
    EXPECT_EQ(dispatcher().standardCount(), 0u);
}

TEST_F(TouchPriorityTest, RegisteredDelegatesAreKeptAlive) {
    bool gone = false;
    // Sets the flag from its destructor, so the test can tell when the object dies without
    // touching it.
    struct Watched : Targeted {
        explicit Watched(bool* flag) : Targeted("w", false), flag_(flag) {}
        ~Watched() override { *flag_ = true; }
        bool* flag_;
    };
    auto* w = engine::makeAutoreleased<Watched>(&gone);
    dispatcher().addTargetedDelegate(w, 0, false);
    // The second call brings another priority and another swallow flag, but must not add a second
    // entry.
    dispatcher().addTargetedDelegate(w, 5, true);  // already registered: no change
    EXPECT_EQ(dispatcher().targetedCount(), 1u);
    // Takes away the pool's reference, which leaves the dispatcher as the only owner.
    engine::AutoreleasePool::shared().drain();
    EXPECT_FALSE(gone);
    // Gives up the last reference, so the object is destroyed inside this call and w must not be
    // used after it.
    dispatcher().removeDelegate(static_cast<engine::TargetedTouchDelegate*>(w));
    EXPECT_TRUE(gone);
}

TEST_F(TouchPriorityTest, StandardDelegatesAreServedByPriority) {
    // Registered in the reverse of the expected order, so that the priorities and not the order of
    // registration decide. Each delegate gets both touches in one call.
    standard("late", 10);
    standard("early", -10);
    dispatcher().touchesBegan({t1_.get(), t2_.get()});
    EXPECT_EQ(log_, (std::vector<std::string>{"early.began12", "late.began12"}));
}

}  // namespace
