// The two wardrobes: the shorts wardrobe opened from its icon and the hat
// wardrobe that opens once every louse is foamed; the tiles' slide-in, a pick
// or the close button, closing and putting the tiles back; while one stands
// open over the window, only it and what lies over it are drawn. It touches
// the shorts_* and hat_* fields, hats_done, hat_wardrobe_shown, scene_mode,
// menu_state and wardrobe_covers.
#include <utility>

#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivCover.h"
#include "kit/KivEasings.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit/KivSound.h"
#include "kit/KivString.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"
#include "scenes/bodywash/HelloWorldPlaces.h"

using namespace bodywash;

namespace {

// Wardrobe tile slide-in per row from the top: duration; shorts and hat rows' y.
struct TileRow {
    // The y values are reference units that openWardrobe and resetTiles multiply by sy_; duration
    // is in seconds and is the same for both wardrobes.
    float duration, shortsY, hatY;
};
// Row k serves tile k on the left and tile k + 5 on the right. Each row takes 0.2 s longer than
// the one above, so the top row lands first.
constexpr TileRow kTileRows[5] = {{0.5f, 770, 750}, {0.7f, 620, 600}, {0.9f, 470, 450}, {1.1f, 320, 300},
                                  {1.3f, 170, 150}};
// Scaled by sx_ at use: resetTiles parks the columns at the From values, and openWardrobe slides
// them to the To values.
constexpr float kTileLeftFrom = -190, kTileLeftTo = 190, kTileRightFrom = 950, kTileRightTo = 550;

// A louse counts only in state 2, so a single one in another state keeps the hat wardrobe shut.
bool allLiceFoamed(const int (&lice)[HelloWorld::kLice]) {
    for (int state : lice) {
        if (state != 2) return false;
    }
    return true;
}

}  // namespace

// --- Wardrobes --------------------------------------------------------------

void HelloWorld::openWardrobe(KivLayer* layer, KivImage* (&tiles)[kTiles], bool hats) {
    arrow->applyHidden(true);
    // Stays set through the pick and the shrinking, until set_short_to_orignal or
    // set_cap_to_orignal returns to FreePlay; shortsWardrobeOpen does nothing meanwhile.
    scene_mode = WardrobeOpen;
    hideBubbles();
    layer->runAction(KivEaseElasticOut::applyEaseElasticOut(KivScaleTo::applyScale(0.5f, 1.0f), 1.0f));
    reorder(layer, 100);
    // The menu's state before the wardrobe comes back when it closes.
    menu_state = menu_state <= 0 ? MenuClosing : MenuOpening;
    // For k = 2, tiles 2 and 7 take 0.9 s to reach x 190 and 550, at y 470 for shorts or 450 for
    // hats, before scaling. Empty slots are skipped.
    for (int k = 0; k < 5; ++k) {
        const TileRow& row = kTileRows[k];
        const float y = (hats ? row.hatY : row.shortsY) * sy_;
        if (tiles[k])
            tiles[k]->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(row.duration, kTileLeftTo * sx_, y)));
        if (tiles[k + 5])
            tiles[k + 5]->runAction(
                KivEaseBackOut::applyAction(KivMoveTo::applyMove(row.duration, kTileRightTo * sx_, y)));
    }
}

void HelloWorld::closeWardrobe(KivLayer* layer) {
    layer->runAction(KivEaseIn::applyEaseIn(KivScaleTo::applyScale(0.5f, 0), 1.0f));
    // A menu that openWardrobe marked MenuClosing stays so; any other state becomes MenuOpening
    // before menu_endaction is called directly.
    if (menu_state != MenuClosing) menu_state = MenuOpening;
    menu_endaction(0);
    arrow->applyHidden(true);
}

void HelloWorld::resetTiles(KivImage* (&tiles)[kTiles], bool hats) {
    for (int k = 0; k < 5; ++k) {
        const TileRow& row = kTileRows[k];
        const float y = (hats ? row.hatY : row.shortsY) * sy_;
        if (tiles[k]) {
            // A quick close can get here about 0.6 s after the tap, while rows with slides of 0.7
            // s or more are still moving; a slide left running would carry its tile away from the
            // parked place.
            tiles[k]->stopAllActions();
            tiles[k]->applyPosition(kTileLeftFrom * sx_, y);
        }
        if (tiles[k + 5]) {
            tiles[k + 5]->stopAllActions();
            tiles[k + 5]->applyPosition(kTileRightFrom * sx_, y);
        }
    }
}

// Gives the zero-based index of the first tile under touch_point, or -1 for none; where tiles
// overlap, the lower index wins.
int HelloWorld::tileAt(KivImage* const (&tiles)[kTiles]) const {
    for (int i = 0; i < kTiles; ++i) {
        if (tiles[i] && tiles[i]->boundingBox().containsPoint(touch_point)) return i;
    }
    return -1;
}

void HelloWorld::shortsWardrobeOpen() {
    if (active_tool != ShortsTool || !clothesOff() || scene_mode != FreePlay) return;
    // Lets shortsWardrobeTouch take one choice for this opening; the first pick or close sets it
    // to 1, so later taps cannot schedule a second closing.
    shorts_picked = 0;
    openWardrobe(shorts_wardrobe, shorts_tiles, false);
    shorts_opened = 1;
}

