// The leg-care scene: building, the tray's entry, the settings menu, the order
// of the touch steps, the sounds it loops and the ways out.
#include "scenes/legcare/LegCare.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivEasings.h"
#include "kit/KivHint.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit/KivNavigation.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivString.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"
#include "scenes/dressup/DressUp.h"
#include "scenes/legcare/MudLayer.h"
#include "scenes/legcare/StillRoom.h"
#include "screens/MainView.h"
#include "screens/ScreenAdScaling.h"
#include "screens/SelectView.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

namespace {

constexpr const char* kButtonSound = "button.m4a";
constexpr float kNavigateSeconds = 0.5f;
// Step and delay of the jelly on hints and on the menu's pressed buttons; the tray's entry has its
// own timings in kTray.
constexpr float kJellyStep = 0.2f;
constexpr float kJellyDelay = 0.1f;
// Scale a touched button or hint restarts its jelly from.
constexpr float kPressedScale = 0.1f;
// Where a tool in hand waits between uses.
constexpr float kToolRestX = 80, kToolRestY = 870;

// Positions are in 768 x 1024 reference units with y growing upward; picture() turns them into
// window points.
struct Place {
    const char* file;
    float x, y;
};

// Tray icons wait off-screen to the left and fly in to x = 80.
struct TrayEntry {
    const char* file;
    float startY, rowY;
    // The timings are staggered per row: jellyDelay is moveSeconds plus 0.2, so the first icon
    // flies for 0.5 s with a delay of 0.7 and the last for 1.5 s with 1.7.
    float moveSeconds, jellySeconds, jellyDelay;
};
// A row's index is the tool number minus one. kToolsInHand has to keep the same order, since
// trayIcons_ and tools_ are both filled by this index.
constexpr TrayEntry kTray[LegCare::kTools] = {
    {"tweezer_Demo.png", 890, 870, 0.5f, 0.1f, 0.7f},    {"nail_cuttor_Demo.png", 740, 720, 0.7f, 0.3f, 0.9f},
    {"ear_demo.png", 630, 570, 0.9f, 0.5f, 1.1f},        {"spray_Demo.png", 500, 420, 1.1f, 0.7f, 1.3f},
    {"foot_Demo.png", 370, 270, 1.3f, 0.9f, 1.5f},       {"foot_scrub_Demo.png", 240, 120, 1.5f, 1.1f, 1.7f},
};
constexpr const char* kToolsInHand[LegCare::kTools] = {"leg_tweezer01.png", "Nail_cutter (2).png", "ear-bud.png",
                                                       "leg_spray.png",     "foot-scrubber.png",   "Foot_scrubber.png"};

constexpr Place kGermPlaces[LegCare::kGerms] = {
    {"jurm01.png", 594, 405}, {"jurm02.png", 323, 470}, {"jurm01.png", 397, 529}, {"jurm01.png", 425, 423},
    {"jurm01.png", 388, 367}, {"jurm01.png", 495, 521}, {"jurm01.png", 503, 462}, {"jurm01.png", 517, 368},
    {"jurm01.png", 493, 274}, {"jurm01.png", 401, 274}, {"jurm01.png", 402, 215}, {"jurm01.png", 491, 213},
    {"jurm01.png", 486, 143}, {"jurm01.png", 407, 134},
};
constexpr Place kNailPlaces[LegCare::kNails] = {
    {"right_5.png", 642, 362}, {"right_4.png", 548, 352}, {"right_3.png", 623, 332}, {"right_2.png", 604, 328},
    {"right_1.png", 638, 346}, {"left_5.png", 347, 354},  {"left_4.png", 293, 326},  {"left_3.png", 273, 331},
    {"left_2.png", 258, 345},  {"left_1.png", 252, 360},
};
constexpr Place kLeafPlaces[LegCare::kLeaves] = {
    {"leav_1.png", 490, 300}, {"leav_2.png", 548, 138}, {"leav_4.png", 480, 159},
    {"leav_5.png", 532, 436}, {"leav_6.png", 531, 311},
};

struct ThornPlace {
    const char* file;
    float skinX, skinY, thornX, thornY;
    // The anchor goes with the flip: it is 1 in the rows that are flipped and 0 in the others.
    // Skin and thorn of a row share anchor, flip and rotation, so change them together.
    float anchorY;
    bool flipped;
    float rotation;
};
constexpr ThornPlace kThornPlaces[LegCare::kThorns] = {
    {"Thorns_1.png", 463, 518, 465, 515, 0, false, 0}, {"Thorn.png", 619, 385, 623, 383, 1, true, 0},
    {"Thorn.png", 457, 393, 461, 390, 1, true, 0},     {"Thorn.png", 518, 190, 521, 187, 0, false, 20},
    {"Thorn.png", 538, 123, 541, 120, 1, true, 10},
};

// Reference units again; init puts a hidden picture on each point, so the points are positions to
// test and not something the child sees.
constexpr float kMudPlaces[LegCare::kMudPoints][2] = {
    {475, 427}, {475, 414}, {475, 401}, {475, 443}, {475, 383}, {460, 414}, {460, 430}, {460, 401}, {443, 398},
    {485, 432}, {499, 425}, {491, 417}, {507, 352}, {489, 334}, {524, 343}, {506, 373}, {491, 417}, {586, 273},
    {586, 255}, {586, 235}, {586, 210}, {517, 202}, {509, 179}, {517, 165}, {531, 150}, {563, 134}, {583, 126},
    {579, 101}, {556, 99},  {481, 53},  {500, 47},  {525, 50},  {427, 126}, {451, 106}, {438, 80},
};

// Settings menu: everything stands on the gear when closed and opens downward.
constexpr float kMenuX = 700, kMenuY = 870;
// Indexed by button number minus one. The rows are 110 apart, and button 6 takes the fifth row at
// 320 because button 5 stays on the gear.
constexpr float kMenuOpenY[6] = {760, 650, 540, 430, 0, 320};  // button 5 never moves
constexpr float kMenuSeconds = 1.0f;

// Tools in hand, the menu and the clock share this z-order, above the props on kOnTopZ and the
// spray's cloud and mist on 5.
constexpr int kToolZ = 10;
constexpr int kOnTopZ = 4;

}  // namespace

