// demoClass: which host method every operation calls, and that the empty
// operations call nothing.
#include <gtest/gtest.h>

#include <functional>

#include "shell/demoClass.h"
#include "shell_fixture.h"

namespace {

using testing_support::HostCall;
using DemoClassHostCalls = testing_support::ShellTest;

// The class name is written with slashes, the form JNI uses to look up a class.
constexpr const char* kActivity = "com/brevona/grubbins/grubbins";
// A JNI signature: no arguments, returning an object of the class in kActivity. The class name is
// spelled out again here, so both constants must change together.
constexpr const char* kReturnsActivity = "()Lcom/brevona/grubbins/grubbins;";

// One row pairs an operation with the single bridge call it must make. The fields of the expected
// HostCall are the kind of call, the class, the method, its signature, and last the string
// argument or the instance method called on the result.
struct OperationCase {
    const char* name;
    std::function<void()> operation;
    HostCall expected;
};

TEST_F(DemoClassHostCalls, EachOperationCallsItsHostMethod) {
    // Operations that take an argument are wrapped in lambdas, because the table stores callables
    // without parameters. The two language rows show that the number travels as decimal text: 7
    // becomes "7" and -12 becomes "-12".
    const OperationCase cases[] = {
        {"ShowMoreButton", demoClass::KivPromotion_ShowMoreButton,
         {"static", kActivity, "showMore", kReturnsActivity, ""}},
        {"HideMoreButton", demoClass::KivPromotion_HideMoreButton,
         {"static", kActivity, "hideMore", kReturnsActivity, ""}},
        {"HomeScreenPopup(true)", [] { demoClass::KivPromotion_ShowHomeScreenPopup(true); },
         {"static", kActivity, "mainScreenTrue", kReturnsActivity, ""}},
        {"HomeScreenPopup(false)", [] { demoClass::KivPromotion_ShowHomeScreenPopup(false); },
         {"static", kActivity, "mainScreenFalse", kReturnsActivity, ""}},
        {"ShowFullScreenAd", demoClass::ShowFullScreenAd,
         {"static", "com/brevona/engine/EngineActivity", "showInterstitialAd", "()V", ""}},
        {"Show_Banner", demoClass::Show_Banner,
         {"static+instance", kActivity, "getAd", kReturnsActivity, "adshow ()V"}},
        {"Hide_Banner", demoClass::Hide_Banner,
         {"static+instance", kActivity, "getAd", kReturnsActivity, "adhide ()V"}},
        {"setMultiTouchOn(true)", [] { demoClass::setMultiTouchOn(true); },
         {"static", "com/brevona/engine/EngineGLSurfaceView", "multitouchon", "()V", ""}},
        {"setMultiTouchOn(false)", [] { demoClass::setMultiTouchOn(false); },
         {"static", "com/brevona/engine/EngineGLSurfaceView", "multitouchoff", "()V", ""}},
        {"My_LanguageCodeIs(7)", [] { demoClass::My_LanguageCodeIs(7); },
         {"static(string)", kActivity, "call_multilang", "(Ljava/lang/String;)V", "7"}},
        {"My_LanguageCodeIs(-12)", [] { demoClass::My_LanguageCodeIs(-12); },
         {"static(string)", kActivity, "call_multilang", "(Ljava/lang/String;)V", "-12"}},
        {"ShowAdColonyAd", demoClass::ShowAdColonyAd,
         {"static", "com/brevona/grubbins/RewardedVideoActivity", "showAdColonyVideoAd", "()V", ""}},
    };
    recordHostCalls();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each row, so the comparisons below see the calls of one
        // operation only.
        calls_.clear();
        trace_.clear();
        c.operation();
        // Comparing the whole list also fails when an operation makes a second call, not just when
        // it makes the wrong one.
        EXPECT_EQ(calls_, std::vector<HostCall>{c.expected});
        // Must be fatal: front() on an empty vector is undefined.
        ASSERT_FALSE(traced("host ").empty());
        // Only the first line is compared, because the banner operations trace two: the static
        // getAd, then the instance method.
        EXPECT_EQ(traced("host ").front(), "host " + c.expected.method);
    }
}

TEST_F(DemoClassHostCalls, OperationsDoNothingMoreWhenTheHostLacksTheMethod) {
    recordHostCalls(/*found=*/false);
    demoClass::KivPromotion_HideMoreButton();
    demoClass::Show_Banner();
    // Two calls but three trace lines: a static call followed by an instance call reaches the
    // bridge as one call, while the front traces both method names.
    EXPECT_EQ(calls_.size(), 2u);
    EXPECT_EQ(traced("host "), (std::vector<std::string>{"host hideMore", "host getAd", "host adshow"}));
    EXPECT_TRUE(traced("setting ").empty());
}

TEST_F(DemoClassHostCalls, EmptyOperationsCallNothing) {
    recordHostCalls();
    demoClass::LoadKivPromotion();
    demoClass::Initialize_AdmobBanner();
    demoClass::ShowAdmobBanner(true);
    demoClass::ShowAdmobBanner(false);
    demoClass::Open_Share_Sheet();
    demoClass::StartAnimation();
    demoClass::StopAnimation();
    demoClass::ConfigureAdColony();
    EXPECT_FALSE(demoClass::isValidForAdColonyAd());
    // The empty trace says more than the empty call list: the operations wrote no trace line of
    // any kind.
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(trace_.empty());
}

TEST_F(DemoClassHostCalls, RewardedVideoAvailabilityIsTheStoredBool) {
    recordHostCalls();
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
    // The key must match the one the host's video reports write, since the stored value is the
    // only link between the two sides.
    engine::SettingsStore::shared().setBool("isAdColonyAdAvailable", true);
    EXPECT_TRUE(demoClass::isAdcolonyAdAvailable());
    engine::SettingsStore::shared().setBool("isAdColonyAdAvailable", false);
    EXPECT_FALSE(demoClass::isAdcolonyAdAvailable());
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
