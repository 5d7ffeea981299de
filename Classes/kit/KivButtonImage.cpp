/*
 * Builds picture buttons and swaps their pictures. The creators, with or without a handler, end in
 * build, and file names go through pictureOf, which turns an empty name into a null node instead
 * of loading a sprite.
 */
#include "kit/KivButtonImage.h"

#include "kit/KivByte.h"
#include "kit/KivImage.h"

namespace {

// A picture for one state, or none for "".
engine::Node* pictureOf(const std::string& file) { return file.empty() ? nullptr : KivImage::imageAdd(file); }

}  // namespace

KivButtonImage* KivButtonImage::build(const std::string& normal, const std::string& selected,
                                      const std::string& disabled, Callback callback) {
    auto* button = engine::makeAutoreleased<KivButtonImage>();
    button->setNormalImage(pictureOf(normal));
    button->setSelectedImage(pictureOf(selected));
    button->setDisabledImage(pictureOf(disabled));
    button->setCallback(std::move(callback));
    return button;
}

KivButtonImage* KivButtonImage::imageAdd(const std::string& normal, const std::string& selected) {
    // The empty name means no disabled picture, and the {} is an empty callback.
    return build(normal, selected, "", {});
}

KivButtonImage* KivButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                         const std::string& disabled) {
    return build(normal, selected, disabled, {});
}

// An empty name hands null to the setter, not a sprite.
void KivButtonImage::changeNormalImage(const std::string& file) { setNormalImage(pictureOf(file)); }

void KivButtonImage::changeSelectedImage(const std::string& file) { setSelectedImage(pictureOf(file)); }

void KivButtonImage::applyAlpha(float opacity) { setOpacity(kiv_byte::from(opacity)); }

// Components are converted independently: (300, -5, 127.9) becomes (255, 0, 127).
void KivButtonImage::applyColor(float r, float g, float b) {
    setColor(engine::Color3B{kiv_byte::from(r), kiv_byte::from(g), kiv_byte::from(b)});
}
