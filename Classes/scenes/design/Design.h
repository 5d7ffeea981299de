// The design scene: the snapshot of the dressed kid (or a blank drawing page)
// under a transparent canvas that the child paints with a finger: 22 pencils,
// the rainbow pencil and the eraser, in twelve brush shapes. Two sets of
// clip-art become stickers that fly into the picture and can be dragged,
// mirrored and pinched. A bar of five buttons picks the strip shown above it
// (pencils, brushes, clip-art 1, clip-art 2) or clears the picture; the home
// picture leaves for the title, the back key for the character select.
// Whatever the child made is kept as a drawing on the way out, before Clear
// and when the game goes to the background (DrawingKeeper.h).
//
// Layout on the 768 x 1024 reference canvas: (X, Y) is (sx X, sy Y) with
// sx = W / 768, sy = H / 1024, and s = (sx + sy) / 2. Touch points are in the
// layer's own space. The five strips are also published through the
// process-wide pointers of shell/Globals.h from the scene's building until it
// leaves the stage (a later design scene's own are left alone).
// Game thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "kit/XTLayer.h"
#include "scenes/design/DesignCanvas.h"
#include "scenes/design/DrawingKeeper.h"

namespace engine {
class Scene;
class MenuItem;
class Texture2D;
}  // namespace engine
class KivButtonImage;
class KivImage;
class KivScroll;
class KivScrollingMenu;

class Design : public XTLayer {
public:
    static constexpr int kPencils = 24;  // 1 eraser, 2 rainbow, 3 to 24 coloured
    static constexpr int kEraser = 1;
    static constexpr int kRainbow = 2;
    static constexpr int kBrushes = 12;
    static constexpr int kClipArts = 10;
    static constexpr int kPencilTag = 2000;
    static constexpr int kBrushTag = 1000;
    static constexpr int kClipArt1Tag = 3000;
    static constexpr int kClipArt2Tag = 4000;
    static constexpr int kMainButtonTag = 100;
    static constexpr int kFirstStickerTag = 999999;
    // The snapshot the dress-up scene leaves in the writable folder, and the
    // package page shown without it.
    static constexpr const char* kSnapshotFile = "Image_Save.png";
    static constexpr const char* kDefaultBackground = "Background_Drawing.png";

    static engine::Scene* scene();
    // A design scene showing the snapshot the dress-up scene has just taken
    // (straight alpha, as its file will hold it), while its file may still be
    // on the way to the disk; the file is not read.
    static engine::Scene* sceneShowing(engine::Image snapshot);
    static Design* create();

    ~Design() override;

    const char* className() const override { return "Design"; }
    bool init();
    void onExit() override;

