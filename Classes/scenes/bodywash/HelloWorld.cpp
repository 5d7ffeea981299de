// The body-wash scene: set-up, flow and hints, touch dispatch and the settings
// menu, the obstacle, the mud reveal and undressing. The tools after the
// undressing are gathered in the last section of this file.
#include "scenes/bodywash/HelloWorld.h"

#include <cmath>

#include "engine/call_func.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivArray.h"
#include "kit/KivCallFuncs.h"
#include "kit/KivEasings.h"
#include "kit/KivFrameAnimation.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit/KivNavigation.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivString.h"
#include "kit/KivTimer.h"
#include "scenes/legcare/LegCare.h"
#include "screens/MainView.h"
#include "screens/ScreenAdScaling.h"
#include "screens/SelectView.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kButtonSound = "button.m4a";
constexpr const char* kRemoveClothes = "Remove The Clothes Please.m4a";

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

struct Point {
    float x, y;
};
struct ObstacleLook {
    const char* front;
    Point frontAt;
    const char* piecePattern;
    int pieces;
    Point pieceAt[HelloWorld::kMaxPieces];
    const char* openingVoice;
    const char* blowSound;
    const char* breakSound;
    int hint;  // obstacle hint number, 1 to 3
    Point arrowAt;
};
constexpr const char* kStuck = "I am Stuck Here Please Get me Out.m4a";
constexpr const char* kFreezing = "AAh its Freezing Please Break it fast.m4a";
constexpr ObstacleLook kObstacles[4] = {
    {"bar_full.png", {448, 360}, "bar_%d.png", 7,
     {{380, 207}, {342, 322}, {322, 497}, {444, 470}, {586, 492}, {546, 340}, {533, 207}}, kStuck, "Hamering.m4a",
     "Barrel breaking.m4a", 1, {630, 450}},
    {"brick_Full.png", {448, 360}, "brick_%d.png", 6,
     {{340, 205}, {329, 367}, {332, 497}, {566, 512}, {543, 398}, {546, 217}}, kStuck, "Hammering on brick.m4a",
     "Brick break.m4a", 2, {630, 450}},
    {"iceb_full.png", {448, 360}, "iceb_%d.png", 6,
     {{321, 221}, {338, 361}, {356, 495}, {530, 498}, {445, 298}, {465, 240}}, kFreezing, "Hammering on snow.m4a",
     "Snow break.m4a", 3, {630, 450}},
    {"icef_Face.png", {448, 720}, "icef_%d.png", 7,
     {{350, 660}, {389, 629}, {376, 771}, {401, 848}, {537, 821}, {547, 687}, {529, 632}}, kFreezing,
     "Hammering on snow.m4a", "Snow break.m4a", 3, {630, 730}},
};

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

constexpr Point kFixedDropAt[7] = {{380, 275}, {380, 275}, {515, 279}, {401, 204}, {493, 157}, {459, 735}, {298, 401}};

struct IconLook {
    const char* file;
    float startY;
    float endY;
    float slideSeconds;
    float jellySeconds;
    float pulseDelay;
};
constexpr IconLook kIcons[HelloWorld::kToolIcons] = {
    {"Shorts_Demo.png", 890, 870, 0.5f, 0.1f, 0.3f}, {"Towl_Demo.png", 760, 720, 0.7f, 0.3f, 0.4f},
    {"comb_Demo.png", 630, 570, 0.9f, 0.5f, 0.5f},   {"Soap_Demo.png", 500, 420, 1.1f, 0.7f, 0.6f},
    {"Brush_Demo.png", 370, 270, 1.3f, 0.9f, 0.7f},  {"Shampoo_Demo.png", 240, 120, 1.5f, 1.1f, 0.8f},
};
constexpr float kIconStartX = -80, kIconX = 80;
constexpr int kHalfSeen = 100;

// Z-orders.
constexpr int kClothesZ = 1;
constexpr int kSpitZ = 2;
constexpr int kDraggedZ = 2;
constexpr int kObstacleZ = 5;
constexpr int kHammerZ = 6;
constexpr int kSplashZ = 11;
constexpr int kMenuItemZ = 11;
constexpr int kMenuButtonZ = 12;
constexpr int kSparkleZ = 10;

// Settings menu places (reference canvas).
constexpr Point kMenuAt = {710, 65};
constexpr Point kHomeOpen = {610, 65};
constexpr Point kKidsOpen = {710, 175};
constexpr Point kLegCareStart = {710, 165};
constexpr Point kLegCareClosed = {710, 175};
constexpr Point kLegCareOpen = {710, 275};
constexpr Point kSoundOpen = {510, 65};
constexpr float kMenuSeconds = 1.0f;
constexpr float kLeaveSeconds = 0.5f;

// Hammer.
constexpr Point kPlateAt = {630, 310};
constexpr Point kHammerButtonAt = {605, 333};
constexpr float kProbeLeft = 250, kProbeUp = 50;
constexpr float kBreakStep1 = 2.0f, kBreakStep2 = 1.5f, kBreakStep3 = 1.5f;

// Basket.
constexpr Point kBasketAway = {1010, 100};
constexpr Point kBasketAt = {630, 100};
constexpr Point kInBasket = {602, 170};
constexpr Point kShirtAt = {448, 440};
constexpr Point kTrousersAt = {448, 230};


}  // namespace

engine::Scene* HelloWorld::scene() { return KivSceneSkeleton::scene<HelloWorld>(); }

HelloWorld* HelloWorld::create() { return KivSceneSkeleton::create<HelloWorld>(); }

HelloWorld::~HelloWorld() = default;

void HelloWorld::fit(KivImage* image, float k) const {
    if (!image) return;
    image->applyScaleX(k * sx_);
    image->applyScaleY(k * sy_);
}

KivImage* HelloWorld::addFitted(engine::Node* parent, const char* file, float x, float y, int z) {
    KivImage* image = KivImage::imageAdd(file);
    image->applyPosition(x * sx_, y * sy_);
    fit(image);
    parent->addChild(image, z);
    return image;
}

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
    if (kid < 1 || kid > 4) {
        engine::logWarning("HelloWorld: no kid was chosen (all_character %d), showing kid 1", kid);
        kid = 1;
    }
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
                        if (!kLeafLooks[i].underFace) continue;
                        leaves[i] = addFitted(layer, kLeafLooks[i].file, kLeafLooks[i].at.x, kLeafLooks[i].at.y);
                        leaves[i]->applyRotation(kLeafLooks[i].rotation);
                        leaves[i]->applyFlipX(kLeafLooks[i].mirrored);
                    }
                });
    face_layer = face_.faceLayer();

    // 7. The shorts worn under the trousers.
    shorts_worn = addFitted(this, "Shorts (1).png", 448, 295);

    buildObstacle();
    buildDirt();
    buildTools();

    // 19. The settings menu and the hints.
    buildMenu();
    for (int i = 0; i < kObstacleHints; ++i) {
        obstacle_hints[i] =
            addFitted(this, KivString::stringWithFormat("phase3_hint_%d.png", i + 1)->fetchstring(), 654, 860);
        obstacle_hints[i]->applyScale(0);
    }
    for (int i = 0; i < kTaskHints; ++i) {
        task_hints[i] =
            addFitted(this, KivString::stringWithFormat("phase1_hint_%d.png", i + 1)->fetchstring(), 680, 620);
        task_hints[i]->applyScale(0);
    }

    // 20. The obstacle hint; 21. the screen-view hit.
    KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect, 2.5f);
    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    analytics->release();
    analytics->call_google_analytics("Helloworld");
    return true;
}

void HelloWorld::buildObstacle() {
    // 8. The front piece, then its pieces (hidden until the first blow breaks it).
    const ObstacleLook& look = kObstacles[obstacle_kind - 1];
    obstacle_front = addFitted(this, look.front, look.frontAt.x, look.frontAt.y, kObstacleZ);
    for (int i = 0; i < look.pieces; ++i) {
        obstacle_pieces[i] = addFitted(this, KivString::stringWithFormat(look.piecePattern, i + 1)->fetchstring(),
                                       look.pieceAt[i].x, look.pieceAt[i].y, kObstacleZ);
        obstacle_pieces[i]->applyHidden(true);
    }
}

