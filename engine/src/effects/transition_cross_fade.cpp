// Cross-fade through a canvas holding the new scene.
#include "effects/transition_cross_fade.h"

#include <cmath>

#include "engine/renderer.h"

namespace engine {

CrossFadeTransition* CrossFadeTransition::create(float durationSeconds, Scene* incoming) {
    if (!incoming) return nullptr;
    return makeAutoreleased<CrossFadeTransition>(durationSeconds, incoming);
}

CrossFadeTransition::CrossFadeTransition(float durationSeconds, Scene* incoming)
    : TimedTransition(durationSeconds, incoming) {}

void CrossFadeTransition::drawScenes(Renderer& renderer, const Mat4& modelView) {
    const float t = progress();
    if (t >= 1) {
        drawScene(renderer, in_, modelView, Mat4::identity());
        return;
    }
    drawScene(renderer, out_, modelView, Mat4::identity());
    const auto a = static_cast<std::uint8_t>(std::lround(t * 255.0f));
    if (a == 0) return;
    const Size area = contentSize_;
    int pw = 0, ph = 0;
    canvasPixelSize(area, pw, ph);
    if (!canvas_.prepare(renderer, pw, ph)) {
        drawScene(renderer, in_, modelView, Mat4::identity());  // no canvas: cut straight to the new scene
        return;
    }
    canvas_.begin(renderer, area);
    drawScene(renderer, in_, Mat4::identity(), Mat4::identity());
    canvas_.end(renderer);
    const Color4B c{a, a, a, a};  // premultiplied white at the fade's opacity
    const float w = area.width, h = area.height;
    // The canvas holds its bottom row at v = 0.
    const Vertex corners[4] = {{0, 0, 0, 0, 0, c}, {w, 0, 0, 1, 0, c}, {0, h, 0, 0, 1, c}, {w, h, 0, 1, 1, c}};
    renderer.drawQuad(modelView, canvas_.texture(renderer), BlendFunc::premultiplied(), corners);
}

}  // namespace engine
