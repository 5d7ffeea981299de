// Covers: what lies under a picture that hides it need not be drawn.
//
// KivCover is something drawn over pictures that can tell when it hides a box
// wholly, so a picture lying under it is not drawn (KivImage::applyCover).
// kivCoversWindow and kivVisitFrom do the same for a whole scene: while one
// opaque picture covers the window, only it and what is drawn after it are
// drawn. Boxes in the space of the picture's parent. Game thread only.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Mat4;
class Node;
class Renderer;
}  // namespace engine

class KivImage;

class KivCover {
public:
    // True only when nothing inside box can show through the cover.
    virtual bool hidesBox(const engine::Rect& box) const = 0;
    // True only when nothing of picture can show through: by default its box
    // in its parent's space is asked about.
    virtual bool hidesPicture(const KivImage& picture) const;

protected:
    ~KivCover() = default;
};

// A picture drawn over others as a cover: while it is shown flat and upright
// at full alpha, the part of it that draws fully opaque (its texture's
// opaqueBox) hides every picture whose window box lies inside that part.
// Only pictures drawn before it may take it as their cover. Boxes in window
// points.
class KivPictureCover final : public KivCover {
public:
    explicit KivPictureCover(const KivImage* over = nullptr) : over_(over) {}
    void applyPicture(const KivImage* over) { over_ = over; }
    bool hidesBox(const engine::Rect& windowBox) const override;
    bool hidesPicture(const KivImage& picture) const override;

private:
    const KivImage* over_;
};

// True when picture draws fully opaque over the whole window: it and every
// parent shown, drawn flat (no grid, no moved camera, no turn), an opaque
// picture at full alpha under an alpha blend, its box over every window point.
bool kivCoversWindow(const KivImage* picture);

// Draws node as its visit would when only its children from `first` on (in
// drawing order) can be seen: first covers the window and everything drawn
// before it. False, drawing nothing, when node is not shown, draws through a
// grid or a moved camera, or first is not its child: visit it whole then.
bool kivVisitFrom(engine::Node& node, const engine::Node* first, engine::Renderer& renderer,
                  const engine::Mat4& parentModelView);
