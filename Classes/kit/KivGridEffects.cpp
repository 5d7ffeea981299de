/*
 * Turns plain numbers into engine grid actions without keeping any state between calls. Cell
 * counts are packed into one GridSize, width first, and centre coordinates into one Vec2, before
 * the engine class's create gets them. Counts of waves, twirls and jumps arrive signed and are
 * raised to at least 0 before they are handed on as unsigned. Durations, amplitudes, radii and
 * shake ranges pass through untouched, so no limit is applied to them here.
 */
#include "kit/KivGridEffects.h"

#include <algorithm>

engine::Waves* KivWaves::applyWaves(float duration, int gridWidth, int gridHeight, int waves, float amplitude,
                                    bool horizontal, bool vertical) {
    // The max has to come before the cast: -1 cast directly would become 4294967295 with a 32-bit
    // unsigned, while here it becomes 0 and 5 stays 5.
    return engine::Waves::create(duration, engine::GridSize{gridWidth, gridHeight},
                                 static_cast<unsigned>(std::max(waves, 0)), amplitude, horizontal, vertical);
}

engine::Waves3D* KivWaves3D::applyWaves3D(float duration, int gridWidth, int gridHeight, int waves,
                                          float amplitude) {
    // Only the count is clamped; a negative amplitude reaches the engine with its sign.
    return engine::Waves3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                   static_cast<unsigned>(std::max(waves, 0)), amplitude);
}

engine::WavesTiles3D* KivWavesTiles3D::applyWavesTiles3D(float duration, int gridWidth, int gridHeight,
                                                         int waves, float amplitude) {
    // Waves of -3 become 0 here, but the action is still created with its full duration.
    return engine::WavesTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                        static_cast<unsigned>(std::max(waves, 0)), amplitude);
}

engine::Lens3D* KivLens3D::applyLens3D(float duration, int gridWidth, int gridHeight, float centreX,
                                       float centreY, float radius) {
    // The radius is not checked, so zero or a negative value is passed on as given.
    return engine::Lens3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                  engine::Vec2(centreX, centreY), radius);
}

engine::Liquid* KivLiquid::applyLiquid(float duration, int gridWidth, int gridHeight, int waves,
                                       float amplitude) {
    // Same guard as in applyWaves: clamp first, then cast.
    return engine::Liquid::create(duration, engine::GridSize{gridWidth, gridHeight},
                                  static_cast<unsigned>(std::max(waves, 0)), amplitude);
}

engine::Ripple3D* KivRipple3D::applyRipple3D(float duration, int gridWidth, int gridHeight, float centreX,
                                             float centreY, float radius, int waves, float amplitude) {
    // Radius and amplitude are both floats on either side of the count, so swapping them would
    // still compile; keep this order.
    return engine::Ripple3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                    engine::Vec2(centreX, centreY), radius,
                                    static_cast<unsigned>(std::max(waves, 0)), amplitude);
}

engine::Twirl* KivTwirl::applyTwirl(float duration, int gridWidth, int gridHeight, float centreX,
                                    float centreY, int twirls, float amplitude) {
    // The clamp drops the sign of twirls, so -2 gives 0 twirls and not two the other way;
    // amplitude keeps its sign.
    return engine::Twirl::create(duration, engine::GridSize{gridWidth, gridHeight},
                                 engine::Vec2(centreX, centreY), static_cast<unsigned>(std::max(twirls, 0)),
                                 amplitude);
}

engine::Shaky3D* KivShaky3D::applyShaky3D(float duration, int gridWidth, int gridHeight, int range,
                                          bool shakeZ) {
    // Unlike the wave counts, range stays a signed int and is not clamped.
    return engine::Shaky3D::create(duration, engine::GridSize{gridWidth, gridHeight}, range, shakeZ);
}

engine::ShakyTiles3D* KivShakyTiles3D::applyShakyTiles3D(float duration, int gridWidth, int gridHeight,
                                                         int range, bool shakeZ) {
    // An int and a bool convert to each other silently, so range must stay ahead of shakeZ.
    return engine::ShakyTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight}, range, shakeZ);
}

engine::ShatteredTiles3D* KivShatteredTiles3D::applyShatteredTiles3D(float duration, int gridWidth,
                                                                     int gridHeight, int range, bool shakeZ) {
    // Takes the same arguments in the same order as the shaking tiles; only the engine class
    // differs.
    return engine::ShatteredTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight}, range, shakeZ);
}

engine::JumpTiles3D* KivJumpTiles3D::applyJumpTiles3D(float duration, int gridWidth, int gridHeight,
                                                      int jumps, float amplitude) {
    // A negative jump count becomes 0 before the cast, as with waves.
    return engine::JumpTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                       static_cast<unsigned>(std::max(jumps, 0)), amplitude);
}

engine::ShuffleTiles* KivShuffleTiles::applyShuffleTiles(float duration, int gridWidth, int gridHeight,
                                                         unsigned seed) {
    // The seed is already unsigned, so no clamp is needed; a negative int from a caller is
    // converted before this body runs.
    return engine::ShuffleTiles::create(duration, engine::GridSize{gridWidth, gridHeight}, seed);
}

engine::TilesSplit* KivSplitCols::applySplitCols(float duration, int columns) {
    // A split needs only the number of strips, so there is no GridSize; the count is passed on
    // unclamped.
    return engine::TilesSplit::createColumns(duration, columns);
}

engine::TilesSplit* KivSplitRows::applySplitRows(float duration, int rows) {
    // Row counterpart of applySplitCols, with the count again passed on as given.
    return engine::TilesSplit::createRows(duration, rows);
}

// Takes no seed, unlike applyShuffleTiles, so a caller cannot choose the order through this call.
engine::TurnOffTiles* KivTurnOffTiles::applyTurnOffTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TurnOffTiles::create(duration, engine::GridSize{gridWidth, gridHeight});
}

engine::TilesFade* KivFadeOutBLTiles::applyFadeOutBLTiles(float duration, int gridWidth, int gridHeight) {
    // The Toward value is all that separates the four tile fades below and here.
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::BottomLeft);
}

engine::TilesFade* KivFadeOutTRTiles::applyFadeOutTRTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::TopRight);
}

engine::TilesFade* KivFadeOutUpTiles::applyFadeOutUpTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::Up);
}

engine::TilesFade* KivFadeOutDownTiles::applyFadeOutDownTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::Down);
}

// The flips take no grid size, only a duration.
engine::Flip3D* KivFlipX3D::applyFlipX3D(float duration) { return engine::Flip3D::createX(duration); }

engine::Flip3D* KivFlipY3D::applyFlipY3D(float duration) { return engine::Flip3D::createY(duration); }