engine::Scene* LegCare::scene() { return KivSceneSkeleton::scene<LegCare>(); }

LegCare* LegCare::create() { return KivSceneSkeleton::create<LegCare>(); }

LegCare::LegCare() = default;
LegCare::~LegCare() = default;

// Dividing by 2 to the 32nd maps the raw number to 0 up to just below 1, in double so that no bits
// are lost first. A raw value of 2147483648 gives 0.5, so randomIn(200, 500) returns 350. The
// final rounding to float can still land on hi itself.
float LegCare::randomIn(float lo, float hi) const {
    const double r = static_cast<double>(engine::Random::shared().next32()) / 4294967296.0;
    return static_cast<float>(lo + (hi - lo) * r);
}

// Takes reference units and applies the same two factors to position and size, so the art keeps
// lining up on a window of another shape. On 320 x 480, sx_ is 0.4167 and sy_ 0.46875, and (384,
// 512) lands on (160, 240). Callers that need another scale set it afterwards, which replaces this
// one.
KivImage* LegCare::picture(const char* file, float x, float y, int z) {
    KivImage* image = KivImage::imageAdd(nullptr, file, x * sx_, y * sy_);
    image->applyScaleX(sx_);
    image->applyScaleY(sy_);
    addChild(image, z);
    return image;
}

