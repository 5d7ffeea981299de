// The room behind the leg while nothing in it moves (from the leg's entry on):
// the pictures under the mud layer drawn once into a texture of the frame's
// own pixels and shown from it, one quad instead of a stack of pictures. The
// pictures stay in the scene as they were (shown, touchable); they are just
// not drawn while the room shows for them.
//
// The texture matches the frame pixel for pixel only while the scene stands
// in place; while it is moved or scaled (a transition, room for an ad) the
// pictures are drawn themselves. A re-created GL surface loses the texture's
// pixels: they are drawn again when the game comes back to the foreground.
// Game thread only.
#pragma once

#include <vector>

#include "kit/KivCover.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

class StillRoom : public KivCover {
public:
    // The room is drawn in parent at zOrder, which must come before the
    // pictures it will stand for (and after nothing that shows).
    StillRoom(engine::Node* parent, int zOrder);
    ~StillRoom();
    StillRoom(const StillRoom&) = delete;
    StillRoom& operator=(const StillRoom&) = delete;

    // Draws the pictures into the room, in order, each with its own transform
    // (hidden ones draw nothing), and shows the room in their stead. They must
    // be the parent's children drawn in a row from zOrder on, and not change.
    void capture(const std::vector<KivImage*>& pictures);
    bool captured() const { return !pictures_.empty(); }
    // The pictures drawn themselves, the room not at all (to check it against).
    void drawPictures(bool themselves);
    // Something drawn over the whole room (the mud layer): while it hides the
    // window, the room is not drawn either. Null for none.
    void hideUnder(const KivCover* over);

    // True while the room shows in the pictures' stead.
    bool shows() const;
    bool hidesBox(const engine::Rect& box) const override;

private:
    class Backdrop;
    void draw();
    void uncover();
    bool hiddenOver() const;

    engine::Node* parent_ = nullptr;
    engine::RenderTexture* texture_ = nullptr;  // retained
    Backdrop* backdrop_ = nullptr;               // a child of the parent
    std::vector<KivImage*> pictures_;            // the parent's children
    const KivCover* over_ = nullptr;
    bool themselves_ = false;
};
