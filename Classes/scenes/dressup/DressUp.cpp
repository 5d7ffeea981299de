// The dress-up scene: building it, the tabs and strips, putting garments on
// and off, the settings menu, the snapshot and the ways out.
#include "scenes/dressup/DressUp.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivButton.h"
#include "kit/KivButtonImage.h"
#include "kit/KivEasings.h"
#include "kit/KivImage.h"
#include "kit/KivNavigation.h"
#include "kit/KivParticle.h"
#include "kit/KivScrollview.h"
#include "kit/KivSound.h"
#include "kit/KivTimer.h"
#include "scenes/design/Design.h"
#include "scenes/legcare/LegCare.h"
#include "screens/MainView.h"
#include "screens/ScreenAdScaling.h"
#include "screens/SelectView.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/SoundSwitch.h"
#include "shell/demoClass.h"

namespace {

// Builds a screen where a kid is dressed, and drives it by touches, button callbacks and one-shot
// timers. init() lays everything out on a 768 by 1024 reference fitted to the window, and
// button_entry() then brings in the tabs. A touched tab goes through tapTab(), which sends the old
// strip out, slides the new one in and sets currentCategory_; set_dress() reads that field to tell
// which garment an item button changes. tabLock_ and settingsState_ hold touches back while strips
// and settings pictures move. method_paint() draws the scene into a picture and hands it to the
// design scene.
constexpr const char* kButtonSound = "button.m4a";
constexpr const char* kSparkleFile = "dressup_particle2.plist";
constexpr const char* kSoundOnPicture = "set_7.png";
constexpr const char* kSoundOffPicture = "set_6.png";

// One wardrobe category: its tab, thumbnails, garment and what a change
// sounds and looks like. Positions on the reference canvas.
struct Category {
    const char* tab;
    // init() places the tab at the start point, left of the canvas, and button_entry() moves it to
    // the rest point.
    float tabStartX, tabStartY, tabRestX, tabRestY;
    const char* thumbnails;  // printf pattern, item 1 to 10
    const char* garments;    // printf pattern, item 1 to 10
    float garmentX, garmentY;
    // Stacking from the skin outwards: socks 1, shoes 2, pants 3, shirt 4, then cap, goggles and
    // locket. Changing one can put a garment under another it should cover.
    int z;
    const char* sound;
    float sparkleX, sparkleY;
};

// The lockets chime as the goggles do; the shoes sparkle where the pants are.
constexpr Category kWardrobe[DressUp::kCategories] = {
    {"dress_1.png", -80, 880, 80, 870, "Shirts_thumbs (%d).png", "Dress_shirt_%d.png", 408, 438, 4,
     "Shirt Change.m4a", 408, 438},
    {"dress_2.png", -80, 760, 80, 740, "Pants_thumbs (%d).png", "Dress_pent_%d.png", 407, 226, 3,
     "Pant Change.m4a", 407, 226},
    {"dress_3.png", -80, 640, 80, 610, "Socks_thumbs (%d).png", "dress_shock_%d.png", 407, 105, 1,
     "Socks Change.m4a", 407, 105},
    {"dress_4.png", -80, 520, 80, 480, "Shoes_Thumbs (%d).png", "Dress_shoes_%d.png", 407, 87, 2,
     "Shoe Change.m4a", 407, 226},
    {"dress_5.png", -80, 400, 80, 350, "Caps_Thumbs (%d).png", "dress_cap_%d.png", 407, 830, 5, "Hat Change.m4a",
     407, 830},
    {"dress_6.png", -80, 280, 80, 220, "Goggles_Thumbs (%d).png", "Dress_goggle_%d.png", 402, 690, 6,
     "Goggles Change.m4a", 402, 690},
    {"dress_7.png", -80, 160, 80, 90, "Lockets_thumbs (%d).png", "Dress_locket_%d.png", 407, 480, 7,
     "Goggles Change.m4a", 407, 480},
};
// Kid 3's feet stand a little further right.
constexpr float kKid3SocksX = 410;

// Garments go on in this order (socks first), so that pieces of equal z-order
// keep a fixed stacking.
constexpr int kGarmentOrder[DressUp::kCategories] = {3, 4, 2, 1, 5, 6, 7};

// Strips: the column stands at x 680 inside the strip layer; the layer waits
// off the right edge, comes in to (1, 1) and leaves to (200, 1).
constexpr float kStripX = 680, kStripY = 100;
// Only the first entry starts from here; a strip that has been shown leaves to kStripOutX instead.
constexpr float kStripParkedX = 880, kStripParkedY = 100;
constexpr float kStripInX = 1, kStripInY = 1;
constexpr float kStripOutX = 200, kStripOutY = 1;
constexpr float kStripSlide = 1.0f;
constexpr float kStripOutScale = 0.8f;
constexpr int kStripZ = 4;

// Settings: closed at the gear, open at these places.
constexpr float kGearX = 220, kGearY = 65;
constexpr float kHomeX = 220, kHomeY = 175;
constexpr float kKidsX = 220, kKidsY = 275;
constexpr float kBackX = 330, kBackY = 65;
constexpr float kSoundX = 440, kSoundY = 65;
// Above the garments (1 to 7), the sparkles (10) and the paint button (50), so the open settings
// are not covered by them.
constexpr int kSettingsZ = 100;
constexpr float kSettingsMove = 1.0f;

constexpr float kPaintX = 580, kPaintY = 850;
constexpr int kPaintZ = 50;
constexpr int kSparkleZ = 10;

// Seconds.
constexpr float kEntryDelay = 0.5f;
// A little longer than kStripSlide, so the strips have finished moving and the one-second timers
// of the strip that left are due before the next tab is accepted.
constexpr float kTabLockSeconds = 1.1f;
constexpr float kChangeSoundSeconds = 0.3f;
constexpr float kButtonJelly = 0.2f;
constexpr float kPressedScale = 0.1f;
// A share of s_, unlike kPressedScale, which is set as it stands whatever the window's size.
constexpr float kTabPressedOfS = 0.2f;
constexpr float kPulseStep = 0.1f;
constexpr float kPulseDelay = 0.1f;

// Categories count from 1 and the table from 0. The caller must pass 1 to kCategories: the -1 that
// currentCategory_ holds before the first tab is not a valid argument.
const Category& wardrobe(int category) { return kWardrobe[category - 1]; }

// The file name of item n in a category's "%d" pattern.
std::string numbered(const char* pattern, int n) {
    // Only the first "%d" is replaced, and a pattern without one comes back unchanged:
    // "Shirts_thumbs (%d).png" with 3 gives "Shirts_thumbs (3).png".
    std::string name = pattern;
    const auto at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(n));
    return name;
}

}  // namespace

