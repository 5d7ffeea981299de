// Grid effects on the outgoing scene, timed by the transition.
#include "effects/transition_grid_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/easing.h"
#include "engine/page_turn3d.h"
#include "engine/tiles_fade.h"
#include "engine/tiles_split.h"
#include "engine/turn_off_tiles.h"

namespace engine {
namespace {

// Tiles of the tile effects: 12 rows, columns as square as the window allows.
constexpr int kTileRows = 12;
// The page turn's mesh: fine enough for a smooth roll.
constexpr int kPageRows = 24;
// With three parts the outer two strips slide one way and the middle one the other.
constexpr int kSplitParts = 3;

// Derives the columns from the window's aspect: 1600 x 900 with 12 rows gives 21.3, rounded to 21.
// A window without height is treated as square, and a very narrow one still gets one column.
GridSize gridFor(Size window, int rows) {
    const float aspect = window.height > 0 ? window.width / window.height : 1.0f;
    return GridSize{std::max(1, static_cast<int>(std::lround(static_cast<float>(rows) * aspect))), rows};
}

}  // namespace

GridEffectTransition* GridEffectTransition::create(float durationSeconds, Scene* incoming, Effect effect) {
    if (!incoming) return nullptr;
    return makeAutoreleased<GridEffectTransition>(durationSeconds, incoming, effect);
}

GridEffectTransition::GridEffectTransition(float durationSeconds, Scene* incoming, Effect effect)
    : TimedTransition(durationSeconds, incoming), effect_(effect) {}

// The action gets the transition's own duration. The split effects take a number of strips, so the
// window's shape does not matter to them.
GridAction* GridEffectTransition::makeAction() const {
    const Size window = contentSize_;
    const float d = duration_;
    switch (effect_) {
        case Effect::TilesFadeToBottomLeft:
            return TilesFade::create(d, gridFor(window, kTileRows), TilesFade::Toward::BottomLeft);
        case Effect::TilesFadeDown: return TilesFade::create(d, gridFor(window, kTileRows), TilesFade::Toward::Down);
        case Effect::TilesFadeToTopRight:
            return TilesFade::create(d, gridFor(window, kTileRows), TilesFade::Toward::TopRight);
        case Effect::TilesFadeUp: return TilesFade::create(d, gridFor(window, kTileRows), TilesFade::Toward::Up);
        case Effect::PageTurn: return PageTurn3D::create(d, gridFor(window, kPageRows));
        case Effect::SplitColumns: return TilesSplit::createColumns(d, kSplitParts);
        case Effect::SplitRows: return TilesSplit::createRows(d, kSplitParts);
        case Effect::TilesSwitchOff: return TurnOffTiles::create(d, gridFor(window, kTileRows));
    }
    // Reached only when effect_ matches none of the cases; started and advance then skip the
    // missing action, and the old scene is drawn without an effect.
    return nullptr;
}

// Runs before the first advance, so the action already has its target when it is first updated.
// Nothing here hands it to a scheduler: advance drives it, which keeps it in step with the
// transition's clock.
void GridEffectTransition::started() {
    action_ = makeAction();
    if (action_) action_->startWithTarget(out_);
}

void GridEffectTransition::advance(float t) {
    if (!action_) return;
    // Only the splits are eased here, so that the strips start and stop softly; the other effects
    // get the plain progress.
    const bool split = effect_ == Effect::SplitColumns || effect_ == Effect::SplitRows;
    action_->update(split ? easing::sineInOut(t) : t);
}

// The new scene goes first, so it shows wherever the old scene's tiles have shrunk or moved away.
// Once progress reaches 1 the old scene is left out.
void GridEffectTransition::drawScenes(Renderer& renderer, const Mat4& modelView) {
    drawScene(renderer, in_, modelView, Mat4::identity());
    if (progress() < 1) drawScene(renderer, out_, modelView, Mat4::identity());
}

// The action is stopped and its grid taken off before the base class runs, because the base trims
// the shared canvas pool at the end of its own exit.
void GridEffectTransition::onExit() {
    if (action_) {
        action_->stop();
        // The old scene goes back to drawing plainly, should anything show it again.
        if (out_->grid() == action_->grid()) out_->setGrid(nullptr);
    }
    TimedTransition::onExit();
}

}  // namespace engine
