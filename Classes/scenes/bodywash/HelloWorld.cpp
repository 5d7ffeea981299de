// The body-wash scene's set-up and the helpers every handler shares. init
// builds the scene in its numbered steps: the kid and its face, the obstacle,
// the dirt (germs, lice, mud, thorns, clothes, leaves, drops, bubbles, hat),
// the tools and props, both wardrobes, the settings menu and the hints. It
// gives the state record its starting values and fills every node field; the
// helpers place and fit pictures, sway the arrow, start and stop the scene's
// tracked sounds by id, show a dragged tool and drop a node to the floor.
#include "scenes/bodywash/HelloWorld.h"

#include <algorithm>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivActions.h"
#include "kit/KivArray.h"
#include "kit/KivFrameAnimation.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivString.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorldPlaces.h"
#include "screens/ScreenAdScaling.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

using namespace bodywash;

namespace {

// One row per kid, found with kid - 1. The shirt file serves twice, for the worn shirt and for the
// undress hint; the hat place is in 768 x 1024 design points.
struct KidLook {
    const char* shirt;
    const char* trousers;
    float hatX, hatY;
};
constexpr KidLook kKids[4] = {
    {"Dress_shirt_4.png", "Char_1_pant.png", 440, 760},
    {"Dress_shirt_9.png", "Dress_pent_7.png", 440, 780},
    {"Dress_shirt_5.png", "Dress_pent_10.png", 445, 785},
    {"Dress_shirt_2.png", "Dress_pent_2.png", 440, 780},
};

// The undress hint shows the kid's own shirt: its picture leaves a place of 64 x 64
// pixels for it, centred 40 pixels from its left edge and 44 from its top.
constexpr float kHintShirtX = 40, kHintShirtFromTop = 44, kHintShirtBox = 64;

// Shrinks or enlarges the shirt evenly until its longer side fits the box: a picture of 128 x 200
// gets 64 / 200 = 0.32 and shows about 41 x 64. A picture without size gets scale 0 instead of a
// division by zero. The shirt is a child of the hint, so it follows the hint's own scale.
void layShirtOnHint(KivImage* hint, const char* shirtFile) {
    KivImage* shirt = KivImage::imageAdd(hint, shirtFile, kHintShirtX, hint->fetchHeight() - kHintShirtFromTop);
    const float longest = std::max(shirt->fetchWidth(), shirt->fetchHeight());
    shirt->applyScale(longest > 0 ? kHintShirtBox / longest : 0);
}

// Design points; addFitted turns them into window positions.
constexpr Point kGermAt[HelloWorld::kGerms] = {{594, 405}, {323, 470}, {397, 529}, {425, 423}, {388, 367},
                                               {495, 521}, {503, 462}, {517, 368}, {493, 274}, {401, 274},
                                               {402, 215}, {491, 213}, {486, 143}, {407, 134}};
constexpr Point kLouseAt[HelloWorld::kLice] = {{334, 746}, {409, 815}, {498, 799}, {558, 742}};

struct LeafLook {
    const char* file;
    Point at;
    float rotation;
    bool mirrored;
    bool underFace;  // created before the face parts
};
// The rows marked underFace have indexes 1, 2, 3 and 6. init creates those inside the face rig's
// callback and buildDirt creates the others, so each leaf is made once.
constexpr LeafLook kLeafLooks[HelloWorld::kLeaves] = {
    {"Tree2.png", {341, 766}, 0, false, false}, {"Tree.png", {340, 826}, -80, false, true},
    {"Tree.png", {440, 800}, -10, false, true}, {"Tree.png", {560, 780}, 10, false, true},
    {"Tree2.png", {390, 830}, -90, false, false}, {"Tree2.png", {557, 769}, 0, true, false},
    {"Tree2.png", {475, 828}, 10, false, true},
};

struct ThornLook {
    const char* file;
    bool onFace;
    Point at;
    float rotation;
    bool mirrored;
};
// The row order is the thorn index shared by thorns, thorn_skins and thorn_falls. Rows with onFace
// set hang on the face layer, the others on the scene itself.
constexpr ThornLook kThornLooks[HelloWorld::kThorns] = {
    {"Thorns_1.png", true, {400, 790}, 0, false},  {"Thorn.png", true, {495, 780}, 0, false},
    {"Thorns_1.png", true, {563, 732}, 0, false},  {"Thorns_1.png", false, {420, 495}, -40, true},
    {"Thorns_1.png", false, {457, 451}, 10, true}, {"Thorns_1.png", false, {487, 495}, 20, false},
    {"Thorns_1.png", false, {400, 380}, -20, true}, {"Thorns_1.png", false, {490, 395}, 20, true},
    {"Thorns_1.png", false, {415, 204}, -40, true}, {"Thorns_1.png", false, {486, 162}, 20, true},
};
// The skins of the three thorns on the head lie outside the window.
constexpr Point kHeadSkinAt = {1420, 495};
constexpr float kThornScale = 0.8f;

// Places for drops 7 to 13, read with index i - 7. A kDrops above 14 would read past the end, so
// the table must grow with it.
constexpr Point kFixedDropAt[7] = {{380, 275}, {380, 275}, {515, 279}, {401, 204}, {493, 157}, {459, 735}, {298, 401}};

}  // namespace

