// Wipes: a scene in a canvas shown through a progress timer's shape.
#include "effects/transition_wipe.h"

#include <vector>

#include "engine/renderer.h"

namespace engine {

// Draws one scene straight to the frame and the other into an offscreen canvas, then lays the
// canvas on top, cut to the shape of a progress timer. The constructor fixes that shape for the
// style, advance() turns the transition's progress into the timer's percentage, and drawScenes()
// reads the timer back as a rectangle or a triangle fan. revealsIncoming() decides both which
// scene goes into the canvas and whether the percentage rises or falls, so the two always agree.
WipeTransition* WipeTransition::create(float durationSeconds, Scene* incoming, Style style) {
    if (!incoming) return nullptr;
    return makeAutoreleased<WipeTransition>(durationSeconds, incoming, style);
}

WipeTransition::WipeTransition(float durationSeconds, Scene* incoming, Style style)
    : TimedTransition(durationSeconds, incoming), style_(style), timer_(ProgressTimer::create(nullptr)) {
    ProgressTimer& timer = *timer_;
    switch (style_) {
        case Style::Horizontal:
            timer.setType(ProgressTimerType::Bar);
            timer.setMidpoint(Vec2(0, 0.5f));
            timer.setBarChangeRate(Vec2(1, 0));
            break;
        case Style::Vertical:
            timer.setType(ProgressTimerType::Bar);
            timer.setMidpoint(Vec2(0.5f, 1));
            timer.setBarChangeRate(Vec2(0, 1));
            break;
        // Both styles use the same centred rectangle. CentreOut grows it from 0 to 100 with the
        // new scene inside; EdgesIn shrinks it from 100 to 0 with the old one inside.
        case Style::CentreOut:
        case Style::EdgesIn:
            timer.setType(ProgressTimerType::Bar);
            timer.setMidpoint(Vec2(0.5f, 0.5f));
            timer.setBarChangeRate(Vec2(1, 1));
            break;
        case Style::RadialClockwise:
        case Style::RadialCounterClockwise:
            timer.setType(ProgressTimerType::Radial);
            timer.setMidpoint(Vec2(0.5f, 0.5f));
            timer.setReverseDirection(style_ == Style::RadialCounterClockwise);
            break;
    }
    // Same value as advance(0) gives, so a frame drawn before the first advance shows the old
    // scene whole.
    timer.setPercentage(revealsIncoming() ? 0 : 100);
}

// At t = 0.25 the timer stands at 25 when it reveals the new scene, and at 75 for EdgesIn.
void WipeTransition::advance(float t) { timer_->setPercentage(100 * (revealsIncoming() ? t : 1 - t)); }

void WipeTransition::drawScenes(Renderer& renderer, const Mat4& modelView) {
    const float t = progress();
    if (t >= 1) {
        drawScene(renderer, in_, modelView, Mat4::identity());
        return;
    }
    Scene* back = revealsIncoming() ? out_ : in_;
    Scene* front = revealsIncoming() ? in_ : out_;
    drawScene(renderer, back, modelView, Mat4::identity());
    if (timer_->percentage() <= 0) return;

    const Size area = contentSize_;
    int pw = 0, ph = 0;
    canvasPixelSize(area, pw, ph);
    // Without a canvas the shape cannot be cut, so the front scene covers the back one whole for
    // this frame.
    if (!canvas_.prepare(renderer, pw, ph)) {
        drawScene(renderer, front, modelView, Mat4::identity());
        return;
    }
    canvas_.begin(renderer, area);
    // The canvas is drawn in its own space; modelView is applied once, when the finished canvas
    // goes to the frame below.
    drawScene(renderer, front, Mat4::identity(), Mat4::identity());
    canvas_.end(renderer);

    // Fractions of the window; the canvas holds its bottom row at v = 0, so a
    // fraction is its own texture coordinate.
    auto vertexAt = [&](Vec2 f) { return Vertex{f.x * area.width, f.y * area.height, 0, f.x, f.y, Color4B{}}; };
    const TextureHandle texture = canvas_.texture(renderer);
    if (timer_->type() == ProgressTimerType::Bar) {
        const Rect r = timer_->barRect();
        const Vertex corners[4] = {vertexAt({r.minX(), r.minY()}), vertexAt({r.maxX(), r.minY()}),
                                   vertexAt({r.minX(), r.maxY()}), vertexAt({r.maxX(), r.maxY()})};
        renderer.drawQuad(modelView, texture, BlendFunc::premultiplied(), corners);
        return;
    }
    const std::vector<Vec2> fan = timer_->radialFan();
    if (fan.size() < 3) return;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (const Vec2& f : fan) vertices.push_back(vertexAt(f));
    // The triangles share point 0: five points give (0,1,2), (0,2,3) and (0,3,4).
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    }
    renderer.drawTriangles(modelView, texture, BlendFunc::premultiplied(), vertices.data(), vertices.size(),
                           indices.data(), indices.size());
}

}  // namespace engine