engine::Scene* DressUp::scene() { return KivSceneSkeleton::scene<DressUp>(); }

DressUp* DressUp::create() { return KivSceneSkeleton::create<DressUp>(); }

// The two axes are scaled separately, so a picture follows the window's shape and is stretched
// when that differs from 3:4.
KivImage* DressUp::fittedImage(const char* file, float x, float y) {
    const engine::Vec2 p = at(x, y);
    KivImage* image = KivImage::imageAdd(this, file, p.x, p.y);
    image->applyScaleX(sx_);
    image->applyScaleY(sy_);
    return image;
}

bool DressUp::init() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    kid_ = all_character;
    // No strip has been opened yet. tapTab() tests for this so that the first tab sends nothing
    // out.
    currentCategory_ = -1;
    tabLock_ = false;
    settingsState_ = kClosed;
    changeSoundLock_ = 0;

    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);

    const engine::Size win = engine::Director::shared().winSize();
    sx_ = win.width / 768;
    sy_ = win.height / 1024;
    // The mean of both scales, for pictures that must keep their proportions. A 1080 by 1920
    // window gives sx_ 1.40625, sy_ 1.875 and s_ 1.640625.
    s_ = (sx_ + sy_) / 2;

    fittedImage("Grubbins_main_bg.png", 384, 512);
    for (int c = 1; c <= kCategories; ++c) {
        tabs_[c - 1] = fittedImage(wardrobe(c).tab, wardrobe(c).tabStartX, wardrobe(c).tabStartY);
    }

    // The rig blinks every 5 s from 1.0 s on, and is first ready after its
    // first rest look.
    face_.build(this, FaceRig::Variant::DressUp, kid_,
                {&DressUp::normalExpression, &DressUp::checkNormalExpression, &DressUp::blinkingEyeExpression,
                 &DressUp::doubletap_back});

    for (int c = 1; c <= kCategories; ++c) buildStrip(c);
    // Each ends at the uniform scale s, the spacer too although it was made at 1.
    for (auto& strip : buttons_) {
        for (KivButtonImage* button : strip) KivActionEffects::KivEntryAction(button, kPulseStep, kPulseDelay, Pulse);
    }

    for (int c : kGarmentOrder) {
        const Category& w = wardrobe(c);
        // Only the socks (category 3) of kid 3 are moved, from x 407 to 410; their height and
        // sparkle place stay as in the table.
        const float x = c == 3 && kid_ == 3 ? kKid3SocksX : w.garmentX;
        const engine::Vec2 p = at(x, w.garmentY);
        // Every garment starts with its item 1 picture, but is hidden below until set_dress()
        // shows it with the chosen item.
        KivImage* garment = KivImage::imageAdd(numbered(w.garments, 1));
        garment->applyPosition(p.x, p.y);
        addChild(garment, w.z);
        garments_[c - 1] = garment;
    }
    for (KivImage* garment : garments_) {
        garment->applyScaleX(sx_);
        garment->applyScaleY(sy_);
        garment->applyHidden(true);
    }

    KivTimer::KivScheduleOnce(this, &DressUp::button_entry, kEntryDelay);

    auto settingsImage = [this](const char* file) {
        const engine::Vec2 p = at(kGearX, kGearY);
        KivImage* image = KivImage::imageAdd(file);
        image->applyPosition(p.x, p.y);
        image->applyScale(s_);
        addChild(image, kSettingsZ);
        return image;
    };
    // These four start hidden at the gear's own place and slide out from there. The gear is added
    // after them at the same z-order, so it covers them as they come and go.
    home_ = settingsImage("set_1.png");
    kids_ = settingsImage("set_2.png");
    back_ = settingsImage("set_3.png");
    sound_ = settingsImage(all_sound == 0 ? kSoundOffPicture : kSoundOnPicture);
    for (KivImage* image : {home_, kids_, back_, sound_}) image->applyHidden(true);
    gear_ = settingsImage("set_0.png");

    KivButtonImage* paint = KivButtonImage::imageAdd("paint.png", "paint.png", this, &DressUp::method_paint);
    paint->applyScaleX(sx_);
    paint->applyScaleY(sy_);
    const engine::Vec2 paintAt = at(kPaintX, kPaintY);
    paintMenu_ = KivButton::btnAdd(paint, nullptr, paintAt.x, paintAt.y);
    addChild(paintMenu_, kPaintZ);

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    // The layer holds its own reference after addChild, so the one from new is given up here. The
    // object stays alive for the call below because the layer keeps it.
    analytics->release();
    analytics->call_google_analytics("Dress_Up");
    return true;
}