bool LegCare::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    winSize_ = engine::Director::shared().winSize();
    sx_ = winSize_.width / 768;
    sy_ = winSize_.height / 1024;
    // The uniform scale is for round or square art that must not be stretched, such as the clock,
    // the menu buttons and the hints. On 320 x 480 it is about 0.443.
    s_ = (sx_ + sy_) / 2;
    // Read once, so the kid stays the same for the life of the scene even if the global changes.
    kid_ = all_character;

    // Pictures of equal z-order draw in the order they are added, so the background comes first,
    // then the kid's body, then the leg pictures. Swapping these calls changes what covers what.
    background_ = picture("Grubbins_main_bg.png", 384, 512, 0);
    buildTray();
    buildBody();
    buildLeg();

    // Where the scrub head reaches: only its box counts.
    scrubHead_ = KivImage::imageAdd(this, "jurm01.png", 645 * sx_, 170 * sy_);
    scrubHead_->applyScaleX(sx_);
    scrubHead_->applyScaleY(sy_);
    scrubHead_->applyHidden(true);
    for (int i = 0; i < kMudPoints; ++i) {
        mudPoints_[i] = picture("dummy_nail.png", kMudPlaces[i][0], kMudPlaces[i][1], kOnTopZ);
        mudPoints_[i]->applyHidden(true);
    }
    cleanLeg_ = picture("leg-copy.png", 480, 290, 2);
    // Replaces the scale picture() set, leaving the clean leg 2 % smaller than leg_, which uses
    // the same file on the same spot.
    cleanLeg_->applyScaleX(0.98f * sx_);
    cleanLeg_->applyScaleY(0.98f * sy_);
    // Never drawn in the scene: parked far away, under everything, it is only
    // stamped into the mud layer.
    brush_ = KivImage::imageAdd(nullptr, "fire.png", 100000, 100000);
    // The brush adds no colour and keeps only one minus its alpha of what lies beneath: an opaque
    // pixel wipes the target, one with alpha 0.25 leaves 75 %. Stamping it therefore rubs mud
    // away.
    brush_->setBlendFunc({engine::blend::kZero, engine::blend::kOneMinusSrcAlpha});
    brush_->applyScale(3 * s_);
    addChild(brush_, -1);
    // The layer is handed the brush here, so the brush has to exist first.
    mudLayer_ = std::make_unique<MudLayer>(this, 2, brush_);
    // Needs mudLayer_ and the pictures from buildBody and buildLeg, so it cannot move further up.
    reset();
    // Everything under the layer: the snapshot's pictures and the clean leg.
    mudLayer_->coverPictures({background_, face_.backPiece(), face_.body(), blackPart_, leg_, mud_, cleanLeg_});
    // Before the room's pictures (z-order 0), after the parked brush.
    stillRoom_ = std::make_unique<StillRoom>(this, -1);

    buildMenu();
    for (int n = 1; n <= kHints; ++n) {
        KivString* file = KivString::stringWithFormat("phase2_hint_%d.png", n);
        // Hints count from 1 in their file names and from 0 in the array. They start at scale 0
        // and so stay out of sight until popHint shows one.
        hints_[n - 1] = KivImage::imageAdd(nullptr, file->fetchstring(), 680 * sx_, 770 * sy_);
        hints_[n - 1]->applyScale(0);
        addChild(hints_[n - 1], kOnTopZ);
    }
    KivTimer::KivSchedule(this, &LegCare::mud_part_checker, 0.01f);

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    // The layer holds its own reference after addChild, so this gives up the one from new. The
    // pointer stays valid for the call below because the scene now keeps the object alive.
    analytics->release();
    analytics->call_google_analytics("Leg_Care");
    return true;
}

void LegCare::buildTray() {
    for (int i = 0; i < kTools; ++i) {
        trayIcons_[i] = picture(kTray[i].file, -80, kTray[i].startY, kOnTopZ);
        // Alpha 100 marks an icon as not in use. pickTool and hideMenuForTool test for alpha above
        // 100, so the scrubbers start silent and do not hide the menu until something raises their
        // alpha.
        if (i >= FootScrubber - 1) trayIcons_[i]->applyAlpha(100);
    }
}

void LegCare::buildBody() {
    // The kid; its face layer lies on z-order 3, over the mud layer.
    face_.build(this, FaceRig::Variant::LegCare, kid_,
                {&LegCare::normalExpression, &LegCare::checkNormalExpression, &LegCare::blinkingEyeExpression,
                 &LegCare::double_tap_back});

    for (int i = 0; i < kGerms; ++i) germs_[i] = picture(kGermPlaces[i].file, kGermPlaces[i].x, kGermPlaces[i].y, kOnTopZ);
    // Parked beyond the right edge of the 768-wide reference screen; the broom waits beyond the
    // left edge in the same way.
    dust_ = picture("dust.png", 1634, 156, kOnTopZ);
    for (int i = 0; i < kNails; ++i) nails_[i] = picture(kNailPlaces[i].file, kNailPlaces[i].x, kNailPlaces[i].y, kOnTopZ);

    // The ears' dirt and the hit boxes that look for it move with the face.
    const float earY = kid_ == 3 || kid_ == 4 ? 671 : 661;
    // Side 0 is the ear at the left of the screen, side 1 the one at the right. The height differs
    // by 10 units for kids 3 and 4.
    const float earX[2] = {334, 562};
    for (int side = 0; side < 2; ++side) {
        earDirt_[side] = KivImage::imageAdd(nullptr, "Ear_dirt.png", earX[side] * sx_, earY * sy_);
        earDirt_[side]->applyScaleX(sx_);
        earDirt_[side]->applyScaleY(sy_);
        face_.faceLayer()->addChild(earDirt_[side], kOnTopZ);
    }
    // Both sides use one picture, so for the other kids the right-hand one is mirrored to fit its
    // ear.
    if (kid_ != 3 && kid_ != 4) earDirt_[1]->applyFlipX(true);
    earHitBox_ = KivImage::imageAdd(nullptr, "ear_dummy.png", 334 * sx_, 661 * sy_);
    tweezerHitBox_ = KivImage::imageAdd(nullptr, "dummy_nail.png", 334 * sx_, 661 * sy_);
    // Hidden boxes serve for hit tests only. They hang on the face layer, so face_.build must have
    // run before this.
    for (KivImage* box : {earHitBox_, tweezerHitBox_}) {
        box->applyScaleX(sx_);
        box->applyScaleY(sy_);
        box->applyHidden(true);
        face_.faceLayer()->addChild(box, kOnTopZ);
    }
    plate_ = picture("Hand_Plate.png", 630, 310, kOnTopZ);
}