engine::Scene* HelloWorld::scene() { return KivSceneSkeleton::scene<HelloWorld>(); }

HelloWorld* HelloWorld::create() { return KivSceneSkeleton::create<HelloWorld>(); }

HelloWorld::~HelloWorld() = default;

// Sets both scales from k, replacing any earlier scale. Width and height are fitted separately:
// with sx_ 2, sy_ 1 and k 0.8 the picture gets 1.6 by 0.8. A null image is ignored.
void HelloWorld::fit(KivImage* image, float k) const {
    if (!image) return;
    image->applyScaleX(k * sx_);
    image->applyScaleY(k * sy_);
}

// Takes x and y in design points, so x 384 becomes 768 on a window 1536 wide. A position already
// in window units must not come through here, or it would be scaled twice. The parent must exist;
// it keeps the picture, and the returned pointer is only for reaching it.
KivImage* HelloWorld::addFitted(engine::Node* parent, const char* file, float x, float y, int z) {
    KivImage* image = KivImage::imageAdd(file);
    image->applyPosition(x * sx_, y * sy_);
    fit(image);
    parent->addChild(image, z);
    return image;
}

// The order of the steps carries dependencies. The scale factors come before the first addFitted,
// the kid before the face rig and the kKids lookups, the obstacle kind before its pictures and the
// arrow, and the face layer before the dirt and the tools that hang on it.
bool HelloWorld::init() {
    // 1. The layer, touches, the back key and the host.
    setTouchEnabled(true);
    setKeypadEnabled(true);
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);

    const engine::Size win = engine::Director::shared().winSize();
    sx_ = win.width / 768;
    sy_ = win.height / 1024;
    s_ = (sx_ + sy_) / 2;

    // 2. The state record (the fields start at their initial values).
    kid = all_character;
    // The kid is used as kKids[kid - 1] further on, so a 0 would read index -1. Falling back to 1
    // keeps the index within 0 to 3.
    if (kid < 1 || kid > 4) {
        engine::logWarning("HelloWorld: no kid was chosen (all_character %d), showing kid 1", kid);
        kid = 1;
    }
    // Thorn indexes start at 0, so -1 stands for no thorn held.
    grabbed_thorn = -1;
    shorts_picked = 1;
    body_mud_alpha = legs_mud_alpha = 255;

    // 3. Background; 4. the tool icons, half seen until the clothes come off.
    background = addFitted(this, "Grubbins_main_bg.png", 384, 512);
    for (int i = 0; i < kToolIcons; ++i) {
        tool_icons[i] = addFitted(this, kIcons[i].file, kIconStartX, kIcons[i].startY);
        tool_icons[i]->applyAlpha(kHalfSeen);
    }

    // 5. The obstacle kind; the barrel's back part stands behind the kid.
    obstacle_kind = static_cast<int>(engine::Random::shared().next32() & 3) + 1;
    // The random draw keeps two bits and adds 1, so kinds run from 1 to 4 while the table counts
    // from 0: bits of 3 give kind 4 and row 3.
    piece_count = kObstacles[obstacle_kind - 1].pieces;
    engine::log("HelloWorld: obstacle %d, kid %d", obstacle_kind, kid);
    if (obstacle_kind == Barrel) obstacle_back = addFitted(this, "bar_Bac_part.png", 448, 595);

    // 6. The kid and the face layer; leaves 2, 3, 4 and 7 lie under the face parts.
    // The rig also starts the blink: every 5 s, the first after 0.5 s.
    face_.build(this, FaceRig::Variant::HelloWorld, kid,
                {&HelloWorld::normalExpression, &HelloWorld::checkNormalExpression,
                 &HelloWorld::blinkingEyeExpression, &HelloWorld::double_tap_back},
                [this](KivLayer* layer) {
                    face_layer = layer;
                    for (int i = 0; i < kLeaves; ++i) {
                        // Only the leaves that must be covered are made here; the rest of the
                        // array stays unfilled until buildDirt.
                        if (!kLeafLooks[i].underFace) continue;
                        leaves[i] = addFitted(layer, kLeafLooks[i].file, kLeafLooks[i].at.x, kLeafLooks[i].at.y);
                        leaves[i]->applyRotation(kLeafLooks[i].rotation);
                        leaves[i]->applyFlipX(kLeafLooks[i].mirrored);
                    }
                });
    // buildDirt and buildTools use this layer as a parent, so it must be set before either is
    // called.
    face_layer = face_.faceLayer();

    // 7. The shorts worn under the trousers.
    shorts_worn = addFitted(this, "Shorts (1).png", 448, 295);

    // Pictures with the same parent and the same z are drawn in the order they were added, so
    // swapping these calls would change what covers what.
    buildObstacle();
    buildDirt();
    buildTools();

    // 19. The settings menu and the hints.
    buildMenu();
    for (int i = 0; i < kObstacleHints; ++i) {
        obstacle_hints[i] =
            addFitted(this, KivString::stringWithFormat("phase3_hint_%d.png", i + 1)->fetchstring(), 654, 860);
        // Overwrites the fitted scale: the hint is in the tree but invisible until something
        // scales it up.
        obstacle_hints[i]->applyScale(0);
    }
    for (int i = 0; i < kTaskHints; ++i) {
        task_hints[i] =
            addFitted(this, KivString::stringWithFormat("phase1_hint_%d.png", i + 1)->fetchstring(), 680, 620);
        task_hints[i]->applyScale(0);
    }
    // Needs the finished first hint, because the shirt is placed from the hint's height. With the
    // hint at scale 0 the shirt stays unseen too.
    layShirtOnHint(task_hints[0], kKids[kid - 1].shirt);
    coverUnderSplash();

    // 20. The obstacle hint; 21. the screen-view hit.
    KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect, 2.5f);
    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    // addChild has taken its own hold on the node, so the reference from new is dropped here and
    // the node lives as long as the layer keeps it.
    analytics->release();
    analytics->call_google_analytics("Helloworld");
    return true;
}

