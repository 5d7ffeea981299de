// A row of pages that follows a horizontal drag and settles on a page
// (PageScrollLayer), and its tap-only menu (KivScrollingMenuNew).
//
// Pages stand half a page width apart in the menu; a drag that began inside the
// touch area moves the row with the finger, and its release settles on the
// next or previous page when the drag was longer than a sixth of a page width,
// otherwise back on the current page. Each frame gives every page a camera eye
// that follows the row for a perspective look. The layer is a targeted handler
// at priority -150 that claims every touch without swallowing.
// Points are in the layer's parent's space (the window for a layer on a scene).
// Game thread only.
#pragma once

#include <cstdarg>
#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "kit/KivItemList.h"

class KivScrollingMenuNew : public engine::Menu {
public:
    static KivScrollingMenuNew* create();  // autoreleased, no items
    template <class... More>
        requires KivItemPointers<More...>
    static KivScrollingMenuNew* create(engine::MenuItem* first, More... more) {
        return createWithArray(kivItemList(first, more...));
    }
    // The first item and the rest of a C argument list of items ending with a
    // null; a null first item gives an empty menu.
    static KivScrollingMenuNew* createWithItems(engine::MenuItem* first, va_list rest);
    // The array's menu items in order (a KivArray or any engine array).
    static KivScrollingMenuNew* createWithArray(engine::Array* items);
    static KivScrollingMenuNew* createWithArray(const std::vector<engine::MenuItem*>& items);

    const char* className() const override { return "KivScrollingMenuNew"; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    float pressX() const { return pressX_; }
    float dragX() const { return dragX_; }  // kept from one touch to the next
    float releaseX() const { return releaseX_; }

private:
    void endTracking();

    engine::Vec2 touchPoint_;  // window point of the latest touch event
    float pressX_ = 0;
    float dragX_ = 0;
    float releaseX_ = 0;
    engine::Size winSize_;  // read at release
};

class PageScrollLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -150;
    static constexpr int kMaxPages = 100;

    // Null when the layer cannot be built (more than kMaxPages items).
    // touchArea in the layer's parent's space.
    // items: a KivArray or any engine array of menu items.
    static PageScrollLayer* create(engine::Array* items, engine::Rect touchArea);
    static PageScrollLayer* create(const std::vector<engine::MenuItem*>& items, engine::Rect touchArea);
    bool init(const std::vector<engine::MenuItem*>& items, engine::Rect touchArea);

    const char* className() const override { return "PageScrollLayer"; }

    // Slide the row to a page (1-based) in 0.3 s.
    void moveToPage(int page);
    void moveToNextPage();
    void moveToPreviousPage();

    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    int pageWidth() const { return pageWidth_; }
    // 0 before the first drag, 1 while a drag that began in the area goes on, 2 after.
    int dragState() const { return dragState_; }
    KivScrollingMenuNew* menu() const { return menu_; }
    engine::Node* page(int index) const { return pages_[index].get(); }

    // Every frame: the camera eyes of the pages follow the row.
    void update(float dt) override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // A cancelled drag settles back on the current page.
    void touchCancelled(engine::Touch* touch) override;

private:
    void slideTo(float x);

    engine::Size winSize_;
    engine::Rect touchArea_;
    int pageWidth_ = 0;
    int currentPage_ = 1;
    int pageCount_ = 0;
    // Items of the menu, retained: the per-frame update reaches every page even
    // when one has been taken out of the menu.
    engine::RefPtr<engine::Node> pages_[kMaxPages];
    int dragState_ = 0;
    int dragStartX_ = 0;
    KivScrollingMenuNew* menu_ = nullptr;  // child of the layer
};
