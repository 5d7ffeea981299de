// The engine's scene transitions, one factory for every kind.
//
// Each kind is a TransitionScene: both scenes are on stage for the duration,
// then the incoming scene takes over (see transition_scene.h). The values are
// stable, 0 to 33 in this order, so the game can number them.
//
// How each kind looks (W x H is the window):
// - CrossFade: the new scene fades in over the old one.
// - FadeThroughBlack: the old scene fades to black in the first half, the new
//   one fades in from black in the second.
// - TilesFade*: the old scene's tiles (12 rows) shrink away behind a front
//   that sweeps towards the named corner or edge, showing the new scene.
// - Flip*: the old scene turns in depth to edge-on in the first half, the new
//   one turns in from edge-on in the second, about the vertical centre line
//   (Horizontal), the horizontal one (Vertical) or the window's diagonal;
//   ZoomFlip* also shrink to half size at the middle.
// - JumpAndZoom: the old scene shrinks to half size and jumps out to the left,
//   the new one jumps in from the right at half size and grows.
// - MoveInFrom*: the new scene moves in from that side over the old one.
// - PageTurn: the old scene is turned away like a book page from its
//   bottom-right corner, uncovering the new one.
// - ProgressPlain: no look of its own; the new scene shows at once over the old
//   one for the duration.
// - Wipe*: the new scene is uncovered through a progress timer: a bar growing
//   left to right (Horizontal), top to bottom (Vertical), from the centre out;
//   the old scene shrinking into the centre (EdgesIn); a radial sweep from
//   straight up, either way round.
// - SpinAndZoom: the old scene spins two turns while shrinking away, then the
//   new one spins in while growing.
// - ShrinkAndGrow: the old scene shrinks while the new one grows over it.
// - SlideInFrom*: the new scene slides in from that side pushing the old one out.
// - SplitColumns, SplitRows: the old scene splits into three columns or rows
//   that slide away in turn directions.
// - TilesSwitchOff: the old scene's tiles switch off in random order (the
//   order comes from the game's random source).
// The last frame of every kind shows the new scene as it is drawn on its own.
// Game thread only.
#pragma once

namespace engine {

class Scene;
class TransitionScene;

enum class TransitionKind : int {
    CrossFade = 0,
    FadeThroughBlack,
    TilesFadeToBottomLeft,
    TilesFadeDown,
    TilesFadeToTopRight,
    TilesFadeUp,
    FlipDiagonal,
    FlipHorizontal,
    FlipVertical,
    JumpAndZoom,
    MoveInFromBottom,
    MoveInFromLeft,
    MoveInFromRight,
    MoveInFromTop,
    PageTurn,
    ProgressPlain,
    WipeHorizontal,
    WipeCentreOut,
    WipeEdgesIn,
    WipeRadialCounterClockwise,
    WipeRadialClockwise,
    WipeVertical,
    SpinAndZoom,
    ShrinkAndGrow,
    SlideInFromBottom,
    SlideInFromLeft,
    SlideInFromRight,
    SlideInFromTop,
    SplitColumns,
    SplitRows,
    TilesSwitchOff,
    ZoomFlipDiagonal,
    ZoomFlipHorizontal,
    ZoomFlipVertical,
};

constexpr int kTransitionKindCount = 34;

// The transition of that kind towards `incoming`, lasting durationSeconds
// (autoreleased). The outgoing scene is the director's running scene now.
// Null for a null scene or a kind outside 0..33.
TransitionScene* createTransition(TransitionKind kind, float durationSeconds, Scene* incoming);
TransitionScene* createTransition(int kind, float durationSeconds, Scene* incoming);

// "CrossFade", "PageTurn", ...; "" outside 0..33.
const char* transitionKindName(TransitionKind kind);

}  // namespace engine
