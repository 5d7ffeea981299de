// The kit's picture button: the engine image menu item (normal, selected and
// optional disabled picture, optional handler) with the kit's short names.
// Adds no fields; the creators make KivButtonImage objects. Put it in a menu
// to make it touchable.
//
// Handlers: a member function of the target taking the button (as
// KivButtonImage*, or any base such as engine::Ref*), or taking nothing. The
// target is not retained: it must outlive the button (the game's targets are
// the scenes that own the buttons). A missing picture file is logged and gives
// a picture of size 0. Game thread only.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/image_menu_item.h"

namespace engine {
class Action;
}

class KivButtonImage : public engine::ImageMenuItem {
public:
    KivButtonImage() = default;

    template <class T, class Handler>
    static constexpr bool isHandler = std::is_member_function_pointer_v<Handler> &&
                                      (std::invocable<Handler, T*, KivButtonImage*> ||
                                       std::invocable<Handler, T*>);

    // --- Creators (autoreleased; "" names no picture) -----------------------
    static KivButtonImage* imageAdd(const std::string& normal, const std::string& selected);
    template <class T, class Handler>
    requires isHandler<T, Handler>
    static KivButtonImage* imageAdd(const std::string& normal, const std::string& selected, T* target,
                                    Handler handler) {
        return build(normal, selected, "", bind(target, handler));
    }
    static KivButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled);
    template <class T, class Handler>
    requires isHandler<T, Handler>
    static KivButtonImage* imageAdd(const std::string& normal, const std::string& selected,
                                    const std::string& disabled, T* target, Handler handler) {
        return build(normal, selected, disabled, bind(target, handler));
    }

    // Replace a picture with a new sprite of file.
    void changeNormalImage(const std::string& file);
    void changeSelectedImage(const std::string& file);

    // --- Setters ------------------------------------------------------------
    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    // Truncated to a whole step and kept within 0-255 (127.9 gives 127).
    void applyAlpha(float opacity);
    void applyTag(int tag) { setTag(tag); }
    // Each component truncated to a byte and kept within 0-255.
    void applyColor(float r, float g, float b);
    void applyAnchorPoint(float x, float y) { setAnchorPoint(engine::Vec2(x, y)); }
    void applyAction(engine::Action* action) { runAction(action); }
    void addObject(engine::Node* child) { addChild(child); }
    void applyReorder(engine::Node* child, int zOrder) { reorderChild(child, zOrder); }
    // Sets the engine's ignore-anchor-for-positioning flag to !flag.
    void applyIgnoreAnchorePoint(bool flag) { setIgnoreAnchorPointForPosition(!flag); }
    // Whether the button reacts to touches.
    void applyEnabled(bool enabled) { setEnabled(enabled); }

    // --- Getters ------------------------------------------------------------
    float fetchAlpha() const { return static_cast<float>(opacity()); }
    int fetchTag() const { return tag(); }
    unsigned fetchRunAction() const { return static_cast<unsigned>(numberOfRunningActions()); }
    engine::Vec2 fetchPosition() const { return position(); }
    float fetchPositionX() const { return position().x; }
    float fetchPositionY() const { return position().y; }
    float fetchScale() const { return scale(); }
    float fetchScaleX() const { return scaleX(); }
    float fetchScaleY() const { return scaleY(); }
    float fetchWidth() const { return contentSize().width; }
    float fetchHeight() const { return contentSize().height; }
    bool fetchIgnoreAnchorePoint() const { return isIgnoreAnchorPointForPosition(); }
    bool fetchEnable() const { return isEnabled(); }

private:
    static KivButtonImage* build(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);

    template <class T, class Handler>
    static Callback bind(T* target, Handler handler) {
        if (!target) return {};
        return [target, handler](engine::MenuItem* sender) {
            if constexpr (std::invocable<Handler, T*, KivButtonImage*>) {
                // The sender is always the button this callback was built for.
                std::invoke(handler, target, static_cast<KivButtonImage*>(sender));
            } else {
                std::invoke(handler, target);
            }
        };
    }
};
