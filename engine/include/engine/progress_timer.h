// Reveals part of a sprite by a percentage: as a bar or as a radial sweep.
//
// Bar: on each axis the revealed span has length (1 - rate) + rate x p of the
// picture (p = percentage / 100, rate = the bar change rate on that axis, 0..1)
// and is placed so that the midpoint divides it as it divides the picture: a
// midpoint of 0 grows from the left (bottom), 1 from the right (top), 0.5 from
// the centre. Radial: a sweep around the midpoint starting straight up,
// clockwise (counter-clockwise when reversed), covering p of a full turn.
// The content size is the sprite's; anchor (0.5, 0.5). Game thread only.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/render_device.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);  // autoreleased; sprite may be null
    ProgressTimer();
    ~ProgressTimer() override;

    const char* className() const override { return "ProgressTimer"; }

    void setSprite(Sprite* sprite);
    Sprite* sprite() const { return sprite_; }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType type() const { return type_; }
    // 0..100, clamped.
    void setPercentage(float percentage);
    float percentage() const { return percentage_; }
    // 0..1 on each axis, clamped.
    void setMidpoint(Vec2 midpoint);
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 barChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

    // The revealed bar as fractions of the picture (origin bottom-left).
    Rect barRect() const;
    // The revealed radial area as a polygon fan in fractions of the picture:
    // the midpoint first, then the boundary points in sweep order.
    std::vector<Vec2> radialFan() const;

    void draw(Renderer& renderer, const Mat4& modelView) override;

private:
    Sprite* sprite_ = nullptr;  // retained, not a child
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