void HelloWorld::buildDirt() {
    // 9. Germs, lice with their shampoo foam, the mud on the limbs.
    for (int i = 0; i < kGerms; ++i) germs[i] = addFitted(this, i == 1 ? "jurm02.png" : "jurm01.png", kGermAt[i].x, kGermAt[i].y);
    for (int i = 0; i < kLice; ++i) {
        lice[i] = addFitted(face_layer, "yellow_monster.png", kLouseAt[i].x, kLouseAt[i].y);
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
        thorns[i]->applyAnchorPoint(0.5f, 0);
        if (!t.onFace) {
            thorn_skins[i]->applyAnchorPoint(0.5f, 0);
            thorn_skins[i]->applyRotation(t.rotation);
            thorn_skins[i]->applyFlipX(t.mirrored);
        }
        thorns[i]->applyRotation(t.rotation);
        thorns[i]->applyFlipX(t.mirrored);
        fit(thorns[i], kThornScale);
        fit(thorn_skins[i], kThornScale);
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
    for (KivImage* leaf : leaves) leaf->applyHidden(true);
    for (KivImage* germ : germs) germ->applyHidden(true);
    for (KivImage* louse : lice) louse->applyHidden(true);
    for (int i = 0; i < kThorns; ++i) {
        thorns[i]->applyHidden(true);
        thorn_skins[i]->applyHidden(true);
    }

    // 12. Water drops, soap bubbles, the hat.
    engine::Random& random = engine::Random::shared();
    for (int i = 0; i < kDrops; ++i) {
        Point at;
        if (i == 0)
            at = {static_cast<float>(random.range(385, 392)), static_cast<float>(random.range(616, 644))};
        else if (i < 7)
            at = {static_cast<float>(random.range(400, 500)), static_cast<float>(random.range(366, 500))};
        else
            at = kFixedDropAt[i - 7];
        drops[i] = addFitted(this, "showe_drops.png", at.x, at.y, 1);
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

void HelloWorld::buildTools() {
    // 13. Shower, mud splash, the dragged tools, basket, hammer.
    shower_body = addFitted(this, "big_sower.png", 1580, 910);
    shower_body->applyAnchorPoint(0, 1);
    shower_body->applyHidden(true);
    shower_handle = addFitted(this, "show_dummy.png", 670, 810);
    shower_handle->applyHidden(true);
    mud_splash = addFitted(this, "mud_on_screen.png", 455, 512, kSplashZ);
    mud_splash->applyScale(0);
    towel = addFitted(this, "comm_towel.png", 80, 870);
    comb = addFitted(this, "comm_comb.png", 80, 870);
    comb->applyAnchorPoint(0, 0);
    soap = addFitted(this, "comm_soap.png", 80, 870);
    toothbrush = addFitted(this, "comm_Brush.png", 80, 870);
    toothbrush->applyAnchorPoint(0, 0);
    shampoo_bottle = addFitted(this, "comm_Shampoo.png", 80, 870);
    for (KivImage* tool : {towel, comb, soap, toothbrush, shampoo_bottle}) tool->applyHidden(true);
    basket_back = addFitted(this, "basket-part02.png", kBasketAway.x, kBasketAway.y);
    basket_front = addFitted(this, "basket-part01.png", kBasketAway.x, kBasketAway.y);
    hammer_plate = addFitted(this, "Hand_Plate.png", 630, -510, kHammerZ);
    hammer_button = addFitted(this, "Hammer_Small_buttons.png", 605, -533, kHammerZ);
    hammer = addFitted(this, "Hammer.png", 605, -133, kHammerZ);
    hammer->applyHidden(true);
    hammer->applyRotation(-60);
    hammer->applyAnchorPoint(0.5f, 0);
    hammer->applyFlipX(true);
    hammer_probe = addFitted(this, "yellow_monster.png", 0, 0);
    hammer_probe->applyHidden(true);

    // 14. The slide-in.
    KivTimer::KivScheduleOnce(this, &HelloWorld::entry_action, 0.5f);

    // 15. Glass, wardrobes, broom and dustpan, bad teeth, spit, tooth foam.
    glass_plate = addFitted(this, "Hand_Plate.png", 630, -410, 1);
    water_glass = addFitted(this, "water_FULL.png", 605, -440, 1);
    static constexpr float kShortsYs[5] = {770, 620, 470, 320, 170};
    static constexpr float kHatYs[5] = {750, 600, 450, 300, 150};
    buildWardrobe(shorts_wardrobe, shorts_wardrobe_bg, shorts_tiles, shorts_close, "sHORTS_THUMBS (%d).png",
                  kShortsYs, 875);
    buildWardrobe(hat_wardrobe, hat_wardrobe_bg, hat_tiles, hat_close, "Hats_thumbs (%d).png", kHatYs, 900);
    hat_close->applyHidden(true);
    broom = addFitted(this, "jadu.png", -634, 156, 1);
    dustpan = addFitted(this, "dust.png", 1634, 156, 1);
    const engine::Vec2 lips = lipsSprite() ? lipsSprite()->fetchPosition() : ref(443, 600);
    bad_teeth = KivImage::imageAdd(face_layer, "bad-teeth.png", lips.x, lips.y);
    fit(bad_teeth, 0.7f);
    bad_teeth->applyHidden(true);
    spit = addFitted(this, "SPLIT.png", 448, 600, kSpitZ);
    spit->applyScale(0);
    engine::Random& random = engine::Random::shared();
    for (KivImage*& foam : tooth_foam) {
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
    swayArrow();
    spray_cloud = addFitted(this, "1Spray_White.png", 384, 512, 1);
    spray_cloud->applyHidden(true);
    spray_cloud->applyFlipX(true);
}

void HelloWorld::buildWardrobe(KivLayer*& layer, KivImage*& bg, KivImage* (&tiles)[kTiles], KivImage*& close,
                               const char* pattern, const float (&ys)[5], float closeY) {
    layer = KivLayer::layerAdd(this, 0, 0, 0, 0, 384 * sx_, 512 * sy_);
    layer->applyPosition(0, 0);
    layer->applyAnchorPoint(1, 1);
    layer->applyScale(0);
    bg = addFitted(layer, "Short_bg2.png", 384, 512);
    for (int i = 0; i < kTiles; ++i) {
        tiles[i] = addFitted(layer, KivString::stringWithFormat(pattern, i + 1)->fetchstring(), i < 5 ? -190.0f : 950.0f,
                             ys[i % 5]);
    }
    close = addFitted(layer, "short_clOSE_BUTTON.png", 650, closeY);
}

void HelloWorld::buildMenu() {
    auto button = [this](int number, Point at, int z) {
        KivImage* b = KivImage::imageAdd(KivString::stringWithFormat("set_%d.png", number)->fetchstring());
        b->applyPosition(at.x * sx_, at.y * sy_);
        b->applyScale(s_);
        addChild(b, z);
        return b;
    };
    settings_button = button(0, kMenuAt, kMenuButtonZ);
    home_button = button(1, kMenuAt, kMenuItemZ);
    kids_button = button(2, kMenuAt, kMenuItemZ);
    sound_button = button(all_sound == 0 ? 6 : 7, kMenuAt, kMenuItemZ);
    for (KivImage* b : {home_button, kids_button, sound_button}) b->applyHidden(true);
    legcare_button = button(4, kLegCareStart, kMenuItemZ);
}

void HelloWorld::water_anim() {
    KivArray* frames = KivArray::create();
    for (int n = 1; n <= 3; ++n) frames->setObject(KivString::stringWithFormat("shower_anim%d.png", n));
    shower_water->applyAction(KivRepeatForever::applyRepeatForever(KivFrameAnimation::applyFrame(0.1f, frames)));
}

void HelloWorld::swayArrow(float swing) {
    arrow->stopAllActions();
    const engine::Vec2 p = arrow->fetchPosition();
    arrow->applyAction(KivRepeatForever::applyRepeatForever(KivSequence::applySequence(
        KivMoveTo::applyMove(0.7f, p.x - swing, p.y), KivMoveTo::applyMove(0.7f, p.x + swing, p.y), nullptr)));
}

void HelloWorld::placeArrow(float x, float y, float swing) {
    arrow->applyHidden(false);
    arrow->stopAllActions();
    arrow->applyPosition(x * sx_, y * sy_);
    swayArrow(swing);
}

void HelloWorld::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void HelloWorld::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }

// ---- Flow, hints, rewards ----

void HelloWorld::entry_action(float) {
    for (int i = 0; i < kToolIcons; ++i) {
        const IconLook& icon = kIcons[i];
        tool_icons[i]->applyAction(
            KivEaseBackOut::applyAction(KivMoveTo::applyMove(icon.slideSeconds, kIconX * sx_, icon.endY * sy_)));
        // Each icon pops up from nothing (the jelly's delay goes unused).
        KivActionEffects::KivEntryAction(tool_icons[i], icon.jellySeconds, icon.slideSeconds + 0.2f, Jelly);
        tool_icons[i]->applyScale(0);
    }
    hammer_plate->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, kPlateAt.x * sx_, kPlateAt.y * sy_)));
    hammer_button->applyAction(
        KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, kHammerButtonAt.x * sx_, kHammerButtonAt.y * sy_)));
    KivSound::playEffect(kObstacles[obstacle_kind - 1].openingVoice);
}

void HelloWorld::hint_effect(float) {
    KivSound::playEffect(kButtonSound);
    showHint(obstacle_hints[kObstacles[obstacle_kind - 1].hint - 1], 0.2f, 0.1f);
}

void HelloWorld::hint_effect1(float) {
    if (hint_step == 0) {
        obstacle_hints[kObstacles[obstacle_kind - 1].hint - 1]->applyAction(KivScaleTo::applyScale(0.3f, 0));
    } else if (hint_step == 1) {
        task_hints[0]->applyAction(KivScaleTo::applyScale(0.1f, 0));
        hint_step = 4;
        KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect3, 0.3f);
    }
}

void HelloWorld::hint_effect2(float) {
    // The clothes may already be in the basket (they can go from 1 s before
    // this); then the prompt must not start repeating for the rest of the visit.
    if (clothes_done == 1) return;
    KivSound::playEffect(kRemoveClothes);
    KivTimer::KivSchedule(this, &HelloWorld::remove_sound, 5.0f);
    showHint(task_hints[0], 0.2f, 0.1f);
}