void LegCare::buildLeg() {
    blackPart_ = picture("blackpart.png", 384, 42, 0);
    blackPartTop_ = picture("blackpart12.png", 384, 860.5f, 3);
    leg_ = picture("leg-copy.png", 480, 290, 0);
    cracks_ = picture("cracks-Trim.png", 510, 127, kOnTopZ);
    mud_ = picture("mud-no-foot.png", 480, 290, 0);
    // These start out of sight, yet reset() hands blackPart_, leg_ and mud_ to the mud layer, so
    // they have to be created before init calls it.
    for (KivImage* hidden : {blackPart_, blackPartTop_, leg_, cracks_, mud_}) hidden->applyHidden(true);
    for (int i = 0; i < kLeaves; ++i) {
        leaves_[i] = picture(kLeafPlaces[i].file, kLeafPlaces[i].x, kLeafPlaces[i].y, kOnTopZ);
        leaves_[i]->applyHidden(true);
    }
    for (int i = 0; i < kThorns; ++i) {
        const ThornPlace& t = kThornPlaces[i];
        skins_[i] = picture("Thorn_skin.png", t.skinX, t.skinY, kOnTopZ);
        thorns_[i] = picture(t.file, t.thornX, t.thornY, kOnTopZ);
        for (KivImage* part : {skins_[i], thorns_[i]}) {
            // Overrides the full-size scale from picture() with 80 % for both the skin and the
            // thorn.
            part->applyScaleX(0.8f * sx_);
            part->applyScaleY(0.8f * sy_);
            part->applyAnchorPoint(0.5f, t.anchorY);
            part->applyFlipY(t.flipped);
            part->applyRotation(t.rotation);
            part->applyHidden(true);
        }
    }
    for (int n = 1; n <= 3; ++n) {
        gums_[n - 1] = picture(KivString::stringWithFormat("gum_%d.png", n)->fetchstring(), 615, 380, kOnTopZ);
        // The middle of the right edge is pinned to the spot, so any change in width grows or
        // shrinks the gum to the left.
        gums_[n - 1]->applyAnchorPoint(1, 0.5f);
        gums_[n - 1]->applyHidden(true);
    }
    broom_ = picture("jadu.png", -634, 156, kOnTopZ);
    hand_ = picture("indcator.png", 660, 730, kOnTopZ);
    hand_->applyRotation(90);
    hand_->applyHidden(true);
    for (int i = 0; i < kTools; ++i) {
        // The six tools share one rest point and are hidden, and showing one does not require
        // placing it first.
        tools_[i] = picture(kToolsInHand[i], kToolRestX, kToolRestY, kToolZ);
        tools_[i]->applyHidden(true);
    }
    cutterHitBox_ = picture("dummy_nail.png", 110, 610, kOnTopZ);
    cutterHitBox_->applyHidden(true);

    cloud_ = KivParticle::particleAdd(nullptr, "1drug_spray_particle.plist", 384 * sx_, 512 * sy_);
    cloud_->setVisible(false);
    addChild(cloud_, 5);
    mist_ = picture("1Spray_White.png", 384, 512, 5);
    mist_->applyFlipX(true);
    mist_->applyHidden(true);

    // The tray flies in half a second after building. These timers sit on the scene layer, so
    // stopEverything drops them along with the rest.
    KivTimer::KivScheduleOnce(this, &LegCare::entry_action, 0.5f);
    KivTimer::KivSchedule(this, &LegCare::germ_effect, 5.0f, KivTimer::kRepeatForever, 0.5f);
    KivTimer::KivSchedule(this, &LegCare::germ_effect1, 3.0f, KivTimer::kRepeatForever, 0.5f);

    clock_ = KivImage::imageAdd(nullptr, "alarm_clock.png", 650 * sx_, 150 * sy_);
    clock_->applyScale(s_);
    clock_->applyHidden(true);
    addChild(clock_, kToolZ);
    clockHand_ = picture("clock_pin.png", 645, 170, kToolZ);
    // The hand turns about the middle of its left end, which is what makes a rotation sweep it
    // round like a clock hand.
    clockHand_->applyAnchorPoint(0, 0.5f);
    clockHand_->applyHidden(true);
}

