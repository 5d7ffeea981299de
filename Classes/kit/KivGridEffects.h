// Kit factories of grid effects: the node is drawn through a grid of
// vertices or tiles that the effect bends, shakes, shuffles or fades. Grid
// sizes in cells, amplitudes in window points; each returns an autoreleased action.
//
// Index:
//   KivWaves             flat-waves grid effect
//   KivWaves3D           diagonal depth-waves grid effect
//   KivWavesTiles3D      depth waves running over the tiles
//   KivLens3D            magnifying-lens grid effect
//   KivLiquid            liquid grid effect (the inside sways, the outline stays)
//   KivRipple3D          ripple grid effect (rings spreading from a centre)
//   KivTwirl             twirl grid effect (the picture twists about a centre)
//   KivShaky3D           shaking-mesh grid effect
//   KivShakyTiles3D      shaking-tiles effect
//   KivShatteredTiles3D  shattered-tiles effect (the picture breaks like glass)
//   KivJumpTiles3D       chequerboard jumping tiles
//   KivShuffleTiles      shuffled-tiles effect
//   KivSplitCols         picture splitting into columns that slide out vertically
//   KivSplitRows         picture splitting into rows that slide out sideways
//   KivTurnOffTiles      tiles switching off in random order
//   KivFadeOutBLTiles    tiles fading out toward the bottom-left corner
//   KivFadeOutTRTiles    tiles fading out toward the top-right corner
//   KivFadeOutUpTiles    tiles fading out row by row, upward
//   KivFadeOutDownTiles  tiles fading out row by row, downward
//   KivFlipX3D           half-turn flip about the vertical centre line
//   KivFlipY3D           half-turn flip about the horizontal centre line
#pragma once

#include "engine/flip3d.h"
#include "engine/jump_tiles3d.h"
#include "engine/lens3d.h"
#include "engine/liquid.h"
#include "engine/ripple3d.h"
#include "engine/shaky3d.h"
#include "engine/shaky_tiles3d.h"
#include "engine/shattered_tiles3d.h"
#include "engine/shuffle_tiles.h"
#include "engine/tiles_fade.h"
#include "engine/tiles_split.h"
#include "engine/turn_off_tiles.h"
#include "engine/twirl.h"
#include "engine/waves.h"
#include "engine/waves3d.h"
#include "engine/waves_tiles3d.h"

// Factory of the flat-waves grid effect.
class KivWaves {
public:
    KivWaves() = delete;

    // horizontal waves push the picture up and down, vertical ones sideways; waves
    // negative counts as 0; amplitude in window points. Autoreleased.
    static engine::Waves* applyWaves(float duration, int gridWidth, int gridHeight, int waves,
                                     float amplitude, bool horizontal, bool vertical);
};

// Factory of the diagonal depth-waves grid effect.
class KivWaves3D {
public:
    KivWaves3D() = delete;

    // waves: cycles over the duration (negative counts as 0); amplitude in window points. Autoreleased.
    static engine::Waves3D* applyWaves3D(float duration, int gridWidth, int gridHeight, int waves,
                                         float amplitude);
};

// Factory of the depth waves running over the tiles.
class KivWavesTiles3D {
public:
    KivWavesTiles3D() = delete;

    // waves negative counts as 0; amplitude in window points. Autoreleased.
    static engine::WavesTiles3D* applyWavesTiles3D(float duration, int gridWidth, int gridHeight, int waves,
                                                   float amplitude);
};

// Factory of the magnifying-lens grid effect.
class KivLens3D {
public:
    KivLens3D() = delete;

    // centre in the node's space and radius in window points. Autoreleased.
    static engine::Lens3D* applyLens3D(float duration, int gridWidth, int gridHeight, float centreX,
                                       float centreY, float radius);
};

// Factory of the liquid grid effect (the inside sways, the outline stays).
class KivLiquid {
public:
    KivLiquid() = delete;

    // waves: cycles over the duration (negative counts as 0); amplitude in window points. Autoreleased.
    static engine::Liquid* applyLiquid(float duration, int gridWidth, int gridHeight, int waves,
                                       float amplitude);
};

// Factory of the ripple grid effect (rings spreading from a centre).
class KivRipple3D {
public:
    KivRipple3D() = delete;