void HelloWorld::hint_effect3(float) {
    if (hint_step != 4) return;
    KivSound::playEffect(kButtonSound);
    showHint(task_hints[1], 0.2f, 0.1f);
}

void HelloWorld::hint_end(float) { tool_hint_shown = 0; }
void HelloWorld::remove_sound(float) { KivSound::playEffect(kRemoveClothes); }
void HelloWorld::indicator_dis(float) { arrow->applyHidden(false); }
// Only a pick's own pause ends here: a wardrobe that opened meanwhile keeps its mode.
void HelloWorld::phase_back(float) {
    if (scene_mode == ToolJustPicked) scene_mode = FreePlay;
}

namespace {

KivParticle* burst(engine::Node* parent, const char* file, engine::Vec2 at, float sx, float sy, int z) {
    KivParticle* p = KivParticle::particleAdd(nullptr, file, at.x, at.y);
    p->applyScaleX(sx);
    p->applyScaleY(sy);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p, z);
    return p;
}

}  // namespace

void HelloWorld::star_particle() {
    burst(this, "starsExplosion.plist", ref(512, 384), sx_, sy_, 0);
    KivSound::playEffect("Goggles Change.m4a");
}

void HelloWorld::wall_particle() { burst(this, "smoke_particle.plist", ref(448, 100), sx_, sy_, 0); }

void HelloWorld::dress_up_particle(float x, float y) {
    burst(this, "puzzleExplosion.plist", engine::Vec2(x, y), sx_, sy_, kSparkleZ);
    KivSound::playEffect("Hat Change.m4a");
}

void HelloWorld::showHint(KivImage* hint, float duration, float delay) {
    KivActionEffects::KivEntryAction(hint, duration, delay, Jelly);
    hint->applyScale(0.1f);
}

void HelloWorld::playTracked(SoundLoop& loop, const char* file, bool looping) {
    if (loop.playing) KivSound::stopEffect(loop.id);
    loop.id = KivSound::playEffect(file, looping);
    loop.playing = 1;
}

void HelloWorld::stopTracked(SoundLoop& loop) {
    if (!loop.playing) return;
    KivSound::stopEffect(loop.id);
    loop.playing = 0;
}

void HelloWorld::stopOwnLoops() {
    for (SoundLoop* loop : {&comb_sound, &towel_sound, &soap_sound, &brush_sound, &shower_sound, &spray_sound,
                            &thorn_sound, &hammer_sound, &broom_sound, &careful_sound})
        stopTracked(*loop);
}

void HelloWorld::toolHintRelease() {
    if (active_tool < ShowerTool || active_tool > ShampooTool || tool_hint_shown != 1) return;
    if (thorns_dropped <= 8) {
        task_hints[0]->applyScale(0);
        task_hints[1]->stopAllActions();
        showHint(task_hints[1], 0.3f, 0.2f);
    }
    auto shrink = [this](int hint) { task_hints[hint - 1]->applyAction(KivScaleTo::applyScale(0.1f, 0)); };
    switch (active_tool) {
        case ShowerTool:
        case TowelTool:
            shrink(active_tool == ShowerTool ? 6 : 7);
            KivTimer::KivScheduleOnce(this, &HelloWorld::hint_end, 0.2f);
            break;
        case ShampooTool:
            stopTracked(spray_sound);
            [[fallthrough]];
        case CombTool:
        case BrushTool:
            shrink(active_tool == CombTool ? 3 : active_tool == BrushTool ? 4 : 5);
            tool_hint_shown = 0;
            break;
        default:  // shorts, soap: the flag stays until a later release clears it
            break;
    }
}

// ---- Touch dispatch, settings menu, leaving ----

void HelloWorld::recordTouch(const engine::TouchSet& touches) {
    if (!touches.empty()) touch_point = firstTouchPoint(touches);
}

void HelloWorld::xtTouchesBegan(const engine::TouchSet& touches) {
    recordTouch(touches);
    const engine::Vec2 p = touch_point;
    if (scene_mode == ObstaclePhase || scene_mode == FreePlay) touchMenu();
    if (hammer_done == 0 && active_tool == NoTool && hammer_button->boundingBox().containsPoint(p)) {
        active_tool = HammerTool;
        playTracked(careful_sound, "Be Carefull.m4a", false);
    }
    if (active_tool == NoTool && scene_mode == FreePlay) {
        pickTool();
        if (clothes_enabled == 1) {
            if (shirt_removed == 0 && shirt->boundingBox().containsPoint(p)) {
                active_tool = ShirtTool;
                reorderChild(basket_back, 0);
                reorderChild(shirt, 1);
                reorderChild(shirt_mud, 1);
                reorderChild(basket_front, 2);
            }
            // Checked second: where both boxes hold the point, the trousers win.
            if (trousers_removed == 0 && trousers->boundingBox().containsPoint(p)) {
                active_tool = TrousersTool;
                reorderChild(basket_back, 0);
                reorderChild(trousers, 1);
                reorderChild(trousers_mud, 1);
                reorderChild(basket_front, 2);
            }
        }
    }
    if (scene_mode == FreePlay) {
        glassBegan();
        thornsBegan();
        broomBegan();
    }
    if (active_tool == ShortsTool && clothesOff() && scene_mode == FreePlay) shortsWardrobeOpen();
    if (shorts_picked == 0) shortsWardrobeTouch();
    if (hat_picked == 0) hatWardrobeTouch();
}

void HelloWorld::touchMenu() {
    const engine::Vec2 p = touch_point;
    auto moveTo = [this](KivImage* b, Point at, bool opening) {
        engine::ActionInterval* move = KivMoveTo::applyMove(kMenuSeconds, at.x * sx_, at.y * sy_);
        b->applyAction(opening ? KivEaseBackOut::applyAction(move) : KivEaseBackIn::applyAction(move));
    };
    if (settings_button->boundingBox().containsPoint(p)) {
        KivActionEffects::KivEntryAction(settings_button, 0.1f, 0.1f, Pulse);
        if (menu_state == MenuClosed) {
            KivSound::playEffect(kButtonSound);
            menu_state = MenuOpening;
            for (KivImage* b : {home_button, kids_button, sound_button}) b->applyHidden(false);
            moveTo(home_button, kHomeOpen, true);
            moveTo(kids_button, kKidsOpen, true);
            moveTo(legcare_button, kLegCareOpen, true);
            moveTo(sound_button, kSoundOpen, true);
            KivTimer::KivScheduleOnce(this, &HelloWorld::menu_endaction, kMenuSeconds);
        } else if (menu_state == MenuOpen) {
            KivSound::playEffect(kButtonSound);
            menu_state = MenuClosing;
            moveTo(home_button, kMenuAt, false);
            moveTo(kids_button, kMenuAt, false);
            moveTo(legcare_button, kLegCareClosed, false);
            moveTo(sound_button, kMenuAt, false);
            KivTimer::KivScheduleOnce(this, &HelloWorld::menu_endaction, kMenuSeconds);
        }
    } else if (home_button->boundingBox().containsPoint(p)) {
        if (menu_state == MenuOpen) leaveWith(MainView::scene(), home_button);
    } else if (kids_button->boundingBox().containsPoint(p)) {
        if (menu_state == MenuOpen) leaveWith(SelectView::scene(), kids_button);
    } else if (legcare_button->boundingBox().containsPoint(p)) {
        if (menu_state == MenuClosed || menu_state == MenuOpen) leaveWith(LegCare::scene(), legcare_button);
    } else if (sound_button->boundingBox().containsPoint(p)) {
        if (menu_state != MenuOpen) return;
        sound_button->stopAllActions();
        KivActionEffects::KivEntryAction(sound_button, 0.2f, 0.1f, Jelly);
        sound_button->applyScale(0.1f);
        KivSound::playEffect(kButtonSound);
        if (all_sound == 1 || all_sound == 3) {
            sound_button->imageChange("set_6.png");
            KivSound::applyEffectsVolume(0.0f);
            KivSound::applyMusicVolume(0.0f);
            all_sound = 0;
        } else if (all_sound == 0) {
            sound_button->imageChange("set_7.png");
            KivSound::applyEffectsVolume(1.0f);
            KivSound::applyMusicVolume(0.4f);
            all_sound = 1;
        }
    }
}

void HelloWorld::leaveWith(engine::Scene* next, KivImage* button) {
    // Blocks the menu: a second touch during the fade must not leave twice.
    menu_state = MenuClosing;
    KivSound::stopAllEffects();
    stopAllActions();
    // Nothing of this scene may fire while the next one fades in.
    KivTimer::KivUnscheduleAllSelectors(this);
    stopOwnLoops();
    KivActionEffects::KivEntryAction(button, 0.2f, 0.1f, Jelly);
    button->applyScale(0.1f);
    KivSound::playEffect(kButtonSound);
    KivNavigation::presentView(next, TilesFadeToBottomLeft, kLeaveSeconds);
}

void HelloWorld::menu_endaction(float) {
    if (menu_state > 0) {
        menu_state = MenuOpen;
    } else if (menu_state < 0) {
        for (KivImage* b : {home_button, kids_button, sound_button, legcare_button}) b->applyHidden(true);
        menu_state = MenuClosed;
    }
    if (menu_state == MenuClosed) legcare_button->applyHidden(false);
}

void HelloWorld::keyBackClicked() {
    KivTimer::KivUnscheduleAllSelectors(this);
    stopOwnLoops();
    KivNavigation::presentView(SelectView::scene());
}