void LegCare::buildMenu() {
    auto button = [this](const char* file) {
        KivImage* b = KivImage::imageAdd(nullptr, file, kMenuX * sx_, kMenuY * sy_);
        b->applyScale(s_);
        addChild(b, kToolZ);
        return b;
    };
    toggle_ = button("set_0.png");
    for (int n = 1; n <= 5; ++n) {
        buttons_[n - 1] = button(KivString::stringWithFormat("set_%d.png", n)->fetchstring());
        buttons_[n - 1]->applyHidden(true);
    }
    // Button 5 only fills its slot in the array. At scale 0 it stays invisible even when
    // showMenuAfterTool unhides the whole array.
    buttons_[4]->applyScale(0);
    // set_6 stands for sound off and set_7 for sound on, matching the switch in menuTouchBegan.
    buttons_[5] = button(all_sound == 0 ? "set_6.png" : "set_7.png");
    buttons_[5]->applyHidden(true);
}

// --- Tray ---------------------------------------------------------------------

void LegCare::entry_action(float) {
    for (int i = 0; i < kTools; ++i) {
        const TrayEntry& e = kTray[i];
        KivImage* icon = trayIcons_[i];
        icon->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(e.moveSeconds, 80 * sx_, e.rowY * sy_)));
        KivActionEffects::KivEntryAction(icon, e.jellySeconds, e.jellyDelay, Jelly);
        // The icon starts from nothing and the jelly brings it up to size. The first one travels
        // from (-80, 890) to (80, 870) in reference units.
        icon->applyScale(0);
    }
}

// Hints are not numbered like tools: tool 4 uses hint 8, tool 5 hint 6 and tool 6 hint 7. With no
// tool the result is 0, which callers must check before indexing hints_ with n - 1.
int LegCare::hintOf(int tool) const {
    static constexpr int kHintOfTool[kTools + 1] = {0, 1, 2, 3, 8, 6, 7};
    return tool >= 1 && tool <= kTools ? kHintOfTool[tool] : 0;
}

void LegCare::popHint(int n) { KivHint::showHint(hints_[n - 1], kJellyStep, kJellyDelay); }

// Takes window points, and the amplitude is not scaled either. With x 283 and amplitude 20 the
// hand first goes to 263, then swings between 263 and 303, 0.7 s each way, until its actions are
// stopped.
void LegCare::swingHand(float x, float y, float amplitude) {
    hand_->applyHidden(false);
    // The earlier swing repeats forever, so without this it would go on pulling the hand back to
    // the previous tool's target.
    hand_->stopAllActions();
    hand_->applyPosition(x, y);
    hand_->applyAction(KivRepeatForever::applyRepeatForever(KivSequence::applySequence(
        KivMoveTo::applyMove(0.7f, x - amplitude, y), KivMoveTo::applyMove(0.7f, x + amplitude, y), nullptr)));
}

void LegCare::pickTool(engine::Vec2 p) {
    for (int tool = 1; tool <= kTools; ++tool) {
        KivImage* icon = trayIcon(tool);
        if (!icon->boundingBox().containsPoint(p)) continue;
        // The tool is in hand from here on, even if it has no work left. The checks below decide
        // only about the hint, the ear voice and the pointing hand.
        tool_ = tool;
        // A dimmed icon is picked without a sound.
        if (icon->fetchAlpha() > 100) KivSound::playEffect(kButtonSound);
        bool works = false;
        switch (tool) {
            case Tweezers: works = phase_ == 0 && germJob_ <= 1; break;
            case NailCutter: works = phase_ == 0 && nailJob_ <= 1; break;
            // The ear bud gets its hint only while both ears are still to do; one finished ear is
            // enough to leave it out.
            case EarBud: works = phase_ == 0 && !earDone_[0] && !earDone_[1]; break;
            case Spray: works = phase_ == 0; break;
            case FootScrubber: works = phase_ == 1 && !mudDone_; break;
            case HeelScrubber: works = phase_ == 1 && !heelDone_; break;
            default: break;
        }
        if (!works) return;
        if (tool == EarBud) KivSound::playEffect("Clean your Ears.m4a");
        popHint(hintOf(tool));
        // The pointing hand shows where the tool is needed.
        switch (tool) {
            case NailCutter: swingHand(680 * sx_, 330 * sy_, 20); break;
            case EarBud: swingHand(660 * sx_, 650 * sy_, 20); break;
            case FootScrubber: swingHand(660 * sx_, 269 * sy_, 20); break;
            case HeelScrubber: swingHand(660 * sx_, 100 * sy_, 20); break;
            default: break;
        }
        return;
    }
}

