// A menu item shown by pictures: normal, selected and (optionally) disabled.
//
// The item's size is the normal picture's size. While selected the selected
// picture shows (the normal one when there is none); while disabled the
// disabled picture shows (the normal one when there is none). Opacity and
// colour pass to the pictures. Game thread only.
#pragma once

#include <string>

#include "engine/menu_item.h"

namespace engine {

class ImageMenuItem : public MenuItem {
public:
    // Pictures from files through the texture cache; "" for none. A missing
    // file gives a picture of size 0 (logged), never a failure.
    static ImageMenuItem* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback callback = {});
    static ImageMenuItem* create(const std::string& normal, const std::string& selected, Callback callback);
    // Any nodes as pictures (null for none).
    static ImageMenuItem* createWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback = {});
    ImageMenuItem() = default;

    const char* className() const override { return "ImageMenuItem"; }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* normalImage() const { return normalImage_; }
    Node* selectedImage() const { return selectedImage_; }
    Node* disabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImages();

    // Children of the item, not retained separately.
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace engine