void HelloWorld::onExit() {
    // Only the scene's own sounds: the next scene's opening voice plays about now.
    stopOwnLoops();
    XTLayer::onExit();
}

void HelloWorld::pickTool() {
    const engine::Vec2 p = touch_point;
    if (!clothesOff()) return;
    if (shower_handle->boundingBox().containsPoint(p)) {
        scene_mode = ToolJustPicked;
        active_tool = ShowerTool;
        shower_water->applyPosition(p.x - 40 * sx_, p.y - 130 * sy_);
        reorderChild(shower_body, 1);
        reorderChild(shower_water, 1);
        if (tool_hint_shown == 0) {
            tool_hint_shown = 1;
            showHint(task_hints[5], 0.2f, 0.1f);
        }
        KivTimer::KivScheduleOnce(this, &HelloWorld::phase_back, 0.4f);
    }
    KivImage* const dragged[kToolIcons] = {nullptr, towel, comb, soap, toothbrush, shampoo_bottle};
    for (int i = 0; i < kToolIcons; ++i) {
        if (!tool_icons[i]->boundingBox().containsPoint(p)) continue;
        const int tool = i + ShortsTool;
        if (tool != ShortsTool) {
            scene_mode = ToolJustPicked;
            KivTimer::KivScheduleOnce(this, &HelloWorld::phase_back, 0.7f);
        }
        KivSound::playEffect(kButtonSound);
        KivActionEffects::KivEntryAction(tool_icons[i], 0.2f, 0.1f, Pulse);
        active_tool = tool;
        if (dragged[i]) reorderChild(dragged[i], kDraggedZ);
        task_hints[1]->stopAllActions();
        task_hints[1]->applyAction(KivScaleTo::applyScale(0.1f, 0));
        if (tool_hint_shown == 0) {
            tool_hint_shown = 1;
            auto firstUse = [this](int hint, const char* voice, bool quietFirst) {
                if (quietFirst) KivSound::stopAllEffects();
                if (voice) KivSound::playEffect(voice);
                showHint(task_hints[hint - 1], 0.1f, 0.1f);
            };
            if (tool == TowelTool) firstUse(7, "Rub It.m4a", true);
            if (tool == CombTool && hair_state == 0) firstUse(3, "Clean your Hair.m4a", true);
            if (tool == BrushTool) firstUse(4, kButtonSound, false);
            if (tool == ShampooTool) {
                if (hats_done == 0) firstUse(5, kButtonSound, false);
                if (!spray_sound.playing) playTracked(spray_sound, "12Spray.m4a", true);
            }
        }
        if (tool == CombTool && hats_done == 0 && hair_state == 0) placeArrow(630, 850);
        if (tool == SoapTool) placeArrow(630, 350);
        if (tool == BrushTool) placeArrow(570, 600, 10);
        if (tool == ShampooTool && hats_done == 0) placeArrow(630, 750);
    }
}

void HelloWorld::xtTouchesMoved(const engine::TouchSet& touches) {
    recordTouch(touches);
    if (hair_state == 1 && star_hair == 0) {
        star_hair = 1;
        star_particle();
    }
    if (thorns_pulled > 9 && star_thorns == 0) {
        star_thorns = 1;
        star_particle();
    }
    if (brush_count > 44 && star_teeth == 0) {
        star_teeth = 1;
        star_particle();
    }
    const bool dragsTool = active_tool == HammerTool || active_tool == ShowerTool ||
                           (active_tool >= TowelTool && active_tool <= ShampooTool);
    if (dragsTool && menu_hidden_for_drag == 0) {
        for (KivImage* b : {home_button, kids_button, sound_button, legcare_button, settings_button})
            b->applyHidden(true);
        menu_hidden_for_drag = 1;
    }
    if (star_clean == 0 && body_mud_alpha <= 0 && legs_mud_alpha <= 0 && bubbles_washed > 78) {
        star_clean = 1;
        star_particle();
    }
    if (active_tool == HammerTool) hammerMoved();
    face_.followTouch(touch_point);
    if (active_tool != NoTool && active_tool != GlassTool && active_tool != GlassPouring && glass_offered == 1)
        glassWithdraw();
    if (scene_mode == FreePlay && active_tool != NoTool && active_tool != ShowerTool && active_tool != SoapTool)
        hideBubbles();
    if (active_tool == ShirtTool || active_tool == TrousersTool)
        clothesMoved();
    else
        toolMoved();
    if (combing == 1)
        KivTimer::KivScheduleOnce(this, &HelloWorld::tree_checker, 0.5f);
    else
        KivTimer::KivUnschedule(this, &HelloWorld::tree_checker);
    if (brush_hit == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::teeth_effect, 0.01f);
    if (soap_count <= 9 && thorn_drag == 1 && touch_point.y >= min_drag_y) thornPull();
}

void HelloWorld::xtTouchesEnded(const engine::TouchSet& touches) {
    recordTouch(touches);
    stopTracked(comb_sound);
    stopTracked(spray_sound);
    toolHintRelease();
    if (menu_hidden_for_drag == 1) {
        menu_hidden_for_drag = 0;
        if (menu_state == MenuOpen)
            for (KivImage* b : {home_button, kids_button, sound_button}) b->applyHidden(false);
        legcare_button->applyHidden(false);
        settings_button->applyHidden(false);
    }
    thornRelease();
    broomArrival();
    if (thorns_dropped > 9) {
        task_hints[1]->applyScale(0);
        if (star_thorns == 0) {
            star_thorns = 1;
            star_particle();
        }
    } else if (hair_state == 1 && star_hair == 0) {
        star_hair = 1;
        star_particle();
    }
    if (active_tool == BrushTool) {
        if (brush_count <= 4 || rinsed == 1) {
            bad_teeth->applyHidden(true);
            normalExpression(0);
        }
        stopTracked(brush_sound);
    }
    liceSprayedCheck();
    clothesReleased();
    for (auto step : {&HelloWorld::barel_effect, &HelloWorld::barel_effect1, &HelloWorld::barel_effect3,
                      &HelloWorld::tree_checker})
        KivTimer::KivUnschedule(this, step);
    hammerReleased();
    face_.releaseTouch();
    glassOfferOrReset();
    toolReleased();
    arrowOnRelease();
}

void HelloWorld::arrowOnRelease() {
    if (scene_mode == FreePlay && clothes_enabled == 1) {
        if (!clothesOff()) {
            arrow->applyHidden(false);
            KivTimer::KivScheduleOnce(this, &HelloWorld::indicator_dis, 0.4f);
        } else {
            arrow->applyHidden(true);
        }
    }
    if (obstacle_cleared == 0) {
        arrow->applyHidden(false);
        KivTimer::KivScheduleOnce(this, &HelloWorld::indicator_dis, 0.7f);
    }
}

void HelloWorld::xtDoubleTapGesture(engine::Vec2) {
    if (scene_mode == ObstaclePhase) arrow->applyHidden(false);
    face_.doubleTap(touch_point);
}

// ---- Obstacle, mud reveal, undressing ----

void HelloWorld::hammerMoved() {
    const engine::Vec2 p = touch_point;
    hammer_button->applyHidden(true);
    hammer->applyHidden(false);
    hammer->applyPosition(p.x + 1 * sx_, p.y + 1 * sy_);
    hammer_probe->applyPosition(p.x - kProbeLeft * sx_, p.y + kProbeUp * sy_);
    if (plate_away == 0) {
        hammer_plate->stopAllActions();
        hammer_plate->applyPosition(630 * sx_, -533 * sy_);
        plate_away = 1;
    }
    if (hammer_probe->boundingBox().intersectsRect(obstacle_front->boundingBox())) {
        arrow->applyHidden(true);
        hammer_on_obstacle = 1;
    } else {
        hammer->stopAllActions();
        hammer_hit_state = 0;
        KivTimer::KivUnschedule(this, &HelloWorld::barel_effect);
        KivTimer::KivUnschedule(this, &HelloWorld::barel_effect1);
        KivTimer::KivUnschedule(this, &HelloWorld::barel_effect3);
    }
    if (hammer_on_obstacle == 1) {
        hammer_on_obstacle = 0;
        if (hammer_hit_state != 0 && hammer_hit_state != 3) return;
        hammer_hit_state = 1;
        if (faceReady() == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::hitExpression, 0.3f);
        if (hammer_swinging == 0) {
            hammer_swinging = 1;
            hammer->applyRotation(0);
            hammer->applyAction(KivRepeatForever::applyRepeatForever(
                KivSequence::applySequence(KivRotateTo::applyRotate(0.1f, -60),
                                           KivCallFunc::create(this, &HelloWorld::hammer_sound_effect),
                                           KivRotateTo::applyRotate(0.8f, 60), nullptr)));
        }
        if (break_stage == 0) KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect, kBreakStep1);
        if (break_stage == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect1, kBreakStep2);
        if (break_stage == 2) KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect3, kBreakStep3);
    } else {
        hammer->stopAllActions();
        hammer_swinging = 0;
        stopTracked(hammer_sound);
    }
}

void HelloWorld::hammer_sound_effect() {
    // One blow a swing; the last one's id is the one stopped when the hammer stops.
    hammer_sound.id = KivSound::playEffect(kObstacles[obstacle_kind - 1].blowSound);
    hammer_sound.playing = 1;
}