// --- Settings menu ------------------------------------------------------------

bool LegCare::menuTouchBegan(engine::Vec2 p) {
    // Once the leg is clean the clock leads on; the menu is shut for good.
    if (finishing_) return false;
    // What the child cannot see does nothing: a second finger on the gear or a
    // button hidden under a tool drag passes through.
    if (toggle_->fetchShown() && toggle_->boundingBox().containsPoint(p)) {
        KivActionEffects::KivEntryAction(toggle_, 0.1f, 0.1f, Pulse);
        // Only the two settled states react. During the one-second move the gear still pulses, but
        // the touch changes nothing, so two moves never run against each other on the buttons.
        if (menuState_ == MenuClosed) {
            KivSound::playEffect(kButtonSound);
            menuState_ = MenuOpening;
            for (int n : {1, 2, 3, 4, 6}) {
                KivImage* b = menuButton(n);
                b->applyHidden(false);
                b->applyAction(KivEaseBackOut::applyAction(
                    KivMoveTo::applyMove(kMenuSeconds, kMenuX * sx_, kMenuOpenY[n - 1] * sy_)));
            }
            // Timed with the same constant as the move, so the state settles when the buttons
            // arrive. Change both together.
            KivTimer::KivScheduleOnce(this, &LegCare::menu_endaction, kMenuSeconds);
        } else if (menuState_ == MenuOpen) {
            KivSound::playEffect(kButtonSound);
            menuState_ = MenuClosing;
            for (int n : {1, 2, 3, 4, 6}) {
                menuButton(n)->applyAction(
                    KivEaseBackIn::applyAction(KivMoveTo::applyMove(kMenuSeconds, kMenuX * sx_, kMenuY * sy_)));
            }
            KivTimer::KivScheduleOnce(this, &LegCare::menu_endaction, kMenuSeconds);
        }
        // True is returned only when a button leaves the scene. After the gear or the sound button
        // the same touch still goes on to the broom, the tray and the leg.
        return false;
    }
    if (menuState_ != MenuOpen) return false;
    for (int n = 1; n <= 4; ++n) {
        KivImage* b = menuButton(n);
        if (!b->fetchShown() || !b->boundingBox().containsPoint(p)) continue;
        // Effects are cut before the click is played; the other way round the click would be
        // silenced too.
        KivSound::stopAllEffects();
        KivSound::playEffect(kButtonSound);
        stopAllActions();
        KivActionEffects::KivEntryAction(b, kJellyStep, kJellyDelay, Jelly);
        b->applyScale(kPressedScale);
        switch (n) {
            case 1: leave(MainView::scene()); break;
            case 2: leave(SelectView::scene()); break;
            case 3: leave(HelloWorld::scene()); break;
            default:
                // Off MenuOpen, neither the gear nor the buttons respond again while the scene is
                // changing.
                menuState_ = MenuClosing;
                leave(DressUp::scene());
                break;
        }
        return true;
    }
    KivImage* sound = menuButton(6);
    if (sound->fetchShown() && sound->boundingBox().containsPoint(p)) {
        KivSound::playEffect(kButtonSound);
        sound->stopAllActions();
        KivActionEffects::KivEntryAction(sound, kJellyStep, kJellyDelay, Jelly);
        sound->applyScale(kPressedScale);
        // Both 1 and 3 count as sound on. After a press the value is 0 or 1, so a 3 does not come
        // back from here.
        if (all_sound == 1 || all_sound == 3) {
            sound->imageChange("set_6.png");
            KivSound::applyEffectsVolume(0);
            KivSound::applyMusicVolume(0);
            all_sound = 0;
        } else {
            sound->imageChange("set_7.png");
            // This scene turns the music up to full with the effects.
            KivSound::applyEffectsVolume(1.0f);
            KivSound::applyMusicVolume(1.0f);
            all_sound = 1;
        }
    }
    return false;
}

// Closing hides the buttons only now, so they remain visible on their way back to the gear. In a
// settled state the call does nothing.
void LegCare::menu_endaction(float) {
    if (menuState_ == MenuOpening) {
        menuState_ = MenuOpen;
    } else if (menuState_ == MenuClosing) {
        for (KivImage* b : buttons_) b->applyHidden(true);
        menuState_ = MenuClosed;
    }
}

// Called on each move of a drag; menuHidden_ lets it act once. menuState_ is left alone so that
// showMenuAfterTool knows what to bring back. A dimmed tool does not hide the menu.
void LegCare::hideMenuForTool() {
    if (tool_ < 1 || tool_ > kTools || trayIcon(tool_)->fetchAlpha() <= 100 || menuHidden_) return;
    for (KivImage* b : buttons_) b->applyHidden(true);
    toggle_->applyHidden(true);
    menuHidden_ = true;
}

