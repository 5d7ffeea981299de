// The sprite field: N sprites showing K different pictures with wide
// transparent margins, drifting every frame over the 320 x 480 design size.
// render_bench measures it off screen; bench/peers draws it in a window beside
// other engines drawing the same field (their programs repeat fieldPicture's
// colours and FieldLayer's motion, and must change with them).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace engine::bench {

constexpr int kFieldPictureSize = 48;  // pixels a side
constexpr int kFieldDiscRadius = 12;   // pixels: three quarters of the quad is margin

// Picture k: a disc of its own colour in the middle, the rest transparent.
inline Image fieldPicture(int k) {
    Image image(kFieldPictureSize, kFieldPictureSize);
    const float centre = (kFieldPictureSize - 1) / 2.0f;
    for (int y = 0; y < kFieldPictureSize; ++y) {
        for (int x = 0; x < kFieldPictureSize; ++x) {
            const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            if (dx * dx + dy * dy > kFieldDiscRadius * kFieldDiscRadius) continue;
            std::uint8_t* p = image.data() + (y * kFieldPictureSize + x) * 4;
            p[0] = static_cast<std::uint8_t>(37 * k);
            p[1] = static_cast<std::uint8_t>(200 - 11 * k);
            p[2] = static_cast<std::uint8_t>(90 + 3 * k);
            p[3] = 255;
        }
    }
    return image;
}

inline std::string fieldPictureName(int k) { return "field_" + std::to_string(k) + ".png"; }

// Writes pictures 0 .. count-1 into dir as PNG files; returns their names.
inline std::vector<std::string> writeFieldPictures(const std::filesystem::path& dir, int count) {
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        names.push_back(fieldPictureName(k));
        fieldPicture(k).savePng((dir / names.back()).string(), true);
    }
    return names;
}

// Where the benchmarks' drifting sprite i is at time t (seconds):
// ((7.3 i + 60 t) mod 320, (3.1 i + 40 t) mod 480) design points, y up.
inline Vec2 driftPosition(std::size_t i, float t) {
    const float k = static_cast<float>(i);
    return Vec2(std::fmod(k * 7.3f + t * 60, 320.0f), std::fmod(k * 3.1f + t * 40, 480.0f));
}

// count sprites, sprite i showing picture i mod K, each frame placed at
// driftPosition(i, t).
class FieldLayer : public Layer {
public:
    FieldLayer(int count, const std::vector<std::string>& pictures) : pictures_(pictures) {
        resize(count);
        scheduleUpdate();
    }
    // Sprites are taken from the end or added after the last one.
    void resize(int count) {
        while (static_cast<int>(children().size()) > count) removeChild(children().back());
        for (int i = static_cast<int>(children().size()); i < count; ++i)
            addChild(Sprite::create(pictures_[static_cast<std::size_t>(i) % pictures_.size()]));
    }
    void update(float dt) override {
        time_ += dt;
        const auto& list = children();
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->setPosition(driftPosition(i, time_));
    }

private:
    std::vector<std::string> pictures_;
    float time_ = 0;
};

}  // namespace engine::bench