void HelloWorld::barel_effect(float) {
    obstacle_front->applyHidden(true);
    for (int i = 0; i < piece_count; ++i) obstacle_pieces[i]->applyHidden(false);
    break_stage = 1;
    hammer_on_obstacle = 1;
    hammer_hit_state = 3;
}

void HelloWorld::barel_effect1(float) {
    if (faceReady() == 1) {
        KivTimer::KivScheduleOnce(this, &HelloWorld::hitExpression, 0.3f);
        KivSound::playEffect("Aah.m4a");
    }
    break_stage = 2;
    for (int i = 0; i < piece_count; ++i) KivActionEffects::KivEntryAction(obstacle_pieces[i], 0.2f, 0.1f, Shake);
    obstacle_pieces[0]->applyAction(KivMoveTo::applyMove(0.5f, 200 * sx_, 180 * sy_));
    KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect2, 1.0f);
}

void HelloWorld::barel_effect2(float) {
    obstacle_pieces[0]->applyAction(KivMoveTo::applyMove(0.5f, 300 * sx_, 150 * sy_));
    hammer_on_obstacle = 1;
    hammer_hit_state = 3;
}

void HelloWorld::barel_effect3(float) {
    if (faceReady() == 1) {
        KivTimer::KivScheduleOnce(this, &HelloWorld::hitExpression, 0.3f);
        KivSound::playEffect("Aah.m4a");
    }
    engine::Random& random = engine::Random::shared();
    for (int i = 0; i < piece_count; ++i) {
        if (obstacle_kind == IceMask) {
            const float x = static_cast<float>(random.range(250, 650));
            const float y = static_cast<float>(random.range(130, 150));
            const float seconds = static_cast<float>(random.range(0.5, 2.0));
            obstacle_pieces[i]->applyAction(KivMoveTo::applyMove(seconds, x * sx_, y * sy_));
        } else {
            const float x = static_cast<float>(random.range(300, 500));
            const float y = static_cast<float>(random.range(130, 150));
            obstacle_pieces[i]->applyAction(KivMoveTo::applyMove(0.5f, x * sx_, y * sy_));
        }
    }
    if (obstacle_back) obstacle_back->applyPosition(300 * sx_, 150 * sy_);
    KivSound::playEffect(kObstacles[obstacle_kind - 1].breakSound);

    hint_step = 0;
    KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect1, 3.0f);
    obstacle_cleared = 1;
    scene_mode = FreePlay;
    KivTimer::KivScheduleOnce(this, &HelloWorld::mud_effect, 1.0f);
    wall_particle();
    KivSound::playEffect("1Excellent.m4a");

    active_tool = NoTool;
    hammer->applyHidden(true);
    hammer_button->applyHidden(false);
    hammer_plate->stopAllActions();
    hammer_plate->applyPosition(kPlateAt.x * sx_, kPlateAt.y * sy_);
    hammer_done = 1;
    plate_away = 0;
    KivTimer::KivScheduleOnce(this, &HelloWorld::hammer_change, 1.0f);
}

void HelloWorld::hammer_change(float) {
    hammer_plate->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -1010 * sy_)));
    hammer_button->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, -1033 * sy_)));
}

void HelloWorld::hammerReleased() {
    if (hammer_hit_state == 1 || hammer_hit_state == 3) {
        hammer_hit_state = 0;
        hammer->stopAllActions();
        hammer->applyRotation(0);
    }
    if (active_tool == HammerTool) {
        active_tool = NoTool;
        stopTracked(hammer_sound);
        hammer_swinging = 0;
        hammer->applyPosition(kHammerButtonAt.x * sx_, kHammerButtonAt.y * sy_);
        hammer->applyHidden(true);
        hammer_button->applyHidden(false);
    }
    if (plate_away == 1) {
        plate_away = 0;
        hammer_plate->stopAllActions();
        hammer_plate->applyPosition(kPlateAt.x * sx_, kPlateAt.y * sy_);
    }
}

void HelloWorld::mud_effect(float) {
    hammer->stopAllActions();
    KivSound::stopAllEffects();
    stopTracked(hammer_sound);
    KivSound::playEffect(kButtonSound);
    mud_splash->applyAction(KivScaleTo::applyScale(0.3f, s_));
    KivActionEffects::KivEntryAction(mud_splash, 0.2f, 0.1f, Jelly);
    for (int i = 0; i < piece_count; ++i) obstacle_pieces[i]->applyHidden(true);
    if (obstacle_back) obstacle_back->applyHidden(true);
    KivTimer::KivScheduleOnce(this, &HelloWorld::mud_effect1, 1.5f);
}

void HelloWorld::mud_effect1(float) {
    for (KivImage* n : {shirt, trousers, shirt_mud, trousers_mud, body_mud, shower_body}) n->applyHidden(false);
    for (KivImage* n : lice) n->applyHidden(false);
    for (KivImage* n : leaves) n->applyHidden(false);
    for (KivImage* n : germs) n->applyHidden(false);
    for (int i = 0; i < kThorns; ++i) {
        thorns[i]->applyHidden(false);
        thorn_skins[i]->applyHidden(false);
    }
    KivSound::playEffect("I am so Dirty.m4a");
    lower_mud->applyHidden(false);
    mud_splash->applyAction(KivSpawn::applySpawn(KivMoveTo::applyMove(3.0f, 455 * sx_, -1500 * sy_),
                                                 KivScaleTo::applyScale(1.5f, sx_, 2 * sy_), nullptr));
    KivTimer::KivScheduleOnce(this, &HelloWorld::button_enable, 2.0f);
    KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect2, 3.0f);
}

void HelloWorld::button_enable(float) {
    for (int i = 0; i < kToolIcons; ++i) {
        tool_icons[i]->applyAlpha(255);
        tool_icons[i]->applyAction(KivSequence::applySequence(KivDelayTime::applyDelayTime(kIcons[i].pulseDelay),
                                                              KivScaleTo::applyScale(0.2f, 1.5f * s_),
                                                              KivScaleTo::applyScale(0.2f, s_), nullptr));
    }
    KivSound::playEffect("Plate coming.m4a");
    arrow->applyHidden(false);
    arrow->stopAllActions();
    arrow->applyPositionY(350 * sy_);
    swayArrow();
    for (KivImage* basket : {basket_front, basket_back}) {
        basket->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, kBasketAt.x * sx_, kBasketAt.y * sy_)));
        reorderChild(basket, 1);
    }
    clothes_enabled = 1;
    shower_body->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 580 * sx_, 910 * sy_)));
    if (faceReady() == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::happyExpression, 0.9f);
}

void HelloWorld::clothesMoved() {
    KivImage* piece = active_tool == ShirtTool ? shirt : trousers;
    KivImage* mud = active_tool == ShirtTool ? shirt_mud : trousers_mud;
    piece->applyPosition(touch_point.x, touch_point.y);
    mud->applyPosition(touch_point.x, touch_point.y);
    if (piece->boundingBox().containsPoint(basket_front->fetchPosition())) {
        piece->applyPosition(kInBasket.x * sx_, kInBasket.y * sy_);
        mud->applyPosition(kInBasket.x * sx_, kInBasket.y * sy_);
        (active_tool == ShirtTool ? shirt_removed : trousers_removed) = 1;
        active_tool = NoTool;
    }
    arrow->applyHidden(true);
}

void HelloWorld::clothesReleased() {
    if (clothesOff() && clothes_done == 0) {
        KivTimer::KivUnschedule(this, &HelloWorld::remove_sound);
        for (KivImage* basket : {basket_front, basket_back})
            basket->applyAction(
                KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, kBasketAway.x * sx_, kBasketAway.y * sy_)));
        for (KivImage* piece : {shirt, trousers, shirt_mud, trousers_mud})
            piece->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 1010 * sx_, 170 * sy_)));
        hint_step = 1;
        KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect1, 0.01f);
        KivSound::playEffect("Thank you.m4a");
        clothes_done = 1;
        KivTimer::KivSchedule(this, &HelloWorld::thorn_effect, 3.0f);
    }
    if (shirt_removed == 0) {
        shirt->applyPosition(kShirtAt.x * sx_, kShirtAt.y * sy_);
        shirt_mud->applyPosition(kShirtAt.x * sx_, kShirtAt.y * sy_);
    }
    if (trousers_removed == 0) {
        trousers->applyPosition(kTrousersAt.x * sx_, kTrousersAt.y * sy_);
        trousers_mud->applyPosition(kTrousersAt.x * sx_, kTrousersAt.y * sy_);
    }
    if (active_tool == ShirtTool || active_tool == TrousersTool) active_tool = NoTool;
}

// ---- The kid's face ----

void HelloWorld::normalExpression(float) { face_.normalExpression(); }
void HelloWorld::checkNormalExpression(float) { face_.checkNormalExpression(); }
void HelloWorld::blinkingEyeExpression(float) { face_.blinkingEyeExpression(); }
void HelloWorld::hitExpression(float) { face_.hitExpression(); }
void HelloWorld::happyExpression(float) { face_.happyExpression(); }
void HelloWorld::confusedExpression(float) { face_.confusedExpression(); }
void HelloWorld::leftEyeCloseExpression(float) { face_.leftEyeCloseExpression(); }
void HelloWorld::rightEyeCloseExpression(float) { face_.rightEyeCloseExpression(); }
void HelloWorld::double_tap_back(float) { face_.doubleTapBack(); }
int HelloWorld::faceReady() const { return face_.readyFlag(); }
int HelloWorld::doubleTapLatch() const { return face_.doubleTapLatch(); }
KivImage* HelloWorld::faceSprite() const { return face_.face(); }
KivImage* HelloWorld::lipsSprite() const { return face_.lips(); }