// Expects obstacle_kind in 1 to 4. Front and pieces share kObstacleZ, and the pieces, added later,
// lie over the front once they are shown.
void HelloWorld::buildObstacle() {
    // 8. The front piece, then its pieces (hidden until the first blow breaks it).
    const ObstacleLook& look = kObstacles[obstacle_kind - 1];
    obstacle_front = addFitted(this, look.front, look.frontAt.x, look.frontAt.y, kObstacleZ);
    // Array slots count from 0 but the picture files from 1, so slot 0 shows the picture numbered
    // 1. Slots from look.pieces on are not filled; loops over the pieces must stop at piece_count.
    for (int i = 0; i < look.pieces; ++i) {
        obstacle_pieces[i] = addFitted(this, KivString::stringWithFormat(look.piecePattern, i + 1)->fetchstring(),
                                       look.pieceAt[i].x, look.pieceAt[i].y, kObstacleZ);
        obstacle_pieces[i]->applyHidden(true);
    }
}

// Creates the dirt up front and leaves it hidden or at scale 0, so that later steps only have to
// reveal nodes that already exist. It needs face_layer and a kid from 1 to 4.
void HelloWorld::buildDirt() {
    // 9. Germs, lice with their shampoo foam, the mud on the limbs.
    for (int i = 0; i < kGerms; ++i) germs[i] = addFitted(this, i == 1 ? "jurm02.png" : "jurm01.png", kGermAt[i].x, kGermAt[i].y);
    for (int i = 0; i < kLice; ++i) {
        lice[i] = addFitted(face_layer, "yellow_monster.png", kLouseAt[i].x, kLouseAt[i].y);
        // The foam shares the louse's place and is added after it, so it covers the louse when it
        // grows.
        lice_foam[i] = addFitted(face_layer, "blast_BUBBLE.png", kLouseAt[i].x, kLouseAt[i].y);
        lice_foam[i]->applyScale(0);
    }
    lower_mud = addFitted(this, "mud_lowerto_body.png", 445, 350);

    // 10. Thorns with their skins and their pulled-out doubles; the clothes and their mud.
    for (int i = 0; i < kThorns; ++i) {
        const ThornLook& t = kThornLooks[i];
        engine::Node* parent = t.onFace ? static_cast<engine::Node*>(face_layer) : this;
        thorns[i] = addFitted(parent, t.file, t.at.x, t.at.y);
        const Point skinAt = t.onFace ? kHeadSkinAt : t.at;
        thorn_skins[i] = addFitted(parent, "Thorn_skin.png", skinAt.x, skinAt.y);
        // The point now means the middle of the lower edge, and the rotation below turns the thorn
        // about that spot instead of its centre.
        thorns[i]->applyAnchorPoint(0.5f, 0);
        if (!t.onFace) {
            thorn_skins[i]->applyAnchorPoint(0.5f, 0);
            thorn_skins[i]->applyRotation(t.rotation);
            thorn_skins[i]->applyFlipX(t.mirrored);
        }
        thorns[i]->applyRotation(t.rotation);
        thorns[i]->applyFlipX(t.mirrored);
        // Replaces the scale addFitted gave: with sx_ 2 the width factor drops from 2 to 1.6.
        fit(thorns[i], kThornScale);
        fit(thorn_skins[i], kThornScale);
        // The double hangs on the scene even when its thorn sits on the face layer, so it can drop
        // independently of the face. Every double uses the same picture, also for the thorn drawn
        // from another file.
        thorn_falls[i] = addFitted(this, "Thorns_1.png", t.at.x, t.at.y);
        fit(thorn_falls[i], kThornScale);
        thorn_falls[i]->applyHidden(true);
    }
    const KidLook& k = kKids[kid - 1];
    shirt = addFitted(this, k.shirt, kShirtAt.x, kShirtAt.y, kClothesZ);
    trousers = addFitted(this, k.trousers, kTrousersAt.x, kTrousersAt.y, kClothesZ);
    shirt_mud = addFitted(this, "Char1_Shirt_mud.png", kShirtAt.x, kShirtAt.y, kClothesZ);
    trousers_mud = addFitted(this, "Char_1_pant_mud.png", kTrousersAt.x, kTrousersAt.y, kClothesZ);
    shirt_mud->applyHidden(true);
    trousers_mud->applyHidden(true);
    body_mud = addFitted(face_layer, "mud-on-body.png", 440, 430);
    body_mud->applyHidden(true);
    lower_mud->applyHidden(true);

    // 11. Leaves 1, 5 and 6 over the face; the falling doubles; all dirt hidden.
    for (int i = 0; i < kLeaves; ++i) {
        const LeafLook& l = kLeafLooks[i];
        // Skips the leaves made under the face parts. Making them again would overwrite their
        // pointers and leave the first pictures in the tree with no field to hide them.
        if (!l.underFace) {
            leaves[i] = addFitted(face_layer, l.file, l.at.x, l.at.y);
            leaves[i]->applyRotation(l.rotation);
            leaves[i]->applyFlipX(l.mirrored);
        }
    }
    for (int i = 0; i < kLeaves; ++i) {
        leaf_falls[i] = addFitted(this, "Tree2.png", kLeafLooks[i].at.x, kLeafLooks[i].at.y);
        leaf_falls[i]->applyHidden(true);
    }
    // Must run after both groups of leaves exist, because each slot is dereferenced without a null
    // check.
    for (KivImage* leaf : leaves) leaf->applyHidden(true);
    for (KivImage* germ : germs) germ->applyHidden(true);
    for (KivImage* louse : lice) louse->applyHidden(true);
    for (int i = 0; i < kThorns; ++i) {
        thorns[i]->applyHidden(true);
        thorn_skins[i]->applyHidden(true);
    }

    // 12. Water drops, soap bubbles, the hat.
    engine::Random& random = engine::Random::shared();
    // Drop 0 gets a narrow random field, drops 1 to 6 a wider one on the body, and the rest fixed
    // places: drop 9 takes entry 2, at 515, 279. All values are design points.
    for (int i = 0; i < kDrops; ++i) {
        Point at;
        if (i == 0)
            at = {static_cast<float>(random.range(385, 392)), static_cast<float>(random.range(616, 644))};
        else if (i < 7)
            at = {static_cast<float>(random.range(400, 500)), static_cast<float>(random.range(366, 500))};
        else
            at = kFixedDropAt[i - 7];
        drops[i] = addFitted(this, "showe_drops.png", at.x, at.y, 1);
        // With the anchor at the middle of the upper edge, a drop that is scaled up grows
        // downwards from its point.
        drops[i]->applyAnchorPoint(0.5f, 1);
        drops[i]->applyScale(0);
    }
    for (int i = 0; i < kBubbles; ++i) {
        const float x = static_cast<float>(random.range(338, 568));
        const float y = static_cast<float>(random.range(165, 750));
        bubbles[i] = addFitted(this, "Soap_Bubble2.png", x, y, 1);
        bubbles[i]->applyRotation(static_cast<float>(random.range(-180, 360)));
        bubbles[i]->applyScale(0);
    }
    hat = addFitted(face_layer, "Hats (1).png", k.hatX, k.hatY);
    hat->applyHidden(true);
}