void DressUp::buildStrip(int c) {
    auto& buttons = buttons_[c - 1];
    auto button = [this](const char* picture, int tag, bool fitted) {
        KivButtonImage* b = KivButtonImage::imageAdd(picture, picture, this, &DressUp::set_dress);
        if (fitted) {
            b->applyScaleX(sx_);
            b->applyScaleY(sy_);
        }
        b->applyTag(tag);
        return b;
    };
    buttons[0] = button("Dummy_Back_buttns.png", kSpacerTag, false);
    buttons[1] = button("dress_Back_buttns.png", removeTag(c), true);
    // Slots 0 and 1 hold the spacer and the remove button, so item n sits in slot n + 1: item 1 in
    // slot 2, item 10 in slot 11.
    for (int n = 1; n <= kItems; ++n) buttons[n + 1] = button("dress_Back_buttns.png", itemTag(c, n), true);

    const std::vector<engine::MenuItem*> items(buttons.begin(), buttons.end());
    // The cast drops the fraction: an sx_ of 1.25 gives 12.5 and so a padding of 12.
    const int padding = static_cast<int>(sx_ * 10);
    KivScroll* strip = KivScroll::create(items, padding, at(kStripX, kStripY), SlideVertical);
    strips_[c - 1] = strip;
    // strips_ keeps the null in this case, and the methods that move strips test for it, so the
    // category merely has no strip to show.
    if (!strip) return;
    addChild(strip);
    strip->setPosition(at(kStripParkedX, kStripParkedY));

    auto picture = [](KivButtonImage* b, const std::string& file) {
        // The thumbnail becomes a child of its button, centred by the button's content size, and
        // gets no scale of its own here.
        KivImage::imageAdd(b, file, b->contentSize().width / 2, b->contentSize().height / 2);
    };
    picture(buttons[1], "Character_Makeup_Thumb_Lips0.png");
    for (int n = 1; n <= kItems; ++n) {
        picture(buttons[n + 1], numbered(wardrobe(c).thumbnails, n));
    }
}

