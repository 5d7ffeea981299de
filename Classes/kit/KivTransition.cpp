/*
 * Builds scene transitions by handing the kit's enum value to the engine as a plain number. That
 * is right only while both enums number alike, so a table pairs the kinds by name and a
 * compile-time check walks it. The table serves that check alone; at run time createKivTransition
 * goes straight to the engine. Adding a kind means extending both enums, both counts and the table
 * together.
 */
#include "kit/KivTransition.h"

#include <utility>

#include "engine/transition_scene.h"
#include "engine/transitions.h"

namespace {

using engine::TransitionKind;

// The kit's numbers are the engine's kinds; a kind is passed on by its number.
constexpr std::pair<KivTransition, TransitionKind> kSameKinds[] = {
    {CrossFade, TransitionKind::CrossFade},
    {FadeThroughBlack, TransitionKind::FadeThroughBlack},
    {TilesFadeToBottomLeft, TransitionKind::TilesFadeToBottomLeft},
    {TilesFadeDown, TransitionKind::TilesFadeDown},
    {TilesFadeToTopRight, TransitionKind::TilesFadeToTopRight},
    {TilesFadeUp, TransitionKind::TilesFadeUp},
    {FlipDiagonal, TransitionKind::FlipDiagonal},
    {FlipHorizontal, TransitionKind::FlipHorizontal},
    {FlipVertical, TransitionKind::FlipVertical},
    {JumpAndZoom, TransitionKind::JumpAndZoom},
    {MoveInFromBottom, TransitionKind::MoveInFromBottom},
    {MoveInFromLeft, TransitionKind::MoveInFromLeft},
    {MoveInFromRight, TransitionKind::MoveInFromRight},
    {MoveInFromTop, TransitionKind::MoveInFromTop},
    {PageTurn, TransitionKind::PageTurn},
    {ProgressPlain, TransitionKind::ProgressPlain},
    {WipeHorizontal, TransitionKind::WipeHorizontal},
    {WipeCentreOut, TransitionKind::WipeCentreOut},
    {WipeEdgesIn, TransitionKind::WipeEdgesIn},
    {WipeRadialCounterClockwise, TransitionKind::WipeRadialCounterClockwise},
    {WipeRadialClockwise, TransitionKind::WipeRadialClockwise},
    {WipeVertical, TransitionKind::WipeVertical},
    {SpinAndZoom, TransitionKind::SpinAndZoom},
    {ShrinkAndGrow, TransitionKind::ShrinkAndGrow},
    {SlideInFromBottom, TransitionKind::SlideInFromBottom},
    {SlideInFromLeft, TransitionKind::SlideInFromLeft},
    {SlideInFromRight, TransitionKind::SlideInFromRight},
    {SlideInFromTop, TransitionKind::SlideInFromTop},
    {SplitColumns, TransitionKind::SplitColumns},
    {SplitRows, TransitionKind::SplitRows},
    {TilesSwitchOff, TransitionKind::TilesSwitchOff},
    {ZoomFlipDiagonal, TransitionKind::ZoomFlipDiagonal},
    {ZoomFlipHorizontal, TransitionKind::ZoomFlipHorizontal},
    {ZoomFlipVertical, TransitionKind::ZoomFlipVertical},
};

// Both sides of each row must equal a running number, so the rows have to stand in value order
// from 0, without gaps or repeats. The fifth row, TilesFadeToTopRight, must for example be 4 in
// both enums.
constexpr bool numbersMatch() {
    int expected = 0;
    for (const auto& [kit, kind] : kSameKinds) {
        if (static_cast<int>(kit) != expected || static_cast<int>(kind) != expected) return false;
        ++expected;
    }
    // expected now holds the number of rows, 34. Comparing it with both counts catches a kind that
    // was counted but has no row, which the loop cannot notice.
    return expected == kKivTransitionCount && expected == engine::kTransitionKindCount;
}
// Stops the build on a mismatch, which would otherwise show up only as the wrong transition on
// screen.
static_assert(numbersMatch(), "KivTransition and the engine's transition kinds must number alike");

}  // namespace

engine::TransitionScene* createKivTransition(KivTransition kind, float duration, engine::Scene* scene) {
    // The number is passed on without a range check, so the engine's factory deals with unknown
    // values and a null scene.
    return engine::createTransition(static_cast<int>(kind), duration, scene);
}