    // --- Handlers ---------------------------------------------------------
    void Paint1_Menu_Touch(KivButtonImage* item);
    void Brush_Menu_Touch(KivButtonImage* item);
    void Scrolling_Menu_Touch(KivButtonImage* item);
    void Buttons_Menu_Touch(KivButtonImage* item);
    void Stickers_Menu_Touch(KivButtonImage* item);
    // One step of the rainbow; the brush takes the new colour.
    void Change_Color_Scheduler();
    void Hide_All_Panel();
    void function_share() {}
    void function_share_action() {}
    void Settings(engine::Node* label);

    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    void xtTouchesBegan(const engine::TouchSet& touches) override;
    void xtTouchesMoved(const engine::TouchSet& touches) override;
    void xtTouchesEnded(const engine::TouchSet& touches) override;
    // A cancelled touch lets go of its sticker as a lifted one does.
    void touchesCancelled(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    void ScaleMyViewTopAds();
    void ScaleMyViewBottomAds();

    // Keeps the picture as a drawing when anything was painted or a sticker
    // placed or moved since the last keep (DrawingKeeper.h): on every way out
    // (home, back key, the game closed), before Clear empties the canvas and
    // when the game goes to the background. True when a drawing was written.
    bool keepDrawing();
    const DrawingKeeper& drawingKeeper() const { return keeper_; }

    // --- What the scene shows and its state (for tests and tools) ---------
    KivImage* background() const { return background_; }
    // The picture the background shows: the snapshot's path or kDefaultBackground.
    const std::string& backgroundSource() const { return backgroundSource_; }
    DesignCanvas& canvas() { return canvas_; }
    KivImage* brush() const { return brush_; }
    KivImage* homeButton() const { return home_; }
    KivScroll* paint1Strip() const { return paint1_; }
    KivScroll* paint2Strip() const { return paint2_; }
    KivScroll* brushStrip() const { return brushes_; }
    KivScroll* clipArt1Strip() const { return clipArt1_; }
    KivScroll* clipArt2Strip() const { return clipArt2_; }
    KivScrollingMenu* mainPanel() const { return mainPanel_; }
    // Pencil i (1 to 24) of the colour strip (lower) and of the outline strip (upper).
    KivButtonImage* colourPencil(int i) const { return paint1Items_[i - 1]; }
    KivButtonImage* pencil(int i) const { return paint2Items_[i - 1]; }
    // The table colour of pencil i (3 to 24); (0, 0, 0) for the others.
    static engine::Color3B pencilColour(int i);
    engine::Color3B pencilColour() const { return pencilColour_; }
    engine::Color3B rainbowColour() const { return rainbow_; }
    int rainbowPhase() const { return rainbowPhase_; }
    bool multicolour() const { return multicolour_ != 0; }
    bool erasing() const;
    int brushShape() const { return brushShape_; }
    int stickerCount() const { return stickerCount_; }
    int selectedSticker() const { return selectedSticker_; }
    int touchMode() const { return touchMode_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }
    // The sticker of a tag, or null when there is none (cleared or never placed).
    KivImage* sticker(int tag) const;

private:
    KivScroll* makeStrip(const char* pattern, int count, int tagBase, void (Design::*handler)(KivButtonImage*),
                         KivButtonImage** items);
    void showStrips(KivScroll* a, KivScroll* b);
    void placeSticker(const char* pattern, int number);
    void clearPicture();
    void hop(KivButtonImage* item);
    void paintDab();
    void paintStroke(engine::Vec2 from, engine::Vec2 to);
    void pinchSticker(KivImage* sticker, const engine::TouchSet& touches);
    void recordTouch(const engine::TouchSet& touches);
    void letGo();
    void publishStrips();
    void withdrawStrips();
    void restoreCanvas();
    void loadBackground(float x, float y);
    // What a kept drawing shows, bottom first: the background, the canvas, the stickers.
    std::vector<engine::Node*> shownNodes() const;

    engine::Size winSize_;
    float sx_ = 0, sy_ = 0, s_ = 0;

    // Owned by the layer's tree.
    KivImage* background_ = nullptr;
    KivImage* brush_ = nullptr;
    KivImage* home_ = nullptr;
    KivScroll* paint1_ = nullptr;
    KivScroll* paint2_ = nullptr;
    KivScroll* brushes_ = nullptr;
    KivScroll* clipArt1_ = nullptr;
    KivScroll* clipArt2_ = nullptr;
    KivScrollingMenu* mainPanel_ = nullptr;
    KivButtonImage* paint1Items_[kPencils] = {};
    KivButtonImage* paint2Items_[kPencils] = {};
    float pencilRestY_ = 0;  // every pencil's height in its strip when it is not hopping
    DesignCanvas canvas_;
    std::string backgroundSource_;
    engine::Texture2D* snapshot_ = nullptr;  // held by the texture cache while the scene shows it

    engine::Color3B pencilColour_;
    int multicolour_ = 0;
    engine::Color3B rainbow_{255, 0, 0};
    int rainbowPhase_ = 1;
    int brushShape_ = 1;
    int stickerCount_ = 0;
    int firstLiveSticker_ = 0;  // stickers before this one were cleared away
    int selectedSticker_ = 0;
    int touchMode_ = 1;
    engine::Vec2 touchPoint_;

    DrawingKeeper keeper_;
    bool leaving_ = false;  // home was touched: the picture is kept as it was then
};