void DressUp::button_entry(float) {
    for (int c = 1; c <= kCategories; ++c) {
        const engine::Vec2 rest = at(wardrobe(c).tabRestX, wardrobe(c).tabRestY);
        // Each tab takes 0.2 s longer than the one before, so they arrive one after another from
        // the top: the first after 0.5 s, the seventh after 1.7 s.
        tabs_[c - 1]->applyAction(
            KivEaseBackOut::applyAction(KivMoveTo::applyMove(0.5f + 0.2f * (c - 1), rest.x, rest.y)));
    }
    // The wobble grows each tab from nothing while it flies in.
    for (int c = 1; c <= kCategories; ++c) {
        KivActionEffects::KivEntryAction(tabs_[c - 1], 0.1f + 0.2f * (c - 1), 0.7f + 0.2f * (c - 1), Jelly);
        tabs_[c - 1]->applyScale(0);
    }
}

// --- Touches ------------------------------------------------------------------

void DressUp::xtTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = firstTouchPoint(touches);
    const engine::Vec2 p = touchPoint_;
    engine::log("%f", static_cast<double>(p.x));
    engine::log("%f", static_cast<double>(p.y));

    // The gear is tested first because the closed settings pictures lie hidden at the same place.
    // Tested later, it would lose its touches to them and the settings could not be opened.
    if (gear_->boundingBox().containsPoint(p)) {
        toggleSettings();
    } else if (home_->boundingBox().containsPoint(p)) {
        // Hidden or moving pictures still have a bounding box, so each of the four acts only when
        // the settings are fully open. The next scene is built as an argument, before leaveBy()
        // starts.
        if (settingsState_ == kOpen) leaveBy(home_, MainView::scene());
    } else if (kids_->boundingBox().containsPoint(p)) {
        if (settingsState_ == kOpen) leaveBy(kids_, SelectView::scene());
    } else if (back_->boundingBox().containsPoint(p)) {
        if (settingsState_ == kOpen) leaveBy(back_, LegCare::scene());
    } else if (sound_->boundingBox().containsPoint(p)) {
        if (settingsState_ == kOpen) toggleSound();
    }

    // The tabs are tested apart from the chain above, so a touch inside both a settings picture
    // and a tab reaches both. The loop ends at the first tab hit, even when the lock makes it do
    // nothing.
    for (int c = 1; c <= kCategories; ++c) {
        if (tabs_[c - 1]->boundingBox().containsPoint(p)) {
            if (!tabLock_) tapTab(c);
            break;
        }
    }
}

void DressUp::xtTouchesMoved(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = firstTouchPoint(touches);
    face_.followTouch(touchPoint_);
}

void DressUp::xtTouchesEnded(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = firstTouchPoint(touches);
    face_.releaseTouch();
}

// The point the gesture layer hands in is not used: the face takes the last touch.
void DressUp::xtDoubleTapGesture(engine::Vec2) { face_.doubleTap(touchPoint_); }

// Leaves at once from any settings state, without the button sound and the tile transition of
// leaveBy().
void DressUp::keyBackClicked() { engine::Director::shared().replaceScene(SelectView::scene()); }

// --- Settings -----------------------------------------------------------------

void DressUp::toggleSettings() {
    // The gear answers each touch with a pulse, but a touch during kOpening or kClosing matches
    // neither branch below and changes nothing else.
    KivActionEffects::KivEntryAction(gear_, kPulseStep, kPulseDelay, Pulse);
    struct Place {
        KivImage* image;
        float x, y;
    };
    const Place places[] = {{home_, kHomeX, kHomeY}, {kids_, kKidsX, kKidsY}, {back_, kBackX, kBackY},
                            {sound_, kSoundX, kSoundY}};
    if (settingsState_ == kClosed) {
        KivSound::playEffect(kButtonSound);
        settingsState_ = kOpening;
        for (const Place& place : places) {
            // Shown before the move starts, so the slide out of the gear is seen; on closing they
            // are hidden only after the slide back, in menu_endaction().
            place.image->applyHidden(false);
            const engine::Vec2 to = at(place.x, place.y);
            place.image->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(kSettingsMove, to.x, to.y)));
        }
        // The timer runs as long as the slide. Until it fires the state stays kOpening, so the
        // pictures cannot be used on their way.
        KivTimer::KivScheduleOnce(this, &DressUp::menu_endaction, kSettingsMove);
    } else if (settingsState_ == kOpen) {
        KivSound::playEffect(kButtonSound);
        settingsState_ = kClosing;
        const engine::Vec2 to = at(kGearX, kGearY);
        for (const Place& place : places) {
            place.image->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(kSettingsMove, to.x, to.y)));
        }
        KivTimer::KivScheduleOnce(this, &DressUp::menu_endaction, kSettingsMove);
    }
}

