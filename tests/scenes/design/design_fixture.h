// Fixture for the design scene tests: the screen tests' engine set-up (640 x
// 960 device frame over the 320 x 480 window, generated pictures, null audio,
// analytics off, trace and host calls recorded) with the scene opened on a
// scratch writable folder, and touches given in window points as well as on
// the reference canvas. Fingers are numbered; a set of several moves them in
// one event, as a phone reports a pinch.
#pragma once

#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/menu_item.h"
#include "kit/KivButtonImage.h"
#include "kit/KivImage.h"
#include "kit/KivScrollview.h"
#include "scenes/design/Design.h"
#include "screen_fixture.h"

namespace design_test {

class DesignTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        open();
    }

    void open() {
        director().replaceScene(Design::scene());
        step();
        design_ = screen<Design>();
        ASSERT_NE(design_, nullptr);
    }

    // A snapshot as the dress-up scene leaves it: width x height of one colour.
    void writeSnapshot(int width, int height, engine::Color4B colour = {200, 40, 40, 255}) {
        engine::Image picture(width, height);
        for (std::size_t i = 0; i < picture.pixels().size(); i += 4) {
            picture.pixels()[i] = colour.r;
            picture.pixels()[i + 1] = colour.g;
            picture.pixels()[i + 2] = colour.b;
            picture.pixels()[i + 3] = colour.a;
        }
        ASSERT_TRUE(picture.savePng(snapshotPath(), true));
    }
    std::string snapshotPath() const { return scratch_.path().string() + "/" + Design::kSnapshotFile; }

    static std::vector<engine::Vec2> view(const std::vector<engine::Vec2>& window) {
        std::vector<engine::Vec2> out;
        for (engine::Vec2 p : window) out.push_back(director().convertToUI(p));
        return out;
    }
    // Window points, finger kFinger unless given.
    static void downAt(engine::Vec2 w, int finger = kFinger) { director().queueTouchesBegin({finger}, view({w})); }
    static void moveAt(engine::Vec2 w, int finger = kFinger) { director().queueTouchesMove({finger}, view({w})); }
    static void upAt(engine::Vec2 w, int finger = kFinger) { director().queueTouchesEnd({finger}, view({w})); }
    static void moveBoth(engine::Vec2 a, engine::Vec2 b) { director().queueTouchesMove({1, 2}, view({a, b})); }
    static void tapAt(engine::Vec2 w) {
        downAt(w);
        step();
        upAt(w);
        step();
    }

    // Where a strip item or any node's centre is in the window.
    static engine::Vec2 onScreen(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // The item of a strip's menu with this tag.
    static KivButtonImage* item(KivScroll* strip, int tag) {
        return dynamic_cast<KivButtonImage*>(strip->menu()->getChildByTag(tag));
    }
    // Main button b (1 to 5) with a real tap.
    void mainButton(int b) { tap(94 + 145 * (b - 1), 65); }
    // Pencil i with a real tap when it is on screen, else as the menu would fire it.
    void choosePencil(int i) {
        KivButtonImage* p = design_->pencil(i);
        const engine::Vec2 at = onScreen(p);
        if (at.x > 5 && at.x < 315) tapAt(at);
        else p->activate();
    }
    // A one-finger stroke from a to b (window points) in one move event.
    void stroke(engine::Vec2 a, engine::Vec2 b) {
        downAt(a);
        step();
        moveAt(b);
        step();
        upAt(b);
        step();
    }
    // Clip-art item n of set 1 or 2, shown and tapped; the new sticker's tag.
    int placeSticker(int set, int n) {
        mainButton(set == 1 ? 3 : 4);
        KivScroll* strip = set == 1 ? design_->clipArt1Strip() : design_->clipArt2Strip();
        KivButtonImage* it = item(strip, (set == 1 ? Design::kClipArt1Tag : Design::kClipArt2Tag) + n);
        const engine::Vec2 at = onScreen(it);
        if (at.x > 5 && at.x < 315) tapAt(at);
        else it->activate();
        return Design::kFirstStickerTag + design_->stickerCount() - 1;
    }

    Design* design_ = nullptr;
};

}  // namespace design_test