// Places tools and props out of view: hidden, at scale 0 or beyond the window's edges. It relies
// on the face rig for the lips and on obstacle_kind for the arrow.
void HelloWorld::buildTools() {
    // 13. Shower, mud splash, the dragged tools, basket, hammer.
    shower_body = addFitted(this, "big_sower.png", 1580, 910);
    // The position is the upper left corner here; x 1580 is far to the right of the 768-wide
    // design.
    shower_body->applyAnchorPoint(0, 1);
    shower_body->applyHidden(true);
    shower_handle = addFitted(this, "show_dummy.png", 670, 810);
    shower_handle->applyHidden(true);
    mud_splash = addFitted(this, "mud_on_screen.png", 455, 512, kSplashZ);
    mud_splash->applyScale(0);
    towel = addFitted(this, "comm_towel.png", 80, 870);
    comb = addFitted(this, "comm_comb.png", 80, 870);
    // The comb, like the toothbrush below, is placed by its lower left corner, so once showTool
    // moves it the picture extends up and to the right of the touch point.
    comb->applyAnchorPoint(0, 0);
    soap = addFitted(this, "comm_soap.png", 80, 870);
    toothbrush = addFitted(this, "comm_Brush.png", 80, 870);
    toothbrush->applyAnchorPoint(0, 0);
    shampoo_bottle = addFitted(this, "comm_Shampoo.png", 80, 870);
    for (KivImage* tool : {towel, comb, soap, toothbrush, shampoo_bottle}) tool->applyHidden(true);
    basket_back = addFitted(this, "basket-part02.png", kBasketAway.x, kBasketAway.y);
    basket_front = addFitted(this, "basket-part01.png", kBasketAway.x, kBasketAway.y);
    // Negative y values put the centres of plate and button below the window's lower edge, where
    // they wait until they are moved in.
    hammer_plate = addFitted(this, "Hand_Plate.png", 630, -510, kHammerZ);
    hammer_button = addFitted(this, "Hammer_Small_buttons.png", 605, -533, kHammerZ);
    hammer = addFitted(this, "Hammer.png", 605, -133, kHammerZ);
    hammer->applyHidden(true);
    hammer->applyRotation(-60);
    // Makes the middle of the lower edge the pivot, so changes of rotation swing the head and not
    // the whole picture about its centre.
    hammer->applyAnchorPoint(0.5f, 0);
    hammer->applyFlipX(true);
    hammer_probe = addFitted(this, "yellow_monster.png", 0, 0);
    hammer_probe->applyHidden(true);

    // 14. The slide-in.
    KivTimer::KivScheduleOnce(this, &HelloWorld::entry_action, 0.5f);

    // 15. Glass, wardrobes, broom and dustpan, bad teeth, spit, tooth foam.
    glass_plate = addFitted(this, "Hand_Plate.png", 630, -410, 1);
    water_glass = addFitted(this, "water_FULL.png", 605, -440, 1);
    // One y per row, 150 design points apart; both columns of tiles use the same five rows.
    static constexpr float kShortsYs[5] = {770, 620, 470, 320, 170};
    static constexpr float kHatYs[5] = {750, 600, 450, 300, 150};
    buildWardrobe(shorts_wardrobe, shorts_wardrobe_bg, shorts_tiles, shorts_close, "sHORTS_THUMBS (%d).png",
                  kShortsYs, 875);
    buildWardrobe(hat_wardrobe, hat_wardrobe_bg, hat_tiles, hat_close, "Hats_thumbs (%d).png", kHatYs, 900);
    // The wardrobe's scale of 0 hides its children already. This button is hidden on its own as
    // well, so opening the wardrobe does not bring it up.
    hat_close->applyHidden(true);
    // Broom and dustpan wait beyond opposite sides of the window, at x -634 and 1634 of a 768-wide
    // design.
    broom = addFitted(this, "jadu.png", -634, 156, 1);
    dustpan = addFitted(this, "dust.png", 1634, 156, 1);
    const engine::Vec2 lips = lipsSprite() ? lipsSprite()->fetchPosition() : ref(443, 600);
    // The lips' position is already in the face layer's units, so the picture is added directly:
    // addFitted would multiply it by sx_ and sy_ once more.
    bad_teeth = KivImage::imageAdd(face_layer, "bad-teeth.png", lips.x, lips.y);
    fit(bad_teeth, 0.7f);
    bad_teeth->applyHidden(true);
    spit = addFitted(this, "SPLIT.png", 448, 600, kSpitZ);
    spit->applyScale(0);
    engine::Random& random = engine::Random::shared();
    // The loop variable is a reference to the pointer, so the assignment fills the array's slots
    // and not a copy.
    for (KivImage*& foam : tooth_foam) {
        // The offset is scaled but the lips' position is not: with sx_ 2 the foam lies up to 50
        // units to either side.
        const float x = lips.x + static_cast<float>(random.range(-25 * sx_, 25 * sx_));
        const float y = lips.y + static_cast<float>(random.range(-10 * sy_, 10 * sy_));
        foam = KivImage::imageAdd(face_layer, "brush-partical.png", x, y);
        fit(foam, 1.2f);
        foam->applyHidden(true);
    }

    // 16. The shower water and its endless frames.
    shower_water = addFitted(this, "shower_anim1.png", 630, 910);
    shower_water->applyHidden(true);
    shower_water->applyRotation(40);
    water_anim();

    // 17. Spray particles, the arrow and its sway, the spray cloud.
    spray_particles = KivParticle::particleAdd(nullptr, "1drug_spray_particle.plist", 384 * sx_, 512 * sy_);
    spray_particles->applyHidden(true);
    addChild(spray_particles, 1);
    const Point arrowAt = kObstacles[obstacle_kind - 1].arrowAt;
    arrow = addFitted(this, "indcator.png", arrowAt.x, arrowAt.y, kHammerZ);
    arrow->applyRotation(90);
    // Must follow the placing of the arrow, because the sway takes the current position as its
    // centre.
    swayArrow();
    spray_cloud = addFitted(this, "1Spray_White.png", 384, 512, 1);
    spray_cloud->applyHidden(true);
    spray_cloud->applyFlipX(true);
}

