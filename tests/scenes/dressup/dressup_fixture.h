// Fixture for the dress-up scene tests: the screen fixture (null renderer and
// audio, generated pictures, 640 x 960 frame showing the 320 x 480 window)
// with the scene built for a kid, and taps on what it shows.
#pragma once

#include <string>

#include "engine/node.h"
#include "kit/KivButtonImage.h"
#include "kit/KivImage.h"
#include "kit/KivScrollview.h"
#include "scenes/dressup/DressUp.h"
#include "screen_fixture.h"

namespace dressup_test {

class DressUpTest : public screen_test::ScreenTest {
protected:
    // Tabs at rest once they have flown in (0.5 s + 1.7 s + a wobble).
    static constexpr float kSettled = 3.0f;
    // The tab lock, and a little more.
    static constexpr float kTabLock = 1.15f;

    void SetUp() override {
        ScreenTest::SetUp();
        open(1);
    }

    void open(int kid) {
        all_character = kid;
        if (director().runningScene()) director().replaceScene(DressUp::scene());
        else director().runWithScene(DressUp::scene());
        step();
        dress_ = screen<DressUp>();
        ASSERT_NE(dress_, nullptr);
        trace_.clear();
    }

    // A tap on the centre of a node, wherever it is in the window.
    static void tapNode(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        const engine::Vec2 w = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(w.x / kSx, w.y / kSy);
    }

    void tapTab(int category) { tapNode(dress_->tab(category)); }
    // Chooses a category and waits until its strip is in and tabs take taps again.
    void showCategory(int category) {
        tapTab(category);
        run(kTabLock);
    }
    // Item n (1 to 10) of the category's strip.
    void tapItem(int category, int n) { tapNode(dress_->stripButton(category, n + 1)); }
    void tapRemove(int category) { tapNode(dress_->stripButton(category, 1)); }

    // Window point of the strip's layer, on the reference canvas.
    engine::Vec2 stripAt(int category) const {
        const engine::Vec2 p = dress_->strip(category)->position();
        return engine::Vec2(p.x / kSx, p.y / kSy);
    }

    DressUp* dress_ = nullptr;
};

}  // namespace dressup_test