void LegCare::showMenuAfterTool() {
    if (!menuHidden_) return;
    menuHidden_ = false;
    toggle_->applyHidden(false);
    // A menu still opening when the drag ends comes back too, or it would end
    // open with its buttons out of sight.
    if (menuState_ == MenuOpen || menuState_ == MenuOpening) {
        for (KivImage* b : buttons_) b->applyHidden(false);
    }
}

// --- Sounds -------------------------------------------------------------------

void LegCare::startLoop(Loop& loop, const char* file) {
    // Safe to call repeatedly during a drag: while the loop is marked as playing no second copy is
    // started over it.
    if (loop.playing) return;
    loop.id = KivSound::playEffect(file, true);
    loop.playing = true;
    loopIds_.push_back(loop.id);
}

void LegCare::stopLoop(Loop& loop) {
    if (!loop.playing) return;
    KivSound::stopEffect(loop.id);
    loop.playing = false;
    // Taking the id out keeps loopIds_ to loops still to be stopped on leaving.
    loopIds_.erase(std::remove(loopIds_.begin(), loopIds_.end(), loop.id), loopIds_.end());
}

void LegCare::startClock() { startLoop(clockSound_, "12Clock.m4a"); }

void LegCare::stopLoops() {
    // Goes by the ids and not by the flags, because auto_navigate clears the clock's flag while
    // its id stays in the list.
    for (engine::EffectId id : loopIds_) KivSound::stopEffect(id);
    loopIds_.clear();
    for (Loop* loop : {&spraySound_, &scrubSound_, &clockSound_, &broomSound_}) loop->playing = false;
}

// --- Bursts and shared moves --------------------------------------------------

void LegCare::star_particle() {
    // With the nail cutter or the spray in hand the other effects play on. Any cut has to come
    // before the burst's own sound.
    if (tool_ != NailCutter && tool_ != Spray) KivSound::stopAllEffects();
    KivSound::playEffect("Goggles Change.m4a");
    KivParticle* stars = KivParticle::particleAdd(nullptr, "starsExplosion.plist", 512 * sx_, 384 * sy_);
    stars->applyScaleX(sx_);
    stars->applyScaleY(sy_);
    addChild(stars, kOnTopZ);
}

// The burst is created at (0, 0) and returned, so the caller can place it where the work was
// finished.
KivParticle* LegCare::particle_effect() {
    // Stopping the scrub loop by itself first also clears its flag and id, so a later startLoop
    // can start it again.
    stopLoop(scrubSound_);
    KivSound::stopAllEffects();
    KivSound::playEffect("Goggles Change.m4a");
    KivParticle* sparkle = KivParticle::particleAdd(nullptr, "dressup_particle2.plist", 0, 0);
    sparkle->applyScaleX(sx_);
    sparkle->applyScaleY(sy_);
    addChild(sparkle, kOnTopZ);
    return sparkle;
}

// Drops the sprite below the bottom edge, to y -200 in reference units and a random x from 200 to
// 500, while it turns up to 380 degrees either way. Move and turn run side by side for one second.
// The sprite must be a direct child of this layer for reorderChild.
void LegCare::flyAway(KivImage* sprite) {
    sprite->applyAction(KivMoveTo::applyMove(1.0f, randomIn(200, 500) * sx_, -200 * sy_));
    reorderChild(sprite, kOnTopZ);
    sprite->applyAction(KivRotateTo::applyRotate(1.0f, randomIn(-380, 380)));
}

void LegCare::wince() {
    // A look sets the ready flag to 0, so calls during a wince are dropped instead of restarting
    // it.
    if (face_.readyFlag() != 1) return;
    // The number lies between 0 and 2, so each eye gets about half of the winces.
    if (randomIn(0, 2) < 1)
        leftEyeCloseExpression();
    else
        rightEyeCloseExpression();
}

// --- Touches ------------------------------------------------------------------

void LegCare::xtTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty() || left_) return;
    touchPoint_ = firstTouchPoint(touches);
    const engine::Vec2 p = touchPoint_;
    if (menuTouchBegan(p)) return;
    broomTouched(p);
    // A tool already in hand is kept, so a second finger on the tray does not swap it.
    if (tool_ == None) pickTool(p);
    if (phase_ == 1) {
        brush_->applyPosition(p.x, p.y);
        // Both ends of the stroke start on the touch, so no stroke reaches back to where the last
        // one ended.
        lastBrush_ = currentBrush_ = p;
        legTouchBegan(p);
    }
}