// Fills the caller's fields through references, so one routine builds both wardrobes. The first
// five tiles form a column at x -190, the others one at x 950, both outside the window. Tile index
// 7 of the shorts loads picture number 8 and stands at x 950, y 470 - 150 = 320, since 7 % 5 picks
// row 2.
void HelloWorld::buildWardrobe(KivLayer*& layer, KivImage*& bg, KivImage* (&tiles)[kTiles], KivImage*& close,
                               const char* pattern, const float (&ys)[5], float closeY) {
    layer = KivLayer::layerAdd(this, 0, 0, 0, 0, 384 * sx_, 512 * sy_);
    layer->applyPosition(0, 0);
    // Makes the upper right corner the pivot, so the wardrobe opens out of that corner when its
    // scale rises from 0.
    layer->applyAnchorPoint(1, 1);
    layer->applyScale(0);
    bg = addFitted(layer, "Short_bg2.png", 384, 512);
    for (int i = 0; i < kTiles; ++i) {
        tiles[i] = addFitted(layer, KivString::stringWithFormat(pattern, i + 1)->fetchstring(), i < 5 ? -190.0f : 950.0f,
                             ys[i % 5]);
    }
    close = addFitted(layer, "short_clOSE_BUTTON.png", 650, closeY);
}

// Stacks the settings items on the settings button, hidden, so that they can be spread from there.
// The leg-care button has a starting place of its own and is not hidden here.
void HelloWorld::buildMenu() {
    auto button = [this](int number, Point at, int z) {
        KivImage* b = KivImage::imageAdd(KivString::stringWithFormat("set_%d.png", number)->fetchstring());
        b->applyPosition(at.x * sx_, at.y * sy_);
        // One factor for both axes keeps the buttons undistorted: sx_ 2 and sy_ 1 give 1.5.
        b->applyScale(s_);
        addChild(b, z);
        return b;
    };
    settings_button = button(0, kMenuAt, kMenuButtonZ);
    home_button = button(1, kMenuAt, kMenuItemZ);
    kids_button = button(2, kMenuAt, kMenuItemZ);
    // The picture is chosen once, at build time; a later change of all_sound does not alter it by
    // itself.
    sound_button = button(all_sound == 0 ? 6 : 7, kMenuAt, kMenuItemZ);
    for (KivImage* b : {home_button, kids_button, sound_button}) b->applyHidden(true);
    legcare_button = button(4, kLegCareStart, kMenuItemZ);
}

