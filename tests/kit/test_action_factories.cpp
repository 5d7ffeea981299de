// The action factories: each builds the engine action it names, with the
// arguments in the right places, and it runs for its duration to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "engine/flip3d.h"
#include "engine/lens3d.h"
#include "engine/ripple3d.h"
#include "engine/texture_cache.h"
#include "engine/tiles_fade.h"
#include "engine/tiles_split.h"
#include "engine/twirl.h"
#include "kit/KivActions.h"
#include "kit/KivArray.h"
#include "kit/KivCallFuncs.h"
#include "kit/KivEasings.h"
#include "kit/KivGridEffects.h"
#include "kit/KivImage.h"
#include "kit/KivString.h"
#include "kit_test.h"

namespace {

using engine::EaseType;
using engine::FiniteTimeAction;
using engine::Vec2;

// Each test builds its actions with a Kiv factory, hands them to a node in the scene and moves
// time on by whole frames. Some cases only inspect the built action; the others run it and look at
// where the node ends up or what was called. Time is counted in frames of 1/60 s, so expected
// lengths are worked out in frames and not in seconds.
class ActionFactories : public kit_test::KitTest {
protected:
    // The base set-up has to come first, because pictures_ is inherited from it. After that
    // box.png is known by name, which freshNode relies on when it creates its image.
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("box.png", 64, 32);
    }
    // A 64 x 32 picture at (10, 10), scale 0.5, rotation 10, opacity 0, in the scene.
    KivImage* freshNode() {
        // The start values matter to the cases below: they differ from the ends that the changing
        // actions should reach, so an action that does nothing is noticed. They also tell "to"
        // from "by": from scale 0.5, scaling to 2 ends at 2, while scaling by 2 ends at 1.
        KivImage* node = KivImage::imageAdd(scene(), "box.png", 10, 10);
        node->applyScale(0.5f);
        node->applyRotation(10);
        node->applyAlpha(0);
        return node;
    }
    // Runs the action on node and returns the frames until it is done (at
    // most limit).
    int framesToFinish(KivImage* node, engine::Action* action, int limit = 600) {
        node->applyAction(action);
        int frames = 0;
        // The loop watches the number of running actions on the node, not the action itself, so
        // anything else still running there would be counted too. The limit keeps an action that
        // never ends from hanging the test: at the default it gives up after 600 frames, which is
        // 10 s.
        while (node->fetchRunAction() > 0 && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
    // Rounds a duration up to whole frames, as an action ends on the first frame that reaches its
    // duration. The small subtraction stops a product that lands a hair above a whole number from
    // costing an extra frame: 0.25 s gives 15 - 0.001, rounded up to 15. A duration of 0 rounds to
    // 0 and is raised to 1, since even an instant action needs one step to run.
    static int framesFor(float seconds) {
        return std::max(1, static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
    }
};

// --- Simple factories: duration, and where the node ends -------------------

struct RunCase {
    const char* what;
    // A function and not a finished action, so that the action is created inside the running test,
    // after SetUp, and not while the list of cases is being put together.
    std::function<FiniteTimeAction*()> make;
    float duration;
    // Called once the action has finished, so it sees the final state of the node and nothing of
    // the way there.
    std::function<void(KivImage*)> check;
};

class RunningFactories : public ActionFactories, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunningFactories, LastTheirDurationAndEndInPlace) {
    const RunCase& c = GetParam();
    KivImage* node = freshNode();
    FiniteTimeAction* action = c.make();
    ASSERT_NE(action, nullptr) << c.what;
    // The duration is checked twice: here as the action reports it, and on the next line as the
    // frames it really takes. An action could report the right length and still end early or late.
    EXPECT_NEAR(action->duration(), c.duration, 1e-6) << c.what;
    EXPECT_EQ(framesToFinish(node, action), framesFor(c.duration)) << c.what;
    c.check(node);
}

// Returns the check instead of performing it, so that it can sit in a table of cases. The lambda
// copies x and y because it is called long after this function has returned; capturing by
// reference would leave it reading dead parameters. The helpers after it work the same way.
auto at(float x, float y) {
    return [=](KivImage* n) {
        EXPECT_NEAR(n->fetchPositionX(), x, 1e-4);
        EXPECT_NEAR(n->fetchPositionY(), y, 1e-4);
    };
}
auto scaled(float sx, float sy) {
    return [=](KivImage* n) {
        EXPECT_NEAR(n->fetchScaleX(), sx, 1e-5);
        EXPECT_NEAR(n->fetchScaleY(), sy, 1e-5);
    };
}
auto turned(float degrees) {
    return [=](KivImage* n) { EXPECT_NEAR(n->fetchRotation(), degrees, 1e-4); };
}
auto opacity(float alpha) {
    return [=](KivImage* n) { EXPECT_FLOAT_EQ(n->fetchAlpha(), alpha); };
}
auto hidden(bool h) {
    return [=](KivImage* n) { EXPECT_EQ(n->fetchHidden(), h); };
}
// Repeats the four values that freshNode sets, so the two must be changed together. Each helper
// builds a check that is called on the spot with the same node.
auto untouched() {
    return [](KivImage* n) {
        at(10, 10)(n);
        scaled(0.5f, 0.5f)(n);
        turned(10)(n);
        opacity(0)(n);
    };
}

// Expected ends follow from the node's start at (10, 10), scale 0.5 and rotation 10. Moving by
// (100, 50) ends at (110, 60), while moving to it ends at (100, 50). Rotating by 720 ends at 730,
// so full turns are kept and not wrapped. Both jumps end on the ground, whatever their height: by
// (100, 0) gives (110, 10). Fading to 300 stops at 255. Repeating a 0.1 s move by 10 three times
// takes 0.3 s and ends at x = 40.
INSTANTIATE_TEST_SUITE_P(
    Factories, RunningFactories,
    ::testing::Values(
        RunCase{"move to", [] { return KivMoveTo::applyMove(0.5f, 100, 50); }, 0.5f, at(100, 50)},
        RunCase{"move by", [] { return KivMoveBy::applyMove(0.5f, 100, 50); }, 0.5f, at(110, 60)},
        RunCase{"scale to", [] { return KivScaleTo::applyScale(0.3f, 2); }, 0.3f, scaled(2, 2)},
        RunCase{"scale to per axis", [] { return KivScaleTo::applyScale(0.3f, 2, 3); }, 0.3f, scaled(2, 3)},
        RunCase{"scale by", [] { return KivScaleBy::applyScale(0.3f, 2); }, 0.3f, scaled(1, 1)},
        RunCase{"scale by per axis", [] { return KivScaleBy::applyScale(0.3f, 2, 4); }, 0.3f, scaled(1, 2)},
        RunCase{"rotate to", [] { return KivRotateTo::applyRotate(0.2f, 90); }, 0.2f, turned(90)},
        RunCase{"rotate by", [] { return KivRotateBy::applyRotate(0.2f, 720); }, 0.2f, turned(730)},
        RunCase{"jump to", [] { return KivJumpTo::applyJump(1, 100, 0, 30, 2); }, 1, at(100, 0)},
        RunCase{"jump by", [] { return KivJumpBy::applyJump(1, 100, 0, 30, 2); }, 1, at(110, 10)},
        RunCase{"delay", [] { return KivDelayTime::applyDelayTime(0.25f); }, 0.25f, untouched()},
        RunCase{"bare timed action", [] { return KivActionInterval::applyActionInterval(0.4f); }, 0.4f,
                untouched()},
        RunCase{"fade in", [] { return KivFadeIn::applyFadeIn(0.2f); }, 0.2f, opacity(255)},
        RunCase{"fade to", [] { return KivFadeTo::applyFade(0.1f, 128); }, 0.1f, opacity(128)},
        RunCase{"fade to beyond full", [] { return KivFadeTo::applyFade(0.1f, 300); }, 0.1f, opacity(255)},
        RunCase{"hide", [] { return KivHide::create(); }, 0, hidden(true)},
        RunCase{"repeat", [] { return KivRepeat::applyRepeat(KivMoveBy::applyMove(0.1f, 10, 0), 3); }, 0.3f,
                at(40, 10)},
        RunCase{"sequence",
                [] {
                    // Parts run one after the other, so the durations add up, 0.2 + 0.3 = 0.5 s,
                    // and both moves count: (10 + 10, 10 + 10). The NULL ends the list.
                    return KivSequence::applySequence(KivMoveBy::applyMove(0.2f, 10, 0),
                                                      KivMoveBy::applyMove(0.3f, 0, 10), NULL);
                },
                0.5f, at(20, 20)},
        RunCase{"spawn",
                [] {
                    // Parts run side by side, so the spawn lasts as long as its longest part, 0.6
                    // s and not 0.8 s. The move is over after 0.2 s and its result has to survive
                    // until the rotation is done.
                    return KivSpawn::applySpawn(KivMoveBy::applyMove(0.2f, 10, 0),
                                                KivRotateBy::applyRotate(0.6f, 20), NULL);
                },
                0.6f,
                [](KivImage* n) {
                    // The move changes x only, so y stays at 10; the rotation adds 20 to the
                    // starting 10.
                    at(20, 10)(n);
                    turned(30)(n);
                }},
        RunCase{"eased move keeps its end",
                [] { return KivEaseElasticOut::applyEaseElasticOut(KivMoveTo::applyMove(0.4f, 0, 0)); }, 0.4f,
                at(0, 0)}));

// These two need a start that freshNode does not give: from opacity 0 a fade out would end where
// it began, and showing a node proves something only if it was hidden. The node is therefore made
// opaque and hidden first.
TEST_F(ActionFactories, FadeOutAndShowFromTheOtherSide) {
    KivImage* node = freshNode();
    node->applyAlpha(255);
    node->applyHidden(true);
    framesToFinish(node, KivSequence::applySequence(KivShow::create(), KivFadeOut::applyFadeOut(0.1f), NULL));
    EXPECT_FALSE(node->fetchHidden());
    EXPECT_FLOAT_EQ(node->fetchAlpha(), 0);
}

TEST_F(ActionFactories, BareActionIsDoneAtOnce) {
    // The action is never given to a node; it must report itself done without a single step.
    engine::Action* action = KivAction::create();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isDone());
}

// framesToFinish would only run into its limit here, so the test steps by itself and then checks
// that the action is still there. A count of 1 also shows that the rounds are one action and do
// not pile up on the node.
TEST_F(ActionFactories, RepeatForeverNeverEnds) {
    KivImage* node = freshNode();
    node->applyAction(KivRepeatForever::applyRepeatForever(KivMoveBy::applyMove(0.25f, 1, 0)));
    step(600);
    EXPECT_EQ(node->fetchRunAction(), 1u);
    EXPECT_NEAR(node->fetchPositionX(), 10 + 40, 1e-3);  // 40 rounds in 10 s
}

// --- Easing: each factory picks its own curve and parameter -----------------

struct EaseCase {
    const char* what;
    // Called twice by the test, once with a real action and once with null, so it must do nothing
    // but forward its argument.
    std::function<engine::Ease*(engine::ActionInterval*)> wrap;
    EaseType type;
    // The rate for the three rate curves, the period for the elastic ones, and 0 for the back and
    // bounce curves, which take no parameter.
    float parameter;
};

class EaseFactories : public ActionFactories, public ::testing::WithParamInterface<EaseCase> {};

// Nothing is run here: the test looks at how the ease was put together, not at the shape of its
// curve. The table of running factories covers one eased move from start to end.
TEST_P(EaseFactories, WrapTheActionWithTheirCurve) {
    const EaseCase& c = GetParam();
    engine::ActionInterval* inner = KivMoveTo::applyMove(0.7f, 1, 2);
    engine::Ease* ease = c.wrap(inner);
    ASSERT_NE(ease, nullptr) << c.what;
    EXPECT_EQ(ease->type(), c.type) << c.what;
    EXPECT_FLOAT_EQ(ease->parameter(), c.parameter) << c.what;
    // Compares addresses, so the ease has to wrap the very action it was given. An ease that built
    // an action of its own with the same duration would fail here.
    EXPECT_EQ(ease->innerAction(), inner) << c.what;
    EXPECT_FLOAT_EQ(ease->duration(), 0.7f) << c.what;
    // A null action must give null back, and not an ease with nothing inside. Callers that nest
    // factories therefore pass a null on to the outer one.
    EXPECT_EQ(c.wrap(nullptr), nullptr) << c.what << ": null action";
}

constexpr float kRate = 2.5f;
// Has to differ from kDefaultPeriod, or the "with period" cases could not tell a forwarded
// argument from an ignored one.
constexpr float kPeriod = 0.45f;
const float kDefaultPeriod = engine::easing::kDefaultPeriod;

// The elastic factories appear twice each: called with the action alone they must report the
// default period, called with kPeriod they must report that. The auto* parameter always becomes
// engine::ActionInterval*, because that is what EaseCase::wrap calls the lambdas with.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseFactories,
    ::testing::Values(
        EaseCase{"ease in", [](auto* a) { return KivEaseIn::applyEaseIn(a, kRate); }, EaseType::RateIn,
                 kRate},
        EaseCase{"ease out", [](auto* a) { return KivEaseOut::applyEaseOut(a, kRate); }, EaseType::RateOut,
                 kRate},
        EaseCase{"ease in-out", [](auto* a) { return KivEaseInOut::applyEaseInOut(a, kRate); },
                 EaseType::RateInOut, kRate},
        EaseCase{"back in", [](auto* a) { return KivEaseBackIn::applyAction(a); }, EaseType::BackIn, 0},
        EaseCase{"back out", [](auto* a) { return KivEaseBackOut::applyAction(a); }, EaseType::BackOut, 0},
        EaseCase{"back in-out", [](auto* a) { return KivEaseBackInOut::applyAction(a); }, EaseType::BackInOut,
                 0},
        EaseCase{"bounce", [](auto* a) { return KivEaseBounce::applyEaseBounce(a); }, EaseType::Bounce, 0},
        EaseCase{"bounce in", [](auto* a) { return KivEaseBounceIn::applyEaseBounceIn(a); },
                 EaseType::BounceIn, 0},
        EaseCase{"bounce out", [](auto* a) { return KivEaseBounceOut::applyEaseBounceOut(a); },
                 EaseType::BounceOut, 0},
        EaseCase{"bounce in-out", [](auto* a) { return KivEaseBounceInOut::applyEaseBounceInOut(a); },
                 EaseType::BounceInOut, 0},
        EaseCase{"elastic", [](auto* a) { return KivEaseElastic::applyEaseElastic(a); }, EaseType::Elastic,
                 kDefaultPeriod},
        EaseCase{"elastic with period", [](auto* a) { return KivEaseElastic::applyEaseElastic(a, kPeriod); },
                 EaseType::Elastic, kPeriod},
        EaseCase{"elastic in", [](auto* a) { return KivEaseElasticIn::applyEaseElasticIn(a); },
                 EaseType::ElasticIn, kDefaultPeriod},
        EaseCase{"elastic in with period",
                 [](auto* a) { return KivEaseElasticIn::applyEaseElasticIn(a, kPeriod); },
                 EaseType::ElasticIn, kPeriod},
        EaseCase{"elastic out", [](auto* a) { return KivEaseElasticOut::applyEaseElasticOut(a); },
                 EaseType::ElasticOut, kDefaultPeriod},
        EaseCase{"elastic out with period",
                 [](auto* a) { return KivEaseElasticOut::applyEaseElasticOut(a, kPeriod); },
                 EaseType::ElasticOut, kPeriod},
        EaseCase{"elastic in-out", [](auto* a) { return KivEaseElasticInOut::applyEaseElasticInOut(a); },
                 EaseType::ElasticInOut, kDefaultPeriod},
        EaseCase{"elastic in-out with period",
                 [](auto* a) { return KivEaseElasticInOut::applyEaseElasticInOut(a, kPeriod); },
                 EaseType::ElasticInOut, kPeriod}));