    // centre in the node's space and radius in window points; waves: rings over the
    // duration (negative counts as 0). Autoreleased.
    static engine::Ripple3D* applyRipple3D(float duration, int gridWidth, int gridHeight, float centreX,
                                           float centreY, float radius, int waves, float amplitude);
};

// Factory of the twirl grid effect (the picture twists about a centre).
class KivTwirl {
public:
    KivTwirl() = delete;

    // centre in the node's space; amplitude in radians at the centre; twirls negative
    // counts as 0. Autoreleased.
    static engine::Twirl* applyTwirl(float duration, int gridWidth, int gridHeight, float centreX,
                                     float centreY, int twirls, float amplitude);
};

// Factory of the shaking-mesh grid effect.
class KivShaky3D {
public:
    KivShaky3D() = delete;

    // range in window points; shakeZ also shakes in depth. Autoreleased.
    static engine::Shaky3D* applyShaky3D(float duration, int gridWidth, int gridHeight, int range,
                                         bool shakeZ);
};

// Factory of the shaking-tiles effect.
class KivShakyTiles3D {
public:
    KivShakyTiles3D() = delete;

    // range in window points; shakeZ also shakes in depth. Autoreleased.
    static engine::ShakyTiles3D* applyShakyTiles3D(float duration, int gridWidth, int gridHeight, int range,
                                                   bool shakeZ);
};

// Factory of the shattered-tiles effect (the picture breaks like glass).
class KivShatteredTiles3D {
public:
    KivShatteredTiles3D() = delete;

    // range in window points; shakeZ also knocks tiles in depth. Autoreleased.
    static engine::ShatteredTiles3D* applyShatteredTiles3D(float duration, int gridWidth, int gridHeight,
                                                           int range, bool shakeZ);
};

// Factory of the chequerboard jumping tiles.
class KivJumpTiles3D {
public:
    KivJumpTiles3D() = delete;

    // jumps negative counts as 0; amplitude in window points. Autoreleased.
    static engine::JumpTiles3D* applyJumpTiles3D(float duration, int gridWidth, int gridHeight, int jumps,
                                                 float amplitude);
};

// Factory of the shuffled-tiles effect.
class KivShuffleTiles {
public:
    KivShuffleTiles() = delete;

    // The same seed gives the same shuffle. Autoreleased.
    static engine::ShuffleTiles* applyShuffleTiles(float duration, int gridWidth, int gridHeight,
                                                   unsigned seed);
};

// Factory of the picture splitting into columns that slide out vertically.
class KivSplitCols {
public:
    KivSplitCols() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesSplit* applySplitCols(float duration, int columns);
};

// Factory of the picture splitting into rows that slide out sideways.
class KivSplitRows {
public:
    KivSplitRows() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesSplit* applySplitRows(float duration, int rows);
};

// Factory of the tiles switching off in random order.
class KivTurnOffTiles {
public:
    KivTurnOffTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TurnOffTiles* applyTurnOffTiles(float duration, int gridWidth, int gridHeight);
};

// Factory of the tiles fading out toward the bottom-left corner.
class KivFadeOutBLTiles {
public:
    KivFadeOutBLTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutBLTiles(float duration, int gridWidth, int gridHeight);
};

// Factory of the tiles fading out toward the top-right corner.
class KivFadeOutTRTiles {
public:
    KivFadeOutTRTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutTRTiles(float duration, int gridWidth, int gridHeight);
};

// Factory of the tiles fading out row by row, upward.
class KivFadeOutUpTiles {
public:
    KivFadeOutUpTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutUpTiles(float duration, int gridWidth, int gridHeight);
};

// Factory of the tiles fading out row by row, downward.
class KivFadeOutDownTiles {
public:
    KivFadeOutDownTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutDownTiles(float duration, int gridWidth, int gridHeight);
};

// Factory of the half-turn flip about the vertical centre line.
class KivFlipX3D {
public:
    KivFlipX3D() = delete;

    // duration in seconds; autoreleased.
    static engine::Flip3D* applyFlipX3D(float duration);
};

// Factory of the half-turn flip about the horizontal centre line.
class KivFlipY3D {
public:
    KivFlipY3D() = delete;

    // duration in seconds; autoreleased.
    static engine::Flip3D* applyFlipY3D(float duration);
};