// ---- Thorns, leaves, broom, soap, shower, towel, teeth, shampoo, wardrobes ----
// Touch steps of the tools after the undressing, called by the dispatch above
// in its fixed order, and the timed handlers of those tools.

namespace {

// Where a thorn or a leaf lands when it falls (reference units).
constexpr float kFloorX0 = 360, kFloorX1 = 460, kFloorY0 = 60, kFloorY1 = 90;
// Where the broom sweeps the floor to, in front of the dustpan.
constexpr float kPanX0 = 560, kPanX1 = 630, kPanY0 = 120, kPanY1 = 140;

// The thorn stretch: up to `below` times s of pull (window points, whole), the
// skin and the thorn take these vertical scales (times s); the horizontal one
// stays sx. Between 80 s and 90 s nothing changes.
struct ThornStretch {
    float below, skin, thorn;
};
constexpr ThornStretch kThornStretch[] = {
    {1, 0.7f, 1.05f},   {10, 0.8f, 1.1f},   {20, 0.9f, 1.15f}, {30, 1.0f, 1.2f},   {40, 1.1f, 1.25f},
    {50, 1.2f, 1.3f},   {60, 1.3f, 1.35f},  {70, 1.35f, 1.4f}, {80, 1.35f, 1.45f},
};

// Wardrobe tile slide-in per row from the top: duration; shorts and hat rows' y.
struct TileRow {
    float duration, shortsY, hatY;
};
constexpr TileRow kTileRows[5] = {{0.5f, 770, 750}, {0.7f, 620, 600}, {0.9f, 470, 450}, {1.1f, 320, 300},
                                  {1.3f, 170, 150}};
constexpr float kTileLeftFrom = -190, kTileLeftTo = 190, kTileRightFrom = 950, kTileRightTo = 550;

double randomIn(double lo, double hi) { return engine::Random::shared().range(lo, hi); }

bool allLiceFoamed(const int (&lice)[HelloWorld::kLice]) {
    for (int state : lice) {
        if (state != 2) return false;
    }
    return true;
}

}  // namespace

void HelloWorld::loopOn(SoundLoop& loop, const char* file) {
    if (!loop.playing) playTracked(loop, file, true);
}

void HelloWorld::showTool(KivImage* tool, const char* file) {
    if (!tool) return;
    if (tool->texture() == nullptr || tool->texture()->name() != file) tool->imageChange(file);
    tool->applyHidden(false);
    tool->applyPosition(touch_point.x, touch_point.y);
}

void HelloWorld::reorder(engine::Node* node, int z) {
    if (node && node->parent()) node->parent()->reorderChild(node, z);
}

void HelloWorld::fallTo(KivImage* node, float x0, float x1, float y0, float y1, float duration, int z,
                        bool turn) {
    if (!node) return;
    const float x = static_cast<float>(randomIn(x0, x1)), y = static_cast<float>(randomIn(y0, y1));
    node->runAction(KivMoveTo::applyMove(duration, x * sx_, y * sy_));
    if (turn) node->runAction(KivRotateTo::applyRotate(duration, static_cast<float>(randomIn(-380, 380))));
    reorder(node, z);
}

void HelloWorld::hideBubbles() {
    // Their pulses would grow them back on the next frame: stop those first.
    for (int i = 0; i < kBubbles; ++i) {
        bubble_pulsing[i] = 0;
        if (!bubbles[i]) continue;
        bubbles[i]->stopAllActions();
        bubbles[i]->applyScale(0);
    }
}

void HelloWorld::hideToothFoam(int count) {
    for (int i = 0; i < count && i < kToothFoam; ++i) {
        if (tooth_foam[i]) tooth_foam[i]->applyHidden(true);
    }
}

void HelloWorld::hideMenuButtons() {
    for (KivImage* b : {home_button, kids_button, sound_button, legcare_button, settings_button}) {
        if (b) b->applyHidden(true);
    }
}

// --- Thorns ---------------------------------------------------------------

void HelloWorld::thorn_effect(float) {
    engine::Random& random = engine::Random::shared();
    const int i = static_cast<int>(random.next32() % kThorns);
    const int j = 5 + static_cast<int>(random.next32() % 5);
    for (int k : {i, j}) {
        if (thorn_state[k] == 2 || !thorns[k]) continue;
        thorns[k]->runAction(KivSequence::applySequence(KivRotateTo::applyRotate(0.1f, -20),
                                                        KivRotateTo::applyRotate(0.1f, 20), nullptr));
    }
}

void HelloWorld::thornsBegan() {
    for (int i = 0; i < kThorns; ++i) {
        if (!thorns[i] || thorn_grab != 0 || !clothesOff()) continue;
        if (!thorns[i]->boundingBox().containsPoint(touch_point)) continue;
        if (thorn_state[i] == 2) continue;
        thorn_state[i] = 1;
        thorn_grab = 1;
        grabbed_thorn = i;
        grab_point[i] = touch_point;
        thorn_drag = 1;
    }
}

void HelloWorld::stretchThorn(int k, int d) {
    KivImage* skin = thorn_skins[k];
    KivImage* thorn = thorns[k];
    for (const ThornStretch& row : kThornStretch) {
        if (static_cast<float>(d) < row.below * s_) {
            skin->applyScaleX(sx_);
            skin->applyScaleY(row.skin * s_);
            thorn->applyScaleX(sx_);
            thorn->applyScaleY(row.thorn * s_);
            break;
        }
    }
    if (static_cast<float>(d) > 90 * s_) {
        skin->stopAllActions();
        thorn->stopAllActions();
        skin->applyScaleX(sx_);
        skin->applyScaleY(1.31f * s_);
        thorn->applyScaleY(1.5f * s_);
    }
}

void HelloWorld::thornPull() {
    const int k = grabbed_thorn;
    if (k < 0 || k >= kThorns || !thorns[k] || !thorn_skins[k]) return;
    KivImage* thorn = thorns[k];
    KivImage* skin = thorn_skins[k];
    if (thorn_state[k] == 1 && thorn_grab == 1) {
        const engine::Vec2 pull = touch_point - grab_point[k];
        const int d = static_cast<int>(std::sqrt(pull.x * pull.x + pull.y * pull.y));
        stretchThorn(k, d);
        // The stored single-precision scale against a double threshold from the
        // single-precision window factors: at 320 x 480 the 1.3 s row (0.5755208)
        // lies just above 1.3 (sx + sy) / 2 (0.5755208075), so it pops.
        if (static_cast<double>(skin->scaleY()) > 1.3 * (sx_ + sy_) / 2) {
            thorn->stopAllActions();
            thorn->runAction(KivScaleTo::applyScale(1.0f, s_));
            skin->stopAllActions();
            skin->runAction(KivScaleTo::applyScale(0.2f, 0));
            thorn_state[k] = 2;
            thorn_grab = 2;
            if (faceReady() == 1) {
                if (engine::Random::shared().next32() & 1)
                    leftEyeCloseExpression(0);
                else
                    rightEyeCloseExpression(0);
            }
        }
    }
    if (thorn_state[k] == 2 && thorn_grab == 2) {
        if (!thorn_sound.playing) {
            ++thorns_pulled;
            playTracked(thorn_sound, "12Throan.m4a", false);
        }
        skin->stopAllActions();
        skin->runAction(KivScaleTo::applyScale(0.3f, sx_, 0));
        thorn->stopAllActions();
        thorn->applyAnchorPoint(0.5f, 0.5f);
        thorn->applyHidden(true);
        KivImage* held = thorn_falls[k];
        if (held) {
            held->applyHidden(false);
            held->applyPosition(touch_point.x, touch_point.y);
            reorder(held, 2);
        }
        thorn->applyPosition(touch_point.x, touch_point.y);
    }
}

