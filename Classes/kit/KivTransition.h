// The scene transitions the game can ask for, numbered as the engine's
// transition kinds (engine/transitions.h), and the kit's one way to build them.
#pragma once

namespace engine {
class Scene;
class TransitionScene;
}  // namespace engine

// Values are stable: 0 to 33 in this order. Any other value is no transition.
enum KivTransition : int {
    CrossFade = 0,          // the two scenes cross-fade
    FadeThroughBlack,       // the old scene fades to black, then the new one fades in
    TilesFadeToBottomLeft,  // the old scene's tiles fade out toward the bottom-left corner
    TilesFadeDown,          // tiles fade out row by row, downward
    TilesFadeToTopRight,    // tiles fade out toward the top-right corner
    TilesFadeUp,            // tiles fade out row by row, upward
    FlipDiagonal,           // the screen flips around a diagonal axis
    FlipHorizontal,         // flips around the vertical axis
    FlipVertical,           // flips around the horizontal axis
    JumpAndZoom,            // the old scene shrinks and jumps out, the new one jumps in and grows
    MoveInFromBottom,       // the new scene moves in from the bottom over the old one
    MoveInFromLeft,
    MoveInFromRight,
    MoveInFromTop,
    PageTurn,                    // page turn, forwards
    ProgressPlain,               // the generic progress transition: no look of its own
    WipeHorizontal,              // the new scene is revealed by a horizontal wipe
    WipeCentreOut,               // revealed from the centre outward
    WipeEdgesIn,                 // revealed from the edges inward
    WipeRadialCounterClockwise,  // revealed by a counter-clockwise radial wipe
    WipeRadialClockwise,         // revealed by a clockwise radial wipe
    WipeVertical,                // revealed by a vertical wipe
    SpinAndZoom,                 // the old scene spins and shrinks away, the new one spins and grows in
    ShrinkAndGrow,               // the old scene shrinks while the new one grows
    SlideInFromBottom,           // the new scene slides in pushing the old one out
    SlideInFromLeft,
    SlideInFromRight,
    SlideInFromTop,
    SplitColumns,        // the old scene splits into columns that move away
    SplitRows,           // the old scene splits into rows that move away
    TilesSwitchOff,      // the old scene's tiles switch off in random order
    ZoomFlipDiagonal,    // diagonal flip with a zoom
    ZoomFlipHorizontal,  // flip around the vertical axis with a zoom
    ZoomFlipVertical,    // flip around the horizontal axis with a zoom
};

// Number of kinds (values 0 .. kKivTransitionCount - 1).
constexpr int kKivTransitionCount = 34;

// The engine transition of that kind towards scene, lasting duration seconds
// (autoreleased); null for a value outside 0..33 or a null scene. The outgoing
// scene is the director's running scene at the time of the call.
engine::TransitionScene* createKivTransition(KivTransition kind, float duration, engine::Scene* scene);