void LegCare::xtTouchesMoved(const engine::TouchSet& touches) {
    if (touches.empty() || left_) return;
    touchPoint_ = firstTouchPoint(touches);
    const engine::Vec2 p = touchPoint_;
    // The stars come on the first move after the tenth nail, and the flag keeps later moves from
    // repeating them.
    if (!nailBurstShown_ && nailsCut_ > 9) {
        nailBurstShown_ = true;
        star_particle();
    }
    if (earDone_[0] && earDone_[1]) {
        tools_[EarBud - 1]->applyHidden(true);
        // The effect stops; its latch waits for the touch end.
        if (tool_ == EarBud && scrubSound_.playing) KivSound::stopEffect(scrubSound_.id);
        trayIcon(EarBud)->applyAlpha(100);
        hints_[2]->applyHidden(true);
        KivHint::hideHint(hints_[2]);
    }
    // Comes after the ear step, which dims the finished ear bud; from then on dragging it no
    // longer hides the menu.
    hideMenuForTool();
    if (phase_ == 1) currentBrush_ = p;
    phaseCheck(false);
    face_.followTouch(p);
    switch (tool_) {
        case Tweezers: tweezersMoved(p); break;
        case NailCutter: cutterMoved(p); break;
        case EarBud: earBudMoved(p); break;
        case Spray: sprayMoved(p); break;
        case FootScrubber: footScrubberMoved(p); break;
        case HeelScrubber: heelScrubberMoved(p); break;
        default: break;
    }
    // Follows the tool's own step, so a scrub loop started there does not outlast a finished heel.
    if (heelDone_) stopLoop(scrubSound_);
    legPulls(p);
}

void LegCare::xtTouchesEnded(const engine::TouchSet& touches) {
    if (touches.empty() || left_) return;
    touchPoint_ = firstTouchPoint(touches);
    // The hint, the loop and the menu are cleared here for whichever tool was held, before its own
    // ending step runs.
    hand_->applyHidden(true);
    stopLoop(scrubSound_);
    if (int n = hintOf(tool_)) KivHint::hideHint(hints_[n - 1], 0.3f);
    showMenuAfterTool();
    phaseCheck(true);
    legTouchEnded();
    face_.releaseTouch();
    switch (tool_) {
        case Tweezers: tweezersEnded(); break;
        case NailCutter: cutterEnded(); break;
        case EarBud: earBudEnded(); break;
        case Spray: sprayEnded(); break;
        case FootScrubber:
        case HeelScrubber: scrubberEnded(); break;
        default: break;
    }
    // Comes last, because the hint lookup and the switch above still need to know the tool.
    tool_ = None;
}

// The gesture's own point is ignored; the rig tests the last touch point, which the three touch
// handlers keep up to date.
void LegCare::xtDoubleTapGesture(engine::Vec2) { face_.doubleTap(touchPoint_); }

// --- Leaving ------------------------------------------------------------------

void LegCare::auto_navigate(float) {
    if (clockSound_.playing) {
        clockSound_.playing = false;
        KivSound::stopAllEffects();
    }
    KivSound::stopAllEffects();
    leave(DressUp::scene());
}

// Only starts the tile fade. Timers, loops and touches end later, when the exit callbacks reach
// stopEverything.
void LegCare::leave(engine::Scene* next) {
    KivNavigation::presentView(next, TilesFadeToBottomLeft, kNavigateSeconds);
}

// The back key switches at once, without the tile fade.
void LegCare::keyBackClicked() { engine::Director::shared().replaceScene(SelectView::scene()); }

// Both exit callbacks call this, and left_ lets only the first one through. The same flag turns
// off the touch handlers, and unscheduling also drops the face rig's timers, which run on this
// layer.
void LegCare::stopEverything() {
    if (left_) return;
    left_ = true;
    stopLoops();
    unscheduleAllSelectors();
}

void LegCare::onExitTransitionDidStart() {
    stopEverything();
    XTLayer::onExitTransitionDidStart();
}

void LegCare::onExit() {
    stopEverything();
    XTLayer::onExit();
}

void LegCare::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void LegCare::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }

// --- The mud layer ------------------------------------------------------------

void LegCare::reset() {
    // The pictures are listed from back to front, in the order they were added to z-order 0. The
    // clean leg is left out here and is named only to coverPictures.
    mudLayer_->reset({background_, face_.backPiece(), face_.body(), blackPart_, leg_, mud_});
}

void LegCare::drawTexture() { mudLayer_->stamp(); }