void DressUp::menu_endaction(float) {
    // One callback ends both slides, and the state tells which one it was.
    if (settingsState_ == kOpening) {
        settingsState_ = kOpen;
    } else if (settingsState_ == kClosing) {
        for (KivImage* image : {home_, kids_, back_, sound_}) image->applyHidden(true);
        settingsState_ = kClosed;
    }
}

void DressUp::leaveBy(KivImage* button, engine::Scene* next) {
    // Comes before the button sound, which it would otherwise cut off.
    KivSound::stopAllEffects();
    KivSound::playEffect(kButtonSound);
    // Also before the wobble below, so that what was running on the layer is stopped and the new
    // effect is started afterwards.
    stopAllActions();
    KivActionEffects::KivEntryAction(button, kButtonJelly, 0.1f, Jelly);
    button->applyScale(kPressedScale);
    KivNavigation::presentView(next, TilesFadeToBottomLeft, 0.5f);
}

void DressUp::toggleSound() {
    KivSound::playEffect(kButtonSound);
    // Ends a wobble still running from an earlier touch, so that two of them do not work on the
    // scale at once.
    sound_->stopAllActions();
    KivActionEffects::KivEntryAction(sound_, kButtonJelly, 0.1f, Jelly);
    sound_->applyScale(kPressedScale);
    if (SoundSwitch::isOn()) {
        sound_->imageChange(kSoundOffPicture);
        SoundSwitch::turnOff();
    } else {
        sound_->imageChange(kSoundOnPicture);
        SoundSwitch::turnOn();
    }
}

// --- Tabs and strips ----------------------------------------------------------

void DressUp::tapTab(int c) {
    tabLock_ = true;
    KivSound::playEffect(kButtonSound);
    KivImage* tab = tabs_[c - 1];
    KivActionEffects::KivEntryAction(tab, kButtonJelly, 1.0f, Jelly);
    tab->applyScale(s_ * kTabPressedOfS);
    // Must run before currentCategory_ changes, because scrollmenu_effect1() sends out the strip
    // that field names. A second touch on the open tab skips this, and its strip only gets the
    // entry move again.
    if (currentCategory_ != -1 && currentCategory_ != c) scrollmenu_effect1();
    currentCategory_ = c;
    scrollmenu_effect();
    KivTimer::KivScheduleOnce(this, &DressUp::check_menu, kTabLockSeconds);
}

void DressUp::check_menu(float) { tabLock_ = false; }

void DressUp::scrollmenu_effect() {
    if (currentCategory_ < 1) return;
    KivScroll* strip = strips_[currentCategory_ - 1];
    if (!strip) return;
    strip->resetPosition();
    // Strips are added without a z-order of their own; the one being opened is raised to 4 here
    // and is not lowered again when it leaves.
    reorderChild(strip, kStripZ);
    const engine::Vec2 to = at(kStripInX, kStripInY);
    strip->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(kStripSlide, to.x, to.y)));
}

void DressUp::scrollmenu_effect1() {
    if (currentCategory_ < 1) return;
    KivScroll* strip = strips_[currentCategory_ - 1];
    if (!strip) return;
    const engine::Vec2 to = at(kStripOutX, kStripOutY);
    // Shrinking and moving run side by side for the same second. The two timers below then undo
    // the scale and reset the position once the strip is out.
    strip->runAction(KivScaleTo::applyScale(kStripSlide, kStripOutScale));
    strip->runAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(kStripSlide, to.x, to.y)));
    KivTimer::KivScheduleOnce(this, &DressUp::set_scale_back, kStripSlide);
    KivTimer::KivScheduleOnce(this, &DressUp::reset_menu, kStripSlide);
}

void DressUp::set_scale_back(float) {
    // The timer does not carry which strip left, so all of them are set back to full scale.
    for (KivScroll* strip : strips_) {
        if (strip) strip->runAction(KivScaleTo::applyScale(0.01f, 1.0f));
    }
}

void DressUp::reset_menu(float) {
    for (int c = 1; c <= kCategories; ++c) {
        // By the time this runs tapTab() has set the new category, so the strip that just came in
        // is skipped and keeps its place.
        if (c != currentCategory_ && strips_[c - 1]) strips_[c - 1]->resetPosition();
    }
}