void HelloWorld::thornRelease() {
    const int k = grabbed_thorn;
    // No thorn was ever grabbed while the index is -1: nothing to let go.
    const bool known = k >= 0 && k < kThorns;
    if (known && thorn_state[k] == 2 && thorn_grab == 2) {
        thorn_sound.playing = 0;  // the pop of the next thorn may sound; this one plays out
        fallTo(thorns[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        fallTo(thorn_falls[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        thorn_grab = 0;
        ++thorns_dropped;
    }
    if (thorn_grab == 1) {
        thorn_drag = 0;
        if (known && thorn_state[k] == 1) {
            thorn_skins[k]->runAction(KivScaleTo::applyScale(0.2f, 0.8f * s_, 0.8f * s_));
            thorns[k]->stopAllActions();
            thorns[k]->runAction(KivScaleTo::applyScale(0.2f, 0.8f * s_));
        }
        thorn_grab = 0;
    }
}

// --- Leaves and the broom ---------------------------------------------------

void HelloWorld::tree_checker(float) {
    if (hair_state != 0) return;
    combing = 0;
    if (leaves_removed <= 6) {
        const int k = leaves_removed;
        if (leaves[k]) {
            leaves[k]->applyHidden(true);
            fallTo(leaves[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        }
        if (leaf_falls[k]) {
            leaf_falls[k]->applyHidden(false);
            fallTo(leaf_falls[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        }
        ++leaves_removed;
        if (leaves_removed > 6) hair_state = 1;
    }
    if (faceReady() == 1) confusedExpression(0);
}

void HelloWorld::broomArrival() {
    if (broom_used != 0 || thorns_dropped <= 9 || hair_state != 1) return;
    hideMenuButtons();
    broom->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 277 * sx_, 156 * sy_)));
    dustpan->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 620 * sx_, 156 * sy_)));
    menu_state = MenuClosing;
    shampoo_enabled = 1;
}

void HelloWorld::broomBegan() {
    if (!broom || broom_used != 0 || !broom->boundingBox().containsPoint(touch_point)) return;
    broom_used = 1;
    playTracked(broom_sound, "sweeping.m4a", false);
    broom->runAction(KivSequence::applySequence(KivRotateTo::applyRotate(1.0f, -60),
                                                KivRotateTo::applyRotate(1.0f, 60), nullptr));
    reorder(broom, 1);
    reorder(dustpan, 1);
    for (int i = 0; i < kThorns; ++i) {
        fallTo(thorns[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 1, false);
        fallTo(thorn_falls[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 1, false);
    }
    for (int i = 0; i < kLeaves; ++i) {
        fallTo(leaves[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 10, false);
        fallTo(leaf_falls[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 10, false);
    }
    KivTimer::KivScheduleOnce(this, &HelloWorld::jadu_effect, 1.1f);
}

void HelloWorld::jadu_effect(float) {
    if (task_hints[1]) {
        task_hints[1]->stopAllActions();
        task_hints[1]->applyScale(0);
    }
    stopTracked(broom_sound);
    auto away = [this](engine::Node* node, float x, float y) {
        if (node) node->runAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, x * sx_, y * sy_)));
    };
    away(broom, -500, 156);
    away(dustpan, 1020, 156);
    for (int i = 0; i < kThorns; ++i) {
        away(thorns[i], 1020, 156);
        away(thorn_falls[i], 1020, 156);
    }
    for (int i = 0; i < kLeaves; ++i) {
        away(leaves[i], 1020, 156);
        away(leaf_falls[i], 1020, 156);
    }
    menu_endaction(0);
    for (KivImage* b : {home_button, kids_button, sound_button, legcare_button, settings_button}) {
        if (b) b->applyHidden(false);
    }
    hair_state = 2;
}

// --- Drags of the tools -----------------------------------------------------

void HelloWorld::toolMoved() {
    switch (active_tool) {
        case ShowerTool: showerMoved(); break;
        case TowelTool: towelMoved(); break;
        case CombTool: combMoved(); break;
        case SoapTool: soapMoved(); break;
        case BrushTool: brushMoved(); break;
        case ShampooTool: shampooMoved(); break;
        case GlassTool: glassMoved(); break;
        default: break;
    }
}

void HelloWorld::combMoved() {
    showTool(comb, "comm_comb.png");
    const engine::Rect box = comb->boundingBox();
    if (KivImage* hair = face_.hair(); hair && box.containsPoint(hair->position())) {
        combing = 1;
        arrow->applyHidden(true);
    }
    const bool onLice = (lice[1] && box.intersectsRect(lice[1]->boundingBox())) ||
                        (lice[2] && box.intersectsRect(lice[2]->boundingBox()));
    if (onLice) {
        if (star_hair == 0) loopOn(comb_sound, "brushing hair.m4a");
    } else {
        stopTracked(comb_sound);
    }
}

void HelloWorld::soapMoved() {
    showTool(soap, "comm_soap.png");
    reorder(soap, 1);
    const engine::Rect box = soap->boundingBox();
    for (int i = 0; i < kBubbles; ++i) {
        if (!bubbles[i] || !box.containsPoint(bubbles[i]->position())) continue;
        arrow->applyHidden(true);
        if (soap_count <= 44) ++soap_count;
        // One pulse per bubble: a new one on every move would pile up without end.
        if (bubble_pulsing[i]) continue;
        bubble_pulsing[i] = 1;
        bubbles[i]->runAction(KivRepeatForever::applyRepeatForever(KivSequence::applySequence(
            KivScaleTo::applyScale(1.0f, 0.8f * s_), KivScaleTo::applyScale(1.0f, s_), nullptr)));
    }
    KivImage* body = face_.body();
    if (body && body->boundingBox().intersectsRect(box))
        loopOn(soap_sound, "Bubbles.mp3");
    else
        stopTracked(soap_sound);
}

void HelloWorld::showerMoved() {
    shower_body->applyPosition(touch_point.x - 150 * sx_, touch_point.y + 80 * sx_);
    shower_water->applyHidden(false);
    shower_water->applyPosition(touch_point.x - 200 * sx_, touch_point.y - 50 * sy_);
    loopOn(shower_sound, "12Shower.m4a");
    const engine::Rect water = shower_water->boundingBox();
    if (water.intersectsRect(body_mud->boundingBox()) && soap_count > 30 && body_mud_alpha > 0) {
        body_mud->applyAlpha(static_cast<float>(body_mud_alpha));
        body_mud_alpha -= 5;
    }
    if (water.intersectsRect(lower_mud->boundingBox()) && soap_count > 30) {
        if (legs_mud_alpha > 0) {
            lower_mud->applyAlpha(static_cast<float>(legs_mud_alpha));
            legs_mud_alpha -= 5;
        }
        if (drops_star_given == 1) {
            drops_star_given = 0;
            drops_dried = 0;
        }
        if (shower_timers_started == 0) {
            KivTimer::KivSchedule(this, &HelloWorld::drop_effect, 10.0f, KivTimer::kRepeatForever, 0.3f);
            KivTimer::KivSchedule(this, &HelloWorld::particle_checker_towel, 1.0f);
            shower_timers_started = 1;
        } else {
            for (KivImage* drop : drops) {
                if (drop) drop->applyHidden(false);
            }
        }
    }
    for (int i = 0; i < kBubbles; ++i) {
        if (!bubbles[i] || !water.containsPoint(bubbles[i]->position())) continue;
        if (bubble_washed[i] == 0) {
            ++bubbles_washed;
            bubble_washed[i] = 2;
        }
        bubble_pulsing[i] = 0;
        bubbles[i]->stopAllActions();
        bubbles[i]->runAction(KivScaleTo::applyScale(0.1f, 0));
    }
}

void HelloWorld::towelMoved() {
    showTool(towel, "comm_towel.png");
    const engine::Rect box = towel->boundingBox();
    for (KivImage* drop : drops) {
        if (!drop || !box.containsPoint(drop->position())) continue;
        drop->applyHidden(true);
        arrow->applyHidden(true);
    }
    KivImage* body = face_.body();
    if (body && body->boundingBox().containsPoint(towel->position()))
        loopOn(towel_sound, "towel rub.m4a");
    else
        stopTracked(towel_sound);
}

void HelloWorld::brushMoved() {
    showTool(toothbrush, "comm_Brush.png");
    KivImage* lips = lipsSprite();
    if (lips) lips->imageChange("brush-teeth.png");
    if (rinsed == 1) {
        rinsed = 0;
        brush_count = 0;
        glass_offered = 0;
        glass_used = 0;
        spit->applyScale(0);
        spit->applyPosition(443 * sx_, 600 * sy_);
        teeth_clean = 1;
    }
    if (teeth_clean == 0) bad_teeth->applyHidden(false);
    if (lips && toothbrush->boundingBox().containsPoint(lips->position())) {
        arrow->applyHidden(true);
        loopOn(brush_sound, "Brush.m4a");
        brush_hit = 1;
    } else {
        stopTracked(brush_sound);
    }
}

void HelloWorld::teeth_effect(float) {
    brush_hit = 0;
    if (brush_count <= 48) {
        if (tooth_foam[brush_count]) tooth_foam[brush_count]->applyHidden(false);
        ++brush_count;
    }
}

void HelloWorld::shampooMoved() {
    showTool(shampoo_bottle, "comm_Shampoo.png");
    if (spray_particles) {
        spray_particles->applyPosition(touch_point.x + 140 * sx_, touch_point.y + 150 * sy_);
        spray_particles->setVisible(true);
    }
    spray_cloud->applyHidden(false);
    spray_cloud->applyPosition(touch_point.x + 110 * sx_, touch_point.y + 160 * sy_);
    if (shampoo_enabled != 1) return;
    const engine::Rect cloud = spray_cloud->boundingBox();
    for (int i = 0; i < kLice; ++i) {
        KivImage* foam = lice_foam[i];
        if (!foam || !cloud.containsPoint(foam->position())) continue;
        arrow->applyHidden(true);
        foam->runAction(KivScaleTo::applyScale(0.5f, s_));
        KivActionEffects::KivEntryAction(foam, 0.2f, 0.1f, Jelly);
        if (lice_state[i] == 0) KivSound::playEffect("Shampoo press.m4a");
        lice_state[i] = 2;
    }
}

// --- The water glass --------------------------------------------------------

void HelloWorld::glassBegan() {
    // Only an offered glass not yet tipped, and only with nothing else in hand:
    // picking it again while it pours would pour twice.
    if (active_tool != NoTool || glass_offered != 1 || glass_used != 0) return;
    if (!water_glass || !water_glass->boundingBox().containsPoint(touch_point)) return;
    active_tool = GlassTool;
    KivSound::playEffect(kButtonSound);
}

void HelloWorld::glassMoved() {
    if (glass_used == 0) water_glass->applyPosition(touch_point.x, touch_point.y);
    KivImage* lips = lipsSprite();
    if (!lips || !water_glass->boundingBox().intersectsRect(lips->boundingBox())) return;
    active_tool = GlassPouring;
    glass_used = 1;
    water_glass->applyPosition(528 * sx_, 609 * sy_);
    water_glass->runAction(KivSequence::applySequence(
        KivRotateTo::applyRotate(1.0f, -60), engine::CallFunc::create([this] { water_sound(0); }, this),
        KivRotateTo::applyRotate(1.0f, 60), engine::CallFunc::create([this] { brush_end_effect(0); }, this),
        engine::CallFunc::create([this] { water_splite(0); }, this), nullptr));
}

void HelloWorld::water_sound(float) { KivSound::playEffect("12Water.m4a"); }

void HelloWorld::splite_sound(float) { KivSound::playEffect("Spitting.m4a"); }

void HelloWorld::brush_end_effect(float) {
    hideToothFoam(kToothFoam);
    KivTimer::KivScheduleOnce(this, &HelloWorld::normalExpression, 0.4f);
    bad_teeth->applyHidden(true);
}

void HelloWorld::water_splite(float) {
    if (star_teeth == 1) {
        star_teeth = 0;
        brush_count = 0;
    }
    spit->runAction(KivSequence::applySequence(
        engine::CallFunc::create([this] { splite_sound(0); }, this), KivScaleTo::applyScale(1.0f, sx_, 1.5f * sy_),
        KivMoveTo::applyMove(3.0f, 384 * sx_, -600 * sy_), KivScaleTo::applyScale(0.01f, 0),
        KivMoveTo::applyMove(0.01f, 443 * sx_, 600 * sy_), nullptr));
    water_glass->applyPosition(605 * sx_, 240 * sy_);
    water_glass->applyRotation(0);
    glass_plate->runAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -410 * sy_)));
    water_glass->runAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, -440 * sy_)));
    if (KivImage* lips = lipsSprite()) lips->imageChange("brush-teeth.png");
    active_tool = NoTool;
    rinsed = 1;
}

