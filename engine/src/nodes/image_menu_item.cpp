// Picture menu items: which picture shows in which state.
#include "engine/image_menu_item.h"

#include "engine/sprite.h"

namespace engine {

// Shows one of up to three child pictures, depending on whether the item is enabled and selected.
// The create() forms end in createWithNodes(), whose setters go through replaceImage() to swap the
// child and refresh visibility. State changes run the base class first and then updateImages(),
// which picks the picture from the current flags.
ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return createWithNodes(Sprite::create(normal), selected.empty() ? nullptr : Sprite::create(selected),
                           disabled.empty() ? nullptr : Sprite::create(disabled), std::move(callback));
}

ImageMenuItem* ImageMenuItem::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

ImageMenuItem* ImageMenuItem::createWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = makeAutoreleased<ImageMenuItem>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

// The slot is taken by reference so that the member itself changes; a null image just empties it.
void ImageMenuItem::replaceImage(Node*& slot, Node* image, int zOrder) {
    // Without this, setting the same picture again would remove it with cleanup before adding it
    // back.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        // setOpacity() and setColor() reach only pictures already held, so a new one must take
        // over the current values.
        image->setOpacity(opacity_);
        image->setColor(color_);
        addChild(image, zOrder);
    }
    updateImages();
}

void ImageMenuItem::setNormalImage(Node* image) {
    replaceImage(normalImage_, image, 0);
    // Only the normal picture decides the item's size; the other two may differ without changing
    // it.
    setContentSize(normalImage_ ? normalImage_->contentSize() : Size());
}

void ImageMenuItem::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, 0); }

void ImageMenuItem::setDisabledImage(Node* image) { replaceImage(disabledImage_, image, 0); }

void ImageMenuItem::updateImages() {
    Node* shown = normalImage_;
    // A missing picture falls back to the normal one. A disabled item never shows the selected
    // picture, even while selected_ is set.
    if (!enabled_ && disabledImage_) shown = disabledImage_;
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

void ImageMenuItem::selected() {
    MenuItem::selected();
    updateImages();
}

void ImageMenuItem::unselected() {
    MenuItem::unselected();
    updateImages();
}

void ImageMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void ImageMenuItem::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setOpacity(opacity);
    }
}

void ImageMenuItem::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setColor(color);
    }
}

}  // namespace engine