void HelloWorld::shortsWardrobeTouch() {
    if (shorts_picked != 0) return;
    if (shorts_close && shorts_close->boundingBox().containsPoint(touch_point)) {
        shorts_picked = 1;
        KivSound::playEffect(kButtonSound);
        KivTimer::KivScheduleOnce(this, &HelloWorld::set_short_back, 0.1f);
        arrow->applyHidden(true);
        // Tells set_short_to_orignal to skip the particles, since no shorts were chosen.
        shorts_closed_empty = 1;
        return;
    }
    const int i = tileAt(shorts_tiles);
    if (i < 0) return;
    shorts_picked = 1;
    KivActionEffects::KivEntryAction(shorts_tiles[i], 0.2f, 0.1f, Jelly);
    KivSound::playEffect(kButtonSound);
    // Picture numbers start at 1: tile 0 gives "Shorts (1).png".
    shorts_worn->imageChange(KivString::stringWithFormat("Shorts (%d).png", i + 1)->fetchstring());
    KivTimer::KivScheduleOnce(this, &HelloWorld::set_short_back, 1.0f);
    arrow->applyHidden(true);
}

void HelloWorld::set_short_back(float) {
    closeWardrobe(shorts_wardrobe);
    // Matches the 0.5 s shrink in closeWardrobe, so the tiles jump back only once the layer has
    // shrunk.
    KivTimer::KivScheduleOnce(this, &HelloWorld::set_short_to_orignal, 0.5f);
}

void HelloWorld::set_short_to_orignal(float) {
    scene_mode = FreePlay;
    arrow->applyHidden(true);
    if (shorts_opened == 1 && shorts_closed_empty == 0) {
        shorts_opened = 0;
        dress_up_particle(450 * sx_, 288 * sy_);
    }
    shorts_closed_empty = 0;
    resetTiles(shorts_tiles, false);
    if (faceReady() == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::happyExpression, 0.8f);
}

void HelloWorld::liceSprayedCheck() {
    // Asked at every touch end; an open wardrobe is not opened over again.
    if (!allLiceFoamed(lice_state) || hats_done != 0 || hat_wardrobe_shown) return;
    // Holds off a second opening until a hat is picked. From then on hats_done does that, because
    // set_cap_to_orignal clears this flag but leaves hats_done set.
    hat_wardrobe_shown = 1;
    hat_picked = 0;
    openWardrobe(hat_wardrobe, hat_tiles, true);
}

void HelloWorld::hatWardrobeTouch() {
    // There is no close button here: only picking a hat starts the closing.
    if (hat_picked != 0 || !hat_wardrobe_shown) return;
    const int i = tileAt(hat_tiles);
    if (i < 0) return;
    hat_picked = 1;
    hats_done = 1;
    KivActionEffects::KivEntryAction(hat_tiles[i], 0.2f, 0.1f, Jelly);
    hat->applyHidden(false);
    KivSound::playEffect(kButtonSound);
    hat->imageChange(KivString::stringWithFormat("Hats (%d).png", i + 1)->fetchstring());
    for (KivImage* foam : lice_foam) {
        if (foam) foam->applyHidden(true);
    }
    KivTimer::KivScheduleOnce(this, &HelloWorld::set_cap_back, 1.0f);
    arrow->applyHidden(true);
}

void HelloWorld::set_cap_back(float) {
    closeWardrobe(hat_wardrobe);
    KivTimer::KivScheduleOnce(this, &HelloWorld::set_cap_to_orignal, 0.5f);
}

void HelloWorld::set_cap_to_orignal(float) {
    scene_mode = FreePlay;
    hat_wardrobe_shown = 0;
    arrow->applyHidden(true);
    dress_up_particle(450 * sx_, 800 * sy_);
    resetTiles(hat_tiles, true);
}

void HelloWorld::visit(engine::Renderer& renderer, const engine::Mat4& parentModelView) {
    // The wardrobe drawn last (the open one is raised over everything) whose
    // opaque backdrop covers the window.
    const engine::Node* cover = nullptr;
    for (auto [layer, bg] : {std::pair{shorts_wardrobe, shorts_wardrobe_bg}, std::pair{hat_wardrobe, hat_wardrobe_bg}}) {
        if (!layer || !kivCoversWindow(bg)) continue;
        // Nothing in the closing steps lowers a layer again, so both may share a z order after
        // each has been opened; the later arrival then counts as on top.
        if (!cover || layer->zOrder() > cover->zOrder() ||
            (layer->zOrder() == cover->zOrder() && layer->orderOfArrival() > cover->orderOfArrival()))
            cover = layer;
    }
    // If wardrobe_covers is off or kivVisitFrom returns false, the whole scene is drawn as usual.
    if (cover && wardrobe_covers && kivVisitFrom(*this, cover, renderer, parentModelView)) return;
    XTLayer::visit(renderer, parentModelView);
}