// Starts an endless action, so it is meant to run once for a picture. shower_water must exist
// already.
void HelloWorld::water_anim() {
    KivArray* frames = KivArray::create();
    for (int n = 1; n <= 3; ++n) frames->setObject(KivString::stringWithFormat("shower_anim%d.png", n));
    shower_water->applyAction(KivRepeatForever::applyRepeatForever(KivFrameAnimation::applyFrame(0.1f, frames)));
}

// Swings the arrow about where it stands now, 0.7 s per stroke. The old sway is stopped first, or
// two endless moves would pull at the same position. Called in mid-sway it shifts the centre: an
// arrow at 310 with a swing of 20 then runs between 290 and 330. The swing is in the parent's
// units and is not scaled.
void HelloWorld::swayArrow(float swing) {
    arrow->stopAllActions();
    const engine::Vec2 p = arrow->fetchPosition();
    arrow->applyAction(KivRepeatForever::applyRepeatForever(KivSequence::applySequence(
        KivMoveTo::applyMove(0.7f, p.x - swing, p.y), KivMoveTo::applyMove(0.7f, p.x + swing, p.y), nullptr)));
}

// Shows the arrow at a design point. The running sway ends before the position is set, so it
// cannot move the arrow off again and swayArrow reads the new centre.
void HelloWorld::placeArrow(float x, float y, float swing) {
    arrow->applyHidden(false);
    arrow->stopAllActions();
    arrow->applyPosition(x * sx_, y * sy_);
    swayArrow(swing);
}

void HelloWorld::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void HelloWorld::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }

// Stops the slot's previous sound first, because its id is about to be overwritten and could not
// be stopped afterwards. The flag only records that a sound was started: after a sound that does
// not loop it stays 1 until stopTracked.
void HelloWorld::playTracked(SoundLoop& loop, const char* file, bool looping) {
    if (loop.playing) KivSound::stopEffect(loop.id);
    loop.id = KivSound::playEffect(file, looping);
    loop.playing = 1;
}

// May be called repeatedly; with the flag at 0 it does nothing, so a stale id is not used.
void HelloWorld::stopTracked(SoundLoop& loop) {
    if (!loop.playing) return;
    KivSound::stopEffect(loop.id);
    loop.playing = 0;
}

// Covers exactly the slots listed, and other sounds go on. A new SoundLoop field has to be added
// to this list to be stopped with the rest.
void HelloWorld::stopOwnLoops() {
    for (SoundLoop* loop : {&comb_sound, &towel_sound, &soap_sound, &brush_sound, &shower_sound, &spray_sound,
                            &thorn_sound, &hammer_sound, &broom_sound, &careful_sound})
        stopTracked(*loop);
}

// Suits handlers that run again and again during a drag: the sound starts once and is not
// restarted. The file is not compared, so another file is ignored while the slot is marked as
// playing.
void HelloWorld::loopOn(SoundLoop& loop, const char* file) {
    if (!loop.playing) playTracked(loop, file, true);
}

// Changes the picture only when the tool has no texture or one of another name, which spares a
// reload on every move. touch_point must be up to date; it is used as it stands, without the
// design scaling.
void HelloWorld::showTool(KivImage* tool, const char* file) {
    if (!tool) return;
    if (tool->texture() == nullptr || tool->texture()->name() != file) tool->imageChange(file);
    tool->applyHidden(false);
    tool->applyPosition(touch_point.x, touch_point.y);
}

// Changes the drawing order among siblings only; a node that is null or has no parent is left
// alone.
void HelloWorld::reorder(engine::Node* node, int z) {
    if (node && node->parent()) node->parent()->reorderChild(node, z);
}

// Picks a landing place at random from ranges in design points and scales it: a draw of 250 with
// sx_ 2 lands at 500. Move and turn are separate actions, so they run side by side for the same
// duration. The new z applies at once, for the whole fall and not just on landing. A null node is
// ignored.
void HelloWorld::fallTo(KivImage* node, float x0, float x1, float y0, float y1, float duration, int z,
                        bool turn) {
    if (!node) return;
    const float x = static_cast<float>(randomIn(x0, x1)), y = static_cast<float>(randomIn(y0, y1));
    node->runAction(KivMoveTo::applyMove(duration, x * sx_, y * sy_));
    if (turn) node->runAction(KivRotateTo::applyRotate(duration, static_cast<float>(randomIn(-380, 380))));
    reorder(node, z);
}