// --- Garments -----------------------------------------------------------------

void DressUp::set_dress(KivButtonImage* button) {
    const int n = button->fetchTag() - 1000;
    const int c = currentCategory_;
    if (n == kSpacerTag - 1000) {
        engine::log("___________________________________%d", n);
        return;
    }
    // Each category owns ten numbers, and only those of the open one are accepted. With category 3
    // open, 21 to 30 pass and 24 gives item 4; the same 24 under another category does nothing.
    if (c >= 1 && n > 10 * (c - 1) && n <= 10 * c) {
        const int item = n - 10 * (c - 1);
        KivActionEffects::KivEntryAction(button, c == 1 ? 0.1f : 0.2f, kPulseDelay, Pulse);
        KivImage* garment = garments_[c - 1];
        garment->applyHidden(false);
        // Quick changes within 0.3 s share one sound: the lock is taken here and freed by
        // sound_reset(). The picture and the sparkle still change with each press.
        if (changeSoundLock_ == 0) {
            changeSoundLock_ = 1;
            KivSound::playEffect(wardrobe(c).sound);
        }
        garment->imageChange(numbered(wardrobe(c).garments, item));
        sparkleAt(c);
        KivTimer::KivScheduleOnce(this, &DressUp::sound_reset, kChangeSoundSeconds);
        return;
    }
    if (n >= removeTag(1) - 1000 && n <= removeTag(kCategories) - 1000) {
        // The category comes from the button's own number and not from currentCategory_: 500 gives
        // 1, 506 gives 7.
        const int k = n - 499;
        engine::log("___________________________________%d", n);
        KivSound::playEffect(kButtonSound);
        garments_[k - 1]->applyHidden(true);
        KivActionEffects::KivEntryAction(button, 0.2f, kPulseDelay, Pulse);
        sparkleAt(k);
        KivTimer::KivScheduleOnce(this, &DressUp::sound_reset, kChangeSoundSeconds);
    }
}

void DressUp::sparkleAt(int category) {
    // Must come first: it makes a new sparkle at 0, 0 and stores it in sparkle_, which is then
    // moved to the category's place.
    dress_up_particle();
    const engine::Vec2 p = at(wardrobe(category).sparkleX, wardrobe(category).sparkleY);
    sparkle_->applyPosition(p.x, p.y);
}

void DressUp::sound_reset(float) { changeSoundLock_ = 0; }

void DressUp::dress_up_particle() {
    // Earlier sparkles finish on their own and stay until the scene is left.
    sparkle_ = KivParticle::particleAdd(this, kSparkleFile, 0, 0);
    sparkle_->applyScaleX(sx_);
    sparkle_->applyScaleY(sy_);
    reorderChild(sparkle_, kSparkleZ);
}

// --- Snapshot and leaving -----------------------------------------------------

std::string DressUp::snapshotPath() { return engine::FileUtils::shared().writablePath() + kSnapshotFile; }

bool DressUp::saveSnapshot() {
    // Drawing starts at the parent when there is one, so that the picture is of the whole scene
    // and not of this layer alone.
    engine::Node* shown = parent() ? parent() : this;
    const engine::Size win = engine::Director::shared().winSize();
    engine::RenderTexture* canvas =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!canvas) return false;
    canvas->begin();
    canvas->drawNode(shown);
    canvas->end();
    const std::string path = snapshotPath();
    // The PNG encode and the write run on a worker; the design scene opened
    // at once is handed the picture instead of reading the file.
    snapshot_ = canvas->saveToFileInBackground(path, false, [path](bool written) {
        // The path is captured by value and the scene is not captured, because the write may end
        // after this scene has been replaced.
        if (!written)
            engine::logError("dress-up: the snapshot \"%s\" was not saved; the design scene shows it this once",
                             path.c_str());
    });
    // The design scene must see this picture, not the one cached on a former
    // visit (the cache keeps pictures by resolved path, so this also covers a
    // lookup by name through the search paths).
    engine::TextureCache::shared().removeTextureForName(path);
    // Tells whether there is a picture to hand over, not whether the file was written: that is
    // known only later, in the callback.
    return !snapshot_.empty();
}

void DressUp::method_paint() {
    // The picture has to be taken while this scene is still up. The result is not tested, so the
    // design scene opens either way, and the move gives it the pixels without a copy.
    saveSnapshot();
    engine::Director::shared().replaceScene(Design::sceneShowing(std::move(snapshot_)));
}

void DressUp::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void DressUp::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }
