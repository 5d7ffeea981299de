// The design scene: layout, painting, the rainbow, the tool strips, stickers
// and the ways out.
#include "scenes/design/Design.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/background_write.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/jump.h"
#include "engine/log.h"
#include "engine/move.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "kit/KivSceneSkeleton.h"
#include "kit/KivButtonImage.h"
#include "kit/KivImage.h"
#include "kit/KivScrollview.h"
#include "kit/KivSound.h"
#include "kit/KivString.h"
#include "screens/MainView.h"
#include "screens/ScreenAdScaling.h"
#include "screens/SelectView.h"
#include "shell/GameApp.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

using engine::Vec2;

namespace {

constexpr const char* kButtonSound = "Button.m4a";

// Pencils 3 to 24.
constexpr engine::Color3B kPencilColours[Design::kPencils - 2] = {
    {235, 0, 0},    {89, 100, 0},   {100, 150, 236}, {122, 0, 0},     {208, 28, 112},  {235, 138, 0},
    {231, 182, 1},  {227, 206, 100}, {0, 0, 0},      {120, 236, 50},  {32, 0, 236},    {30, 146, 146},
    {38, 170, 208}, {135, 36, 132}, {177, 0, 236},   {147, 40, 10},   {235, 36, 132},  {185, 133, 57},
    {222, 191, 163}, {230, 231, 131}, {122, 123, 124}, {38, 43, 26},
};

constexpr engine::BlendFunc kPaintBlend{engine::blend::kOne, engine::blend::kOneMinusSrcAlpha};
constexpr engine::BlendFunc kEraseBlend{engine::blend::kZero, engine::blend::kOneMinusSrcAlpha};

// Reference canvas.
constexpr float kStripX = 100, kStripY = 190;
constexpr float kStripPadding = 10;  // times sx, truncated
constexpr float kMainGap = 35;       // times sx
constexpr float kMainY = 65;
constexpr float kHomeX = 680, kHomeY = 750;
constexpr int kHomeZ = 10;
constexpr int kBrushZ = -1;
constexpr float kStickerX = 370, kStickerY = 450;
constexpr float kStickerSeconds = 0.5f;
// Stickers are not dragged down into the bar.
constexpr float kDragFloorY = 310;
constexpr float kMaxStickerScale = 3;  // times s

constexpr float kHopSeconds = 0.15f;
constexpr float kHopRise = 25;    // times sy
constexpr float kHopHeight = 15;  // times sy

constexpr const char* kForegroundEvent = "event_come_to_foreground";

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A snapshot is a picture of the window. A damaged file may claim any size in
// its header; one side beyond this is not decoded (it could take gigabytes).
constexpr std::uint32_t kMaxSnapshotSide = 4096;

// Width and height from the PNG header; false when the file does not start as a PNG.
bool pngSize(const std::string& path, std::uint32_t& width, std::uint32_t& height) {
    unsigned char header[24] = {};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return false;
    auto bigEndian = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

}  // namespace

namespace {
// The snapshot handed to the scene being built by sceneShowing, for its
// init alone: empty at any other time.
engine::Image& handedSnapshot() {
    static engine::Image picture;
    return picture;
}
}  // namespace

engine::Scene* Design::scene() { return KivSceneSkeleton::scene<Design>(); }

engine::Scene* Design::sceneShowing(engine::Image snapshot) {
    handedSnapshot() = std::move(snapshot);
    engine::Scene* built = scene();
    handedSnapshot() = engine::Image();
    return built;
}

Design* Design::create() { return KivSceneSkeleton::create<Design>(); }

Design::~Design() {
    withdrawStrips();
    engine::NotificationCenter::shared().removeObserver(this);
    // The snapshot goes with the scene; the next visit reads the file afresh.
    engine::TextureCache& cache = engine::TextureCache::shared();
    if (snapshot_ && cache.textureForKey(backgroundSource_) == snapshot_) cache.removeTexture(snapshot_);
}

engine::Color3B Design::pencilColour(int i) {
    if (i < 3 || i > kPencils) return {0, 0, 0};
    return kPencilColours[i - 3];
}

bool Design::erasing() const { return brush_ && brush_->blendFunc() == kEraseBlend; }

bool Design::init() {
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    setKeypadEnabled(true);
    setTouchEnabled(true);

    winSize_ = engine::Director::shared().winSize();
    sx_ = winSize_.width / 768;
    sy_ = winSize_.height / 1024;
    s_ = (sx_ + sy_) / 2;
    rainbow_ = {255, 0, 0};
    rainbowPhase_ = 1;
    touchMode_ = 1;
    stickerCount_ = 0;
    selectedSticker_ = 0;

    const Vec2 centre(winSize_.width / 2, winSize_.height / 2);
    loadBackground(centre.x, centre.y);
    canvas_.create(this, static_cast<int>(winSize_.width), static_cast<int>(winSize_.height), centre);

    brush_ = KivImage::imageAdd("Main_Brush_1.png");
    brush_->applyScaleX(sx_);
    brush_->applyScaleY(sy_);
    brush_->applyColor(255, 0, 0);
    brush_->setBlendFunc(kPaintBlend);
    addChild(brush_, kBrushZ);

    KivImage* bar = KivImage::imageAdd(this, "Mainpanel.png", 384 * sx_, 64 * sy_);
    bar->applyScaleX(1.2f * sx_);
    bar->applyScaleY(1.15f * sy_);
    KivImage* shelf = KivImage::imageAdd(this, "panel_down.png", 384 * sx_, 189 * sy_);
    shelf->applyScaleX(1.2f * sx_);
    shelf->applyScaleY(1.15f * sy_);
    home_ = KivImage::imageAdd("Home_More.png");
    home_->applyPosition(kHomeX * sx_, kHomeY * sy_);
    home_->applyScale(s_);
    addChild(home_, kHomeZ);

    paint1_ = makeStrip(nullptr, kPencils, 0, nullptr, paint1Items_);
    paint2_ = makeStrip(nullptr, kPencils, kPencilTag, &Design::Paint1_Menu_Touch, paint2Items_);
    pencilRestY_ = paint2Items_[0] ? paint2Items_[0]->position().y : 0;

    std::vector<engine::MenuItem*> mainItems;
    for (int b = 1; b <= 5; ++b) {
        const std::string file = KivString::stringWithFormat("Mainpanel_%d_paint.png", b)->fetchstring();
        KivButtonImage* item = KivButtonImage::imageAdd(file, file, this, &Design::Scrolling_Menu_Touch);
        item->applyScaleX(sx_);
        item->applyScaleY(sy_);
        item->applyTag(kMainButtonTag + b);
        mainItems.push_back(item);
    }
    mainPanel_ = KivScrollingMenu::createWithArray(mainItems);
    mainPanel_->alignItemsHorizontallyWithPadding(kMainGap * sx_);
    mainPanel_->setPosition(winSize_.width / 2, kMainY * sy_);
    addChild(mainPanel_);

    brushes_ = makeStrip("Main_Brush_%d.png", kBrushes, kBrushTag, &Design::Brush_Menu_Touch, nullptr);
    clipArt1_ = makeStrip("Category1_Clip_Art_%d.png", kClipArts, kClipArt1Tag, &Design::Buttons_Menu_Touch, nullptr);
    clipArt2_ =
        makeStrip("Category2_Clip_Art_%d.png", kClipArts, kClipArt2Tag, &Design::Stickers_Menu_Touch, nullptr);
    publishStrips();
    Hide_All_Panel();
    showStrips(paint1_, paint2_);

    // A re-created surface has taken the canvas's pixels; everything else is
    // restored by the caches before this event.
    engine::NotificationCenter::shared().addObserver(this, kForegroundEvent, [this](engine::Ref*) { restoreCanvas(); });
    // A phone may end a game in the background without a word: keep the picture first.
    engine::NotificationCenter::shared().addObserver(this, GameApp::kBackgroundEvent,
                                                     [this](engine::Ref*) { keepDrawing(); });

    auto* analytics = new GoogleAnalytics();
    addChild(analytics);
    analytics->release();
    analytics->call_google_analytics("Design_View");
    return true;
}

void Design::loadBackground(float x, float y) {
    const std::string path = engine::FileUtils::shared().writablePath() + kSnapshotFile;
    std::error_code error;
    engine::Image picture = std::move(handedSnapshot());
    std::uint32_t width = 0, height = 0;
    // A file written off the game thread may still be on its way.
    if (picture.empty()) engine::finishBackgroundWrites();
    if (!picture.empty()) {
        // Handed over by the dress-up scene: shown as its file will be.
    } else if (!std::filesystem::is_regular_file(path, error)) {
        engine::log("Design: no snapshot %s; the page is %s", kSnapshotFile, kDefaultBackground);
    } else if (pngSize(path, width, height) && (width > kMaxSnapshotSide || height > kMaxSnapshotSide)) {
        engine::logWarning("Design: the snapshot %s claims %u x %u pixels; the page is %s", kSnapshotFile, width,
                           height, kDefaultBackground);
    } else if (!picture.loadPng(path)) {
        engine::logWarning("Design: the snapshot %s cannot be read; the page is %s", kSnapshotFile,
                           kDefaultBackground);
    }
    if (!picture.empty()) {
        // The file changes with every visit to the dress-up scene: never show
        // a picture cached from an earlier one. Kept in the cache under its
        // path so that a re-created surface gets it back.
        engine::TextureCache& cache = engine::TextureCache::shared();
        if (engine::Texture2D* old = cache.textureForKey(path)) cache.removeTexture(old);
        snapshot_ = cache.addImage(path, picture);
    }
    if (snapshot_) {
        background_ = KivImage::create();
        background_->setTexture(snapshot_);
        background_->applyPosition(x, y);
        addChild(background_);
        backgroundSource_ = path;
    } else {
        background_ = KivImage::imageAdd(this, kDefaultBackground, x, y);
        backgroundSource_ = kDefaultBackground;
    }
}

KivScroll* Design::makeStrip(const char* pattern, int count, int tagBase, void (Design::*handler)(KivButtonImage*),
                             KivButtonImage** items) {
    std::vector<engine::MenuItem*> list;
    for (int i = 1; i <= count; ++i) {
        std::string file;
        if (pattern) file = KivString::stringWithFormat(pattern, i)->fetchstring();
        else if (i == kEraser) file = "eraser.png";
        else if (i == kRainbow) file = "multicolor.png";
        else file = tagBase ? "pencil-icon02.png" : "pencil-icon01.png";
        KivButtonImage* item = handler ? KivButtonImage::imageAdd(file, file, this, handler)
                                       : KivButtonImage::imageAdd(file, file);
        item->applyScaleX(sx_);
        item->applyScaleY(sy_);
        if (tagBase) item->applyTag(tagBase + i);
        // The colour strip: each pencil body in its own colour.
        if (!pattern && !tagBase && i > kRainbow) {
            pencilColour_ = pencilColour(i);
            item->setColor(pencilColour_);
        }
        if (items) items[i - 1] = item;
        list.push_back(item);
    }
    const int padding = static_cast<int>(kStripPadding * sx_);
    KivScroll* strip = KivScroll::create(list, padding, Vec2(kStripX * sx_, kStripY * sy_), SlideHorizontal);
    if (strip) addChild(strip);
    return strip;
}

void Design::publishStrips() {
    Paint1_Button_Panel_Menu = paint1_;
    Paint2_Button_Panel_Menu = paint2_;
    Brush_Button_Panel_Menu = brushes_;
    Buttons_Button_Panel_Menu = clipArt1_;
    Stickers_Button_Panel_Menu = clipArt2_;
}

void Design::withdrawStrips() {
    // Only this scene's own: the next design scene may already have published its strips.
    auto withdraw = [](KivScroll*& global, KivScroll* mine) {
        if (global == mine) global = nullptr;
    };
    withdraw(Paint1_Button_Panel_Menu, paint1_);
    withdraw(Paint2_Button_Panel_Menu, paint2_);
    withdraw(Brush_Button_Panel_Menu, brushes_);
    withdraw(Buttons_Button_Panel_Menu, clipArt1_);
    withdraw(Stickers_Button_Panel_Menu, clipArt2_);
}

void Design::onExit() {
    // Every way out passes here (home, the back key, the game closed), while
    // the picture is still whole.
    keepDrawing();
    withdrawStrips();
    XTLayer::onExit();
}

void Design::Hide_All_Panel() {
    for (KivScroll* strip : {brushes_, paint1_, paint2_, clipArt1_, clipArt2_}) {
        if (!strip) continue;
        strip->applyHidden(true);
        strip->touchOff(true);
        strip->resetPosition();
    }
}

void Design::showStrips(KivScroll* a, KivScroll* b) {
    for (KivScroll* strip : {a, b}) {
        if (!strip) continue;
        strip->applyHidden(false);
        strip->touchOff(false);
    }
}

// --- Pencils, brushes and the rainbow --------------------------------------------

void Design::hop(KivButtonImage* item) {
    if (!item) return;
    // A second tap during a hop starts again from the pencil's rest height;
    // stacked hops would leave it higher each time.
    item->stopAllActions();
    item->setPositionY(pencilRestY_);
    item->runAction(engine::Sequence::create(
        engine::Jump::createBy(kHopSeconds, Vec2(0, kHopRise * sy_), kHopHeight * sy_, 1),
        engine::Jump::createBy(0, Vec2(0, -kHopRise * sy_), 0, 1)));
}

void Design::Paint1_Menu_Touch(KivButtonImage* item) {
    KivSound::playEffect(kButtonSound);
    const int i = item->fetchTag() - kPencilTag;
    if (i < 1 || i > kPencils) return;
    hop(paint1Items_[i - 1]);
    hop(paint2Items_[i - 1]);
    multicolour_ = i == kRainbow ? 1 : 0;
    if (i > kRainbow) pencilColour_ = pencilColour(i);
    brush_->setColor(pencilColour_);
    brush_->setBlendFunc(i == kEraser ? kEraseBlend : kPaintBlend);
}

void Design::Brush_Menu_Touch(KivButtonImage* item) {
    KivSound::playEffect(kButtonSound);
    const int i = item->fetchTag() - kBrushTag;
    if (i < 1 || i > kBrushes) return;
    brush_->imageChange(KivString::stringWithFormat("Main_Brush_%d.png", i)->fetchstring());
    brushShape_ = i;
}

void Design::Change_Color_Scheduler() {
    int r = rainbow_.r, g = rainbow_.g, b = rainbow_.b;
    switch (rainbowPhase_) {
        case 1:
            r = 255, g = 0, b = std::min(255, b + 1);
            if (b >= 255) rainbowPhase_ = 2;
            break;
        case 2:
            r = std::max(0, r - 1), g = 0, b = 255;
            if (r <= 0) rainbowPhase_ = 3;
            break;
        case 3:
            g = std::min(255, g + 1), r = 0, b = 255;
            if (g >= 255) rainbowPhase_ = 4;
            break;
        case 4:
            b = std::max(0, b - 1), g = 255, r = 0;
            if (b <= 0) rainbowPhase_ = 5;
            break;
        case 5:
            r = std::min(255, r + 1), g = 255, b = 0;
            if (r >= 255) rainbowPhase_ = 6;
            break;
        default:
            g = std::max(0, g - 1), b = 0, r = 255;
            if (g <= 0) rainbowPhase_ = 1;
            break;
    }
    rainbow_ = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
    brush_->setColor(rainbow_);
}

// --- Main buttons, stickers and clearing ------------------------------------------

void Design::Scrolling_Menu_Touch(KivButtonImage* item) {
    KivSound::playEffect(kButtonSound);
    switch (item->fetchTag() - kMainButtonTag) {
        case 1: Hide_All_Panel(), showStrips(paint1_, paint2_); break;
        case 2: Hide_All_Panel(), showStrips(brushes_, nullptr); break;
        case 3: Hide_All_Panel(), showStrips(clipArt1_, nullptr); break;
        case 4: Hide_All_Panel(), showStrips(clipArt2_, nullptr); break;
        case 5: clearPicture(); break;
        default: break;
    }
}

void Design::clearPicture() {
    keepDrawing();
    keeper_.startNewPicture(canvas_.stamps());
    canvas_.clear();
    // Taken out of the scene rather than parked off screen, so that a long
    // game does not pile them up; removing also stops a sticker still flying
    // in. The tags go on counting from where they were.
    for (int k = firstLiveSticker_; k < stickerCount_; ++k) removeChildByTag(kFirstStickerTag + k, true);
    firstLiveSticker_ = stickerCount_;
    // A finger still holding a cleared sticker moves nothing (and paints
    // nothing) until it lifts.
}

void Design::Buttons_Menu_Touch(KivButtonImage* item) {
    KivSound::playEffect(kButtonSound);
    placeSticker("Category1_Clip_Art_%d.png", item->fetchTag() - kClipArt1Tag);
}

void Design::Stickers_Menu_Touch(KivButtonImage* item) {
    KivSound::playEffect(kButtonSound);
    placeSticker("Category2_Clip_Art_%d.png", item->fetchTag() - kClipArt2Tag);
}

void Design::placeSticker(const char* pattern, int number) {
    if (number < 1 || number > kClipArts) return;
    KivImage* sticker = KivImage::imageAdd(KivString::stringWithFormat(pattern, number)->fetchstring());
    const Vec2 from = convertToNodeSpace(Vec2(getposX, getposY));
    sticker->applyPosition(from.x, from.y);
    sticker->applyScaleX(sx_);
    sticker->applyScaleY(sy_);
    sticker->applyTag(kFirstStickerTag + stickerCount_);
    addChild(sticker);
    sticker->runAction(engine::Move::createTo(kStickerSeconds, Vec2(kStickerX * sx_, kStickerY * sy_)));
    ++stickerCount_;
    keeper_.changed();
}

KivImage* Design::sticker(int tag) const {
    const int k = tag - kFirstStickerTag;
    if (k < firstLiveSticker_ || k >= stickerCount_) return nullptr;
    return dynamic_cast<KivImage*>(getChildByTag(tag));
}

void Design::Settings(engine::Node* label) {
    if (label) (void)label->tag();
}

// --- Touches ---------------------------------------------------------------------

void Design::recordTouch(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint_ = convertToNodeSpace(touches.front()->location());
}

void Design::paintDab() {
    canvas_.begin();
    brush_->setPosition(touchPoint_);
    canvas_.stamp(brush_);
    canvas_.end();
}

void Design::paintStroke(Vec2 p, Vec2 q) {
    // One stamp per point of distance, from the finger back towards where it
    // was, so that a fast finger still leaves an unbroken line; only along the
    // part of the move where a stamp can touch the canvas.
    const engine::Rect reach = brush_->boundingBox();
    if (!canvas_.clipStroke(p, q, std::max(reach.size.width, reach.size.height))) return;
    canvas_.begin();
    const float d = distance(p, q);
    for (int k = static_cast<int>(d); k >= 0; --k) {
        const float t = d > 0 ? static_cast<float>(k) / d : 0;
        brush_->setPosition(p + (q - p) * t);
        canvas_.stamp(brush_);
        if (multicolour_ == 1) Change_Color_Scheduler();
    }
    canvas_.end();
}

void Design::xtTouchesBegan(const engine::TouchSet& touches) {
    recordTouch(touches);
    if (home_->boundingBox().containsPoint(touchPoint_)) {
        // Kept before the dab this touch still lays under the button, which
        // the child never sees.
        keepDrawing();
        leaving_ = true;
        KivSound::playEffect(kButtonSound);
        engine::Director::shared().replaceScene(MainView::scene());
    }
    for (int k = firstLiveSticker_; k < stickerCount_; ++k) {
        KivImage* s = sticker(kFirstStickerTag + k);
        if (s && s->boundingBox().containsPoint(touchPoint_)) selectedSticker_ = kFirstStickerTag + k;
    }
    if (touches.size() == 2) touchMode_ = 2;
    else if (selectedSticker_ == 0) paintDab();
}

void Design::pinchSticker(KivImage* s, const engine::TouchSet& touches) {
    const Vec2 c1 = convertToNodeSpace(touches[0]->location()), c2 = convertToNodeSpace(touches[1]->location());
    const Vec2 p1 = convertToNodeSpace(touches[0]->previousLocation());
    const Vec2 p2 = convertToNodeSpace(touches[1]->previousLocation());
    const float now = distance(c1, c2), before = distance(p1, p2);
    const float ratio = now > 0 && before > 0 ? now / before : 1;
    const float old = s->scaleX();
    if (old <= 0) return;
    const float scale = std::clamp(old * ratio, s_, kMaxStickerScale * s_);
    const Vec2 at = s->position();
    const Vec2 a = c1 + (at - p1) * (scale / old);
    const Vec2 b = c2 + (at - p2) * (scale / old);
    s->setScale(scale);
    s->setPosition((a + b) * 0.5f);
}

void Design::xtTouchesMoved(const engine::TouchSet& touches) {
    recordTouch(touches);
    if (touches.empty()) return;
    engine::Touch* touch = touches.front();
    if (selectedSticker_ == 0) {
        paintStroke(convertToNodeSpace(touch->location()), convertToNodeSpace(touch->previousLocation()));
        return;
    }
    KivImage* s = sticker(selectedSticker_);
    if (!s) return;  // cleared away under the finger: nothing to move until it lifts
    keeper_.changed();
    if (touches.size() == 2 && s->boundingBox().containsPoint(touchPoint_)) {
        touchMode_ = 2;
        pinchSticker(s, touches);
    }
    if (touchMode_ == 1) {
        if (touchPoint_.y > kDragFloorY * sy_) s->setPosition(touchPoint_);
        s->setFlipX(touch->location().x > touch->previousLocation().x);
    }
}

void Design::letGo() {
    selectedSticker_ = 0;
    touchMode_ = 1;
    // The finger is off: a good moment to keep what it painted.
    canvas_.keep();
}

void Design::xtTouchesEnded(const engine::TouchSet& touches) {
    recordTouch(touches);
    letGo();
}

void Design::touchesCancelled(const engine::TouchSet& touches) {
    recordTouch(touches);
    letGo();
}

void Design::restoreCanvas() { canvas_.restore(); }

std::vector<engine::Node*> Design::shownNodes() const {
    std::vector<engine::Node*> shown{background_, canvas_.texture()};
    for (int k = firstLiveSticker_; k < stickerCount_; ++k) {
        if (KivImage* s = sticker(kFirstStickerTag + k)) shown.push_back(s);
    }
    return shown;
}

bool Design::keepDrawing() {
    if (leaving_) return false;
    return keeper_.keep(shownNodes(), canvas_.stamps());
}

void Design::keyBackClicked() { engine::Director::shared().replaceScene(SelectView::scene()); }

void Design::ScaleMyViewTopAds() { ScreenAdScaling::scaleForTopAds(this); }

void Design::ScaleMyViewBottomAds() { ScreenAdScaling::scaleForBottomAds(this); }