void HelloWorld::glassWithdraw() {
    if (active_tool == NoTool || active_tool == GlassTool || active_tool == GlassPouring || glass_offered != 1)
        return;
    brush_count = 0;
    glass_offered = 0;
    normalExpression(0);
    hideToothFoam(kToothFoam);
    bad_teeth->applyHidden(true);
    glass_plate->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -410 * sy_)));
    water_glass->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, -440 * sy_)));
}

void HelloWorld::glassOfferOrReset() {
    if (brush_count > 10) {
        // The teeth star alone would offer it again after 11 particles once a
        // withdrawal reset the count: the glass waits for a whole brushing.
        if (scene_mode == FreePlay && glass_offered == 0 && glass_used == 0 && star_teeth == 1 &&
            brush_count > 44) {
            glass_offered = 1;
            glass_plate->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, 210 * sy_)));
            water_glass->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, 240 * sy_)));
        }
    } else if (scene_mode == FreePlay && glass_offered == 0) {
        // A short brushing does not count: take back every particle it showed.
        hideToothFoam(brush_count);
        brush_count = 0;
    }
}

// --- Drops ------------------------------------------------------------------

void HelloWorld::drop_effect(float) {
    if (!drop_homes_known) {
        for (int i = 0; i < kDrops; ++i) {
            if (drops[i]) drop_home[i] = drops[i]->position();
        }
        drop_homes_known = 1;
    }
    for (int i = 0; i < kDrops; ++i) {
        if (!drops[i]) continue;
        const float t1 = static_cast<float>(randomIn(1, 3));
        const float a = static_cast<float>(randomIn(0.5 * sx_, 0.6 * sx_));
        const float b = static_cast<float>(randomIn(0.3 * sy_, 0.6 * sy_));
        const float t2 = static_cast<float>(randomIn(4, 6));
        // Always back to where the drop was set up: a run that outlasts the
        // period would otherwise make its low point the new home.
        const engine::Vec2 home = drop_home[i];
        drops[i]->runAction(KivSequence::applySequence(
            KivScaleTo::applyScale(t1, a, b), KivMoveTo::applyMove(t2, home.x, 30 * sy_), KivFadeOut::applyFadeOut(0.5f),
            KivScaleTo::applyScale(0.1f, 0), KivFadeIn::applyFadeIn(0.5f), KivMoveTo::applyMove(0.01f, home.x, home.y),
            nullptr));
    }
}

void HelloWorld::particle_checker_towel(float) {
    for (KivImage* drop : drops) {
        if (drop && drop->fetchHidden())
            ++drops_dried;
        else
            drops_dried = 0;
    }
    if (drops_dried > 13 && drops_star_given == 0) {
        drops_star_given = 1;
        star_particle();
    }
}

// --- Releases ---------------------------------------------------------------

void HelloWorld::touchesCancelled(const engine::TouchSet& touches) { xtTouchesEnded(touches); }

void HelloWorld::toolReleased() {
    switch (active_tool) {
        case ShowerTool:
            active_tool = NoTool;
            shower_body->applyPosition(580 * sx_, 910 * sy_);
            shower_water->applyHidden(true);
            stopTracked(shower_sound);
            if (shower_requested == 1) {
                shower_requested = 0;
                soap_count = 0;
            }
            break;
        case TowelTool:
            towel->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(towel_sound);
            active_tool = NoTool;
            break;
        case CombTool:
            comb->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(comb_sound);
            active_tool = NoTool;
            break;
        case SoapTool:
            soap->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(soap_sound);
            if (shower_requested == 0) {
                shower_requested = 1;
                if (soap_count > 10) KivSound::playEffect("Shower Please.m4a");
            }
            active_tool = NoTool;
            break;
        case BrushTool:
            stopTracked(brush_sound);
            toothbrush->applyHidden(true);
            arrow->applyHidden(true);
            active_tool = NoTool;
            break;
        case ShampooTool:
            if (spray_particles) {
                spray_particles->setVisible(false);
                spray_particles->applyPosition(-10000, 120);
            }
            spray_cloud->applyHidden(true);
            shampoo_bottle->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(spray_sound);
            active_tool = NoTool;
            break;
        case ShortsTool:
            arrow->applyHidden(true);
            active_tool = NoTool;
            break;
        case GlassTool:
            if (glass_used == 0) {
                water_glass->applyPosition(605 * sx_, 240 * sy_);
                active_tool = NoTool;
            }
            break;
        default: break;
    }
}

// --- Wardrobes --------------------------------------------------------------

void HelloWorld::openWardrobe(KivLayer* layer, KivImage* (&tiles)[kTiles], bool hats) {
    arrow->applyHidden(true);
    scene_mode = WardrobeOpen;
    hideBubbles();
    layer->runAction(KivEaseElasticOut::applyEaseElasticOut(KivScaleTo::applyScale(0.5f, 1.0f), 1.0f));
    reorder(layer, 100);
    // The menu's state before the wardrobe comes back when it closes.
    menu_state = menu_state <= 0 ? MenuClosing : MenuOpening;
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
    if (menu_state != MenuClosing) menu_state = MenuOpening;
    menu_endaction(0);
    arrow->applyHidden(true);
}

void HelloWorld::resetTiles(KivImage* (&tiles)[kTiles], bool hats) {
    for (int k = 0; k < 5; ++k) {
        const TileRow& row = kTileRows[k];
        const float y = (hats ? row.hatY : row.shortsY) * sy_;
        if (tiles[k]) {
            tiles[k]->stopAllActions();
            tiles[k]->applyPosition(kTileLeftFrom * sx_, y);
        }
        if (tiles[k + 5]) {
            tiles[k + 5]->stopAllActions();
            tiles[k + 5]->applyPosition(kTileRightFrom * sx_, y);
        }
    }
}

int HelloWorld::tileAt(KivImage* const (&tiles)[kTiles]) const {
    for (int i = 0; i < kTiles; ++i) {
        if (tiles[i] && tiles[i]->boundingBox().containsPoint(touch_point)) return i;
    }
    return -1;
}

void HelloWorld::shortsWardrobeOpen() {
    if (active_tool != ShortsTool || !clothesOff() || scene_mode != FreePlay) return;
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
        shorts_closed_empty = 1;
        return;
    }
    const int i = tileAt(shorts_tiles);
    if (i < 0) return;
    shorts_picked = 1;
    KivActionEffects::KivEntryAction(shorts_tiles[i], 0.2f, 0.1f, Jelly);
    KivSound::playEffect(kButtonSound);
    shorts_worn->imageChange(KivString::stringWithFormat("Shorts (%d).png", i + 1)->fetchstring());
    KivTimer::KivScheduleOnce(this, &HelloWorld::set_short_back, 1.0f);
    arrow->applyHidden(true);
}

void HelloWorld::set_short_back(float) {
    closeWardrobe(shorts_wardrobe);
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
    hat_wardrobe_shown = 1;
    hat_picked = 0;
    openWardrobe(hat_wardrobe, hat_tiles, true);
}

void HelloWorld::hatWardrobeTouch() {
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
