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
#include "kit/KivNodeAccessors.h"

namespace engine {
class Action;
}

class KivButtonImage : public KivNodeAccessors<engine::ImageMenuItem> {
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
    // Truncated to a whole step and kept within 0-255 (127.9 gives 127).
    void applyAlpha(float opacity);
    // Each component truncated to a byte and kept within 0-255.
    void applyColor(float r, float g, float b);
    // Whether the button reacts to touches.
    void applyEnabled(bool enabled) { setEnabled(enabled); }

    // --- Getters ------------------------------------------------------------
    float fetchAlpha() const { return static_cast<float>(opacity()); }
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