// --- Sequence and spawn forms ------------------------------------------------

engine::Sequence* sequenceFromCList(FiniteTimeAction* first, ...) {
    va_list args;
    // Reading starts after first, which is why first is handed over separately and not as part of
    // args. A variadic list does not carry its length, so callers have to end it with a null
    // pointer; without one the reader would run past the arguments.
    va_start(args, first);
    engine::Sequence* sequence = KivSequence::applyWithVariableList(first, args);
    // Must be reached in the same function as va_start, so the result is kept in a local and
    // returned only afterwards.
    va_end(args);
    return sequence;
}

// The counterpart of sequenceFromCList, with the same demand on callers: the list ends with a null
// of pointer type. They write static_cast<FiniteTimeAction*>(nullptr) because arguments passed
// through the dots are not converted to the type that the reader expects.
engine::Spawn* spawnFromCList(FiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    engine::Spawn* spawn = KivSpawn::applyWithVariableList(first, args);
    va_end(args);
    return spawn;
}

TEST_F(ActionFactories, SequenceFormsTakeTheirPartsInOrder) {
    // Three different durations, so that the sum checked at the end also depends on which parts
    // were taken. The actions are shared by several sequences, which works here because none of
    // the sequences is run.
    FiniteTimeAction* a = KivDelayTime::applyDelayTime(0.1f);
    FiniteTimeAction* b = KivDelayTime::applyDelayTime(0.2f);
    FiniteTimeAction* c = KivDelayTime::applyDelayTime(0.3f);
    struct Case {
        const char* what;
        engine::Sequence* sequence;
        std::vector<FiniteTimeAction*> parts;
    };
    // A null ends the list even when more follows: (c, nullptr, a) holds only c. No parts at all,
    // or a null array, gives an empty sequence and not a null pointer, so callers can use the
    // result without a check. The parts are given out of creation order in several cases, such as
    // (b, a), to show that the order of the arguments is what counts.
    const Case cases[] = {
        {"list", KivSequence::applySequence(a, b, c, NULL), {a, b, c}},
        {"stops at a null", KivSequence::applySequence(c, nullptr, a), {c}},
        {"empty", KivSequence::applySequence(nullptr), {}},
        {"two", KivSequence::applyWithTwoActions(b, a), {b, a}},
        {"array", KivSequence::applyWithArray(KivArray::setObjects(c, b, NULL)), {c, b}},
        {"null array", KivSequence::applyWithArray(nullptr), {}},
        {"C list", sequenceFromCList(a, c, static_cast<FiniteTimeAction*>(nullptr)), {a, c}},
    };
    for (const Case& k : cases) {
        ASSERT_NE(k.sequence, nullptr) << k.what;
        // A fatal check, because the loop below indexes the sequence by the expected size and must
        // not read past its end.
        ASSERT_EQ(k.sequence->size(), k.parts.size()) << k.what;
        // Stays 0 for the cases without parts, so an empty sequence must report a duration of 0.
        float total = 0;
        for (std::size_t i = 0; i < k.parts.size(); ++i) {
            EXPECT_EQ(k.sequence->actionAt(i), k.parts[i]) << k.what;
            total += k.parts[i]->duration();
        }
        EXPECT_NEAR(k.sequence->duration(), total, 1e-6) << k.what;
    }
}

// With parts of 0.1 s and 0.4 s the longest gives 0.4 and a sum would give 0.5, so the two rules
// cannot be confused. The array case holds only the short part and must report 0.1, which rules
// out a fixed answer. As with sequences, an empty list gives a spawn with no parts that lasts 0 s,
// not a null pointer.
TEST_F(ActionFactories, SpawnFormsLastAsLongAsTheLongestPart) {
    FiniteTimeAction* a = KivDelayTime::applyDelayTime(0.1f);
    FiniteTimeAction* b = KivDelayTime::applyDelayTime(0.4f);
    struct Case {
        const char* what;
        engine::Spawn* spawn;
        std::size_t parts;
        float duration;
    };
    const Case cases[] = {
        {"list", KivSpawn::applySpawn(a, b, NULL), 2, 0.4f},
        {"two", KivSpawn::applyWithTwoActions(a, b), 2, 0.4f},
        {"array", KivSpawn::applyWithArray(KivArray::setObjects(a, NULL)), 1, 0.1f},
        {"C list", spawnFromCList(b, static_cast<FiniteTimeAction*>(nullptr)), 1, 0.4f},
        {"empty", KivSpawn::applySpawn(nullptr), 0, 0},
    };
    for (const Case& k : cases) {
        ASSERT_NE(k.spawn, nullptr) << k.what;
        EXPECT_EQ(k.spawn->size(), k.parts) << k.what;
        EXPECT_NEAR(k.spawn->duration(), k.duration, 1e-6) << k.what;
    }
}

// An array can hold objects of other kinds than actions, here a string. The sequence leaves it
// out, logs a message that names KivSequence, and closes the gap: a stands second in the array but
// is part 0 of the sequence.
TEST_F(ActionFactories, ArrayElementsThatAreNotActionsAreSkipped) {
    FiniteTimeAction* a = KivDelayTime::applyDelayTime(0.1f);
    engine::Sequence* sequence =
        KivSequence::applyWithArray(KivArray::setObjects(KivString::stringWithFormat("x"), a, NULL));
    EXPECT_EQ(sequence->size(), 1u);
    EXPECT_EQ(sequence->actionAt(0), a);
    EXPECT_TRUE(loggedPart("KivSequence"));
}

// --- Call-backs ----------------------------------------------------------------

class Listener : public engine::Node {
public:
    void done() { calls.push_back("done"); }
    void doneWithNode(engine::Node* node) {
        calls.push_back("node");
        lastNode = node;
    }
    void doneWithData(engine::Node* node, void* data) {
        calls.push_back("data");
        lastNode = node;
        lastData = data;
    }
    void doneWithObject(engine::Ref* object) {
        calls.push_back("object");
        lastObject = object;
    }
    // Takes a KivString where doneWithObject takes the base class, so the tests also show that an
    // object call-back may name the derived type in its signature. It records the text itself,
    // which proves that the right object arrived.
    void doneWithText(KivString* text) { calls.push_back(text->fetchstring()); }
    // One entry for each call, in the order they ran, so a single comparison checks order, number
    // and completeness.
    std::vector<std::string> calls;
    engine::Node* lastNode = nullptr;
    void* lastData = nullptr;
    engine::Ref* lastObject = nullptr;
};

TEST_F(ActionFactories, CallBacksRunWhenTheirTurnComesWithTheirArguments) {
    // The reference held here keeps the listener alive across the steps, so it can still be read
    // after the sequence has finished with it.
    engine::RefPtr<Listener> listener(engine::makeAutoreleased<Listener>());
    KivImage* node = freshNode();
    // The action gets only the address, so the variable has to outlive the steps below; as a local
    // of the test it does.
    int data = 0;
    KivString* text = KivString::stringWithFormat("text %d", 3);
    engine::Ref* object = KivString::stringWithFormat("object");
    node->applyAction(KivSequence::applySequence(
        KivDelayTime::applyDelayTime(0.1f), KivCallFunc::create(listener.get(), &Listener::done),
        KivCallFuncN::create(listener.get(), &Listener::doneWithNode),
        KivCallFuncND::create(listener.get(), &Listener::doneWithData, &data),
        KivCallFuncO::create(listener.get(), &Listener::doneWithObject, object),
        KivCallFuncO::create(listener.get(), &Listener::doneWithText, text), NULL));
    // The delay of 0.1 s is 6 frames. After 5 nothing may have been called; the sixth ends the
    // delay, and all five call-backs, which take no time, run within that same frame.
    step(5);
    EXPECT_TRUE(listener->calls.empty()) << "not before the delay is over";
    step(1);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"done", "node", "data", "object", "text 3"}));
    EXPECT_EQ(listener->lastNode, node);
    EXPECT_EQ(listener->lastData, &data);
    // Compares the address only. The test holds no reference of its own to object, so it must not
    // be read through this pointer once the sequence is over.
    EXPECT_EQ(listener->lastObject, object);
    step(5);
    EXPECT_EQ(listener->calls.size(), 5u) << "each call-back runs once";
}

TEST_F(ActionFactories, CallBackKeepsItsTargetAndObjectAlive) {
    engine::TextureCache::shared().addImage("box.png");  // the cache keeps it beyond the test's end
    // Taken after the picture is in the cache and before anything else is created. Loading the
    // picture later would leave a live object behind and spoil the comparison at the end.
    const std::size_t before = engine::Ref::liveCount();
    Listener* listener = engine::makeAutoreleased<Listener>();
    KivString* object = KivString::stringWithFormat("kept");
    KivImage* node = freshNode();
    node->applyAction(KivSequence::applySequence(
        KivDelayTime::applyDelayTime(0.5f), KivCallFunc::create(listener, &Listener::done),
        KivCallFuncO::create(listener, &Listener::doneWithText, object), NULL));
    step(10);  // the pool has let go of the listener and the object; the actions hold them
    // Two call-backs aim at the listener and each holds one reference, hence 2; only the second
    // one carries the string, hence 1.
    EXPECT_EQ(listener->referenceCount(), 2u);
    EXPECT_EQ(object->referenceCount(), 1u);
    // Without this extra reference the listener would be destroyed together with the finished
    // actions, and the lines after the next step would read freed memory.
    engine::RefPtr<Listener> watch(listener);  // to look at it once the actions are gone
    // The delay of 0.5 s is 30 frames; 10 + 21 = 31 goes one frame past it.
    step(21);
    EXPECT_EQ(watch->calls, (std::vector<std::string>{"done", "kept"}));
    EXPECT_EQ(watch->referenceCount(), 1u) << "the finished actions let go of their target";
    // Drops the last reference to the listener. Only when the node has left the scene as well can
    // the count of live objects return to what it was before.
    watch.reset();
    node->removeFromParent();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

// A null target has to be tolerated both when the action is created and when it runs on the node;
// the log message is the only trace it leaves.
TEST_F(ActionFactories, CallBackWithoutTargetDoesNothing) {
    KivImage* node = freshNode();
    Listener* nobody = nullptr;
    framesToFinish(node, KivCallFunc::create(nobody, &Listener::done));
    EXPECT_TRUE(loggedPart("KivCallFunc: null target"));
}

// --- Grid effects: kind, grid size and arguments in place ----------------------

struct GridCase {
    const char* what;
    std::function<engine::GridAction*()> make;
    // Columns first, then rows: splitting into 9 columns is {9, 1}, splitting into 9 rows is {1,
    // 9}.
    engine::GridSize size;
    float duration;
    std::function<void(engine::GridAction*)> check;
};

class GridFactories : public ActionFactories, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridFactories, BuildTheirEffect) {
    const GridCase& c = GetParam();
    engine::GridAction* effect = c.make();
    ASSERT_NE(effect, nullptr) << c.what;
    EXPECT_EQ(effect->gridSize(), c.size) << c.what;
    EXPECT_FLOAT_EQ(effect->duration(), c.duration) << c.what;
    // An ASSERT that fails inside the check leaves only the lambda, not this test, so the run
    // below takes place all the same.
    c.check(effect);
    // It runs on a node for its duration.
    KivImage* node = freshNode();
    EXPECT_EQ(framesToFinish(node, effect), framesFor(c.duration)) << c.what;
}

