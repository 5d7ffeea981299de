// The one factory of transition looks, by kind.
#include "engine/transitions.h"

#include "engine/scene.h"
#include "engine/transition_scene.h"
#include "effects/transition_cross_fade.h"
#include "effects/transition_fade_colour.h"
#include "effects/transition_flip.h"
#include "effects/transition_grid_effect.h"
#include "effects/transition_move_in.h"
#include "effects/transition_wipe.h"
#include "effects/transition_zoom.h"

namespace engine {
namespace {

// Turns a transition kind into the scene object that plays it, and into a name. The typed
// createTransition() picks a class and its settings in one switch; the integer overload checks the
// range and then goes through the same switch. transitionKindName() indexes this table with the
// kind's numeric value, so the entries must stand in the order of the enum. A list shorter than
// kTransitionKindCount still compiles and leaves null pointers at its end, so a new kind needs its
// name here as well as its case below.
const char* const kNames[kTransitionKindCount] = {
    "CrossFade",         "FadeThroughBlack",  "TilesFadeToBottomLeft",
    "TilesFadeDown",     "TilesFadeToTopRight", "TilesFadeUp",
    "FlipDiagonal",      "FlipHorizontal",    "FlipVertical",
    "JumpAndZoom",       "MoveInFromBottom",  "MoveInFromLeft",
    "MoveInFromRight",   "MoveInFromTop",     "PageTurn",
    "ProgressPlain",     "WipeHorizontal",    "WipeCentreOut",
    "WipeEdgesIn",       "WipeRadialCounterClockwise", "WipeRadialClockwise",
    "WipeVertical",      "SpinAndZoom",       "ShrinkAndGrow",
    "SlideInFromBottom", "SlideInFromLeft",   "SlideInFromRight",
    "SlideInFromTop",    "SplitColumns",      "SplitRows",
    "TilesSwitchOff",    "ZoomFlipDiagonal",  "ZoomFlipHorizontal",
    "ZoomFlipVertical",
};

}  // namespace

// Gives null for a null scene or a value that matches no case, so callers must check the result
// before using it.
TransitionScene* createTransition(TransitionKind kind, float d, Scene* in) {
    if (!in) return nullptr;
    using K = TransitionKind;
    using Grid = GridEffectTransition::Effect;
    using From = MoveInTransition::From;
    using Axis = FlipTransition::Axis;
    using Wipe = WipeTransition::Style;
    using Zoom = ZoomTransition::Style;
    // There is no default label, so compilers that check enum switches can warn when a new kind
    // has no case.
    switch (kind) {
        case K::CrossFade: return CrossFadeTransition::create(d, in);
        case K::FadeThroughBlack: return FadeColourTransition::create(d, in, Color3B{0, 0, 0});
        // Only the choice of effect is stored at this point; gridAction() stays null until the
        // transition starts.
        case K::TilesFadeToBottomLeft: return GridEffectTransition::create(d, in, Grid::TilesFadeToBottomLeft);
        case K::TilesFadeDown: return GridEffectTransition::create(d, in, Grid::TilesFadeDown);
        case K::TilesFadeToTopRight: return GridEffectTransition::create(d, in, Grid::TilesFadeToTopRight);
        case K::TilesFadeUp: return GridEffectTransition::create(d, in, Grid::TilesFadeUp);
        // The last argument is the only difference between the Flip kinds and the ZoomFlip kinds
        // further down, which pass true for the same axis.
        case K::FlipDiagonal: return FlipTransition::create(d, in, Axis::Diagonal, false);
        case K::FlipHorizontal: return FlipTransition::create(d, in, Axis::Horizontal, false);
        case K::FlipVertical: return FlipTransition::create(d, in, Axis::Vertical, false);
        case K::JumpAndZoom: return ZoomTransition::create(d, in, Zoom::JumpAndZoom);
        // With false as the last argument the old scene stays in place and the new one moves over
        // it.
        case K::MoveInFromBottom: return MoveInTransition::create(d, in, From::Bottom, false);
        case K::MoveInFromLeft: return MoveInTransition::create(d, in, From::Left, false);
        case K::MoveInFromRight: return MoveInTransition::create(d, in, From::Right, false);
        case K::MoveInFromTop: return MoveInTransition::create(d, in, From::Top, false);
        case K::PageTurn: return GridEffectTransition::create(d, in, Grid::PageTurn);
        // The base class is used directly: it draws the two scenes without moving them, and its
        // timer hands the stage to the new scene after d seconds.
        case K::ProgressPlain: return TransitionScene::create(d, in);
        case K::WipeHorizontal: return WipeTransition::create(d, in, Wipe::Horizontal);
        case K::WipeCentreOut: return WipeTransition::create(d, in, Wipe::CentreOut);
        case K::WipeEdgesIn: return WipeTransition::create(d, in, Wipe::EdgesIn);
        case K::WipeRadialCounterClockwise: return WipeTransition::create(d, in, Wipe::RadialCounterClockwise);
        case K::WipeRadialClockwise: return WipeTransition::create(d, in, Wipe::RadialClockwise);
        case K::WipeVertical: return WipeTransition::create(d, in, Wipe::Vertical);
        case K::SpinAndZoom: return ZoomTransition::create(d, in, Zoom::SpinAndZoom);
        case K::ShrinkAndGrow: return ZoomTransition::create(d, in, Zoom::ShrinkAndGrow);
        // The Slide kinds are the MoveIn kinds with pushing switched on, which also changes the
        // easing. Both scenes shift by the same eased share: at 0.25 the new scene is still 0.75
        // of a window below its place and the old one has risen by 0.25, so their edges stay
        // together.
        case K::SlideInFromBottom: return MoveInTransition::create(d, in, From::Bottom, true);
        case K::SlideInFromLeft: return MoveInTransition::create(d, in, From::Left, true);
        case K::SlideInFromRight: return MoveInTransition::create(d, in, From::Right, true);
        case K::SlideInFromTop: return MoveInTransition::create(d, in, From::Top, true);
        case K::SplitColumns: return GridEffectTransition::create(d, in, Grid::SplitColumns);
        case K::SplitRows: return GridEffectTransition::create(d, in, Grid::SplitRows);
        case K::TilesSwitchOff: return GridEffectTransition::create(d, in, Grid::TilesSwitchOff);
        case K::ZoomFlipDiagonal: return FlipTransition::create(d, in, Axis::Diagonal, true);
        case K::ZoomFlipHorizontal: return FlipTransition::create(d, in, Axis::Horizontal, true);
        case K::ZoomFlipVertical: return FlipTransition::create(d, in, Axis::Vertical, true);
    }
    // Reached only when kind holds a number that names no case, which a cast from an integer can
    // produce.
    return nullptr;
}

TransitionScene* createTransition(int kind, float durationSeconds, Scene* incoming) {
    // Checked before the cast: -1 and kTransitionKindCount both give null, and
    // kTransitionKindCount - 1 is the last number let through.
    if (kind < 0 || kind >= kTransitionKindCount) return nullptr;
    return createTransition(static_cast<TransitionKind>(kind), durationSeconds, incoming);
}

const char* transitionKindName(TransitionKind kind) {
    const int k = static_cast<int>(kind);
    // A kind out of range gives an empty string rather than null, so the result can be printed
    // without a check.
    return k >= 0 && k < kTransitionKindCount ? kNames[k] : "";
}

}  // namespace engine