// Builds a check that the effect is of type T and then, if more is given, looks at its details. T
// is named by the caller, which lets a lambda with an auto* parameter turn into the std::function.
// Left out, more is an empty function and is skipped.
template <class T>
std::function<void(engine::GridAction*)> is(std::function<void(T*)> more = {}) {
    return [more](engine::GridAction* a) {
        T* effect = dynamic_cast<T*>(a);
        // Has to be fatal: it returns before more could use the null pointer that a failed cast
        // gives.
        ASSERT_NE(effect, nullptr) << typeid(T).name();
        if (more) more(effect);
    };
}

// The four fade factories all build a TilesFade, so its direction is the only thing that tells
// them apart. The return type is spelled out as the one that is<engine::TilesFade> takes.
std::function<void(engine::TilesFade*)> toward(engine::TilesFade::Toward t) {
    return [t](engine::TilesFade* e) { EXPECT_EQ(e->toward(), t); };
}

// Except for the two flips, columns and rows differ in every case, so swapped arguments show up in
// the grid size. Where several factories share a class, the extra check separates them: the axis
// for the flips and the splits, the direction for the fades. For ripple, twirl and lens the centre
// shows that the position landed in its place. Cases with a bare is<T>() check type, grid and
// duration, but none of the remaining arguments.
INSTANTIATE_TEST_SUITE_P(
    Effects, GridFactories,
    ::testing::Values(
        GridCase{"shaky 3D",
                 [] { return KivShaky3D::applyShaky3D(1, 4, 3, 5, true); },
                 {4, 3},
                 1,
                 is<engine::Shaky3D>()},
        GridCase{"waves 3D",
                 [] { return KivWaves3D::applyWaves3D(2, 5, 6, 3, 40); },
                 {5, 6},
                 2,
                 is<engine::Waves3D>([](auto* e) { EXPECT_FLOAT_EQ(e->amplitude(), 40); })},
        GridCase{"flip x",
                 [] { return KivFlipX3D::applyFlipX3D(0.5f); },
                 {1, 1},
                 0.5f,
                 is<engine::Flip3D>([](auto* e) { EXPECT_EQ(e->axis(), engine::Flip3D::Axis::X); })},
        GridCase{"flip y",
                 [] { return KivFlipY3D::applyFlipY3D(0.5f); },
                 {1, 1},
                 0.5f,
                 is<engine::Flip3D>([](auto* e) { EXPECT_EQ(e->axis(), engine::Flip3D::Axis::Y); })},
        GridCase{"ripple",
                 [] { return KivRipple3D::applyRipple3D(1, 8, 7, 30, 40, 100, 4, 60); },
                 {8, 7},
                 1,
                 is<engine::Ripple3D>([](auto* e) { EXPECT_EQ(e->centre(), Vec2(30, 40)); })},
        GridCase{
            "liquid", [] { return KivLiquid::applyLiquid(1, 9, 2, 4, 20); }, {9, 2}, 1, is<engine::Liquid>()},
        GridCase{"waves",
                 [] { return KivWaves::applyWaves(1, 3, 9, 4, 20, true, false); },
                 {3, 9},
                 1,
                 is<engine::Waves>()},
        GridCase{"twirl",
                 [] { return KivTwirl::applyTwirl(1, 6, 5, 12, 34, 2, 1.5f); },
                 {6, 5},
                 1,
                 is<engine::Twirl>([](auto* e) { EXPECT_EQ(e->centre(), Vec2(12, 34)); })},
        GridCase{"shaky tiles",
                 [] { return KivShakyTiles3D::applyShakyTiles3D(1, 7, 4, 3, false); },
                 {7, 4},
                 1,
                 is<engine::ShakyTiles3D>()},
        GridCase{"shattered tiles",
                 [] { return KivShatteredTiles3D::applyShatteredTiles3D(1, 4, 7, 3, true); },
                 {4, 7},
                 1,
                 is<engine::ShatteredTiles3D>()},
        GridCase{"shuffle tiles",
                 [] { return KivShuffleTiles::applyShuffleTiles(1, 3, 2, 25); },
                 {3, 2},
                 1,
                 is<engine::ShuffleTiles>()},
        GridCase{"fade to top-right",
                 [] { return KivFadeOutTRTiles::applyFadeOutTRTiles(1, 5, 4); },
                 {5, 4},
                 1,
                 is<engine::TilesFade>(toward(engine::TilesFade::Toward::TopRight))},
        GridCase{"fade to bottom-left",
                 [] { return KivFadeOutBLTiles::applyFadeOutBLTiles(1, 5, 4); },
                 {5, 4},
                 1,
                 is<engine::TilesFade>(toward(engine::TilesFade::Toward::BottomLeft))},
        GridCase{"fade up",
                 [] { return KivFadeOutUpTiles::applyFadeOutUpTiles(1, 5, 4); },
                 {5, 4},
                 1,
                 is<engine::TilesFade>(toward(engine::TilesFade::Toward::Up))},
        GridCase{"fade down",
                 [] { return KivFadeOutDownTiles::applyFadeOutDownTiles(1, 5, 4); },
                 {5, 4},
                 1,
                 is<engine::TilesFade>(toward(engine::TilesFade::Toward::Down))},
        GridCase{"turn off tiles",
                 [] { return KivTurnOffTiles::applyTurnOffTiles(1, 6, 2); },
                 {6, 2},
                 1,
                 is<engine::TurnOffTiles>()},
        GridCase{"waves tiles",
                 [] { return KivWavesTiles3D::applyWavesTiles3D(1, 2, 8, 3, 10); },
                 {2, 8},
                 1,
                 is<engine::WavesTiles3D>()},
        GridCase{"jump tiles",
                 [] { return KivJumpTiles3D::applyJumpTiles3D(1, 8, 2, 3, 10); },
                 {8, 2},
                 1,
                 is<engine::JumpTiles3D>()},
        GridCase{
            "split rows",
            [] { return KivSplitRows::applySplitRows(1, 9); },
            {1, 9},
            1,
            is<engine::TilesSplit>([](auto* e) { EXPECT_EQ(e->axis(), engine::TilesSplit::Axis::Rows); })},
        GridCase{
            "split columns",
            [] { return KivSplitCols::applySplitCols(1, 9); },
            {9, 1},
            1,
            is<engine::TilesSplit>([](auto* e) { EXPECT_EQ(e->axis(), engine::TilesSplit::Axis::Columns); })},
        GridCase{"lens",
                 [] { return KivLens3D::applyLens3D(1, 10, 11, 20, 15, 30); },
                 {10, 11},
                 1,
                 is<engine::Lens3D>([](auto* e) { EXPECT_EQ(e->centre(), Vec2(20, 15)); })}));

}  // namespace
