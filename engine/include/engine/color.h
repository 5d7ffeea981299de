// Colours and blend functions shared by the node tree and the render devices.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// Blend factors carry the numeric values of the OpenGL ES 2 enums so that a
// device can pass them through unchanged.
namespace blend {
constexpr std::uint32_t kZero = 0;
constexpr std::uint32_t kOne = 1;
constexpr std::uint32_t kSrcColor = 0x0300;
constexpr std::uint32_t kOneMinusSrcColor = 0x0301;
constexpr std::uint32_t kSrcAlpha = 0x0302;
constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr std::uint32_t kDstAlpha = 0x0304;
constexpr std::uint32_t kOneMinusDstAlpha = 0x0305;
constexpr std::uint32_t kDstColor = 0x0306;
constexpr std::uint32_t kOneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendFunc {
    std::uint32_t src = blend::kOne;
    std::uint32_t dst = blend::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Textures are stored with premultiplied alpha, so this is the default for sprites.
    static constexpr BlendFunc premultiplied() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc straightAlpha() { return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc opaque() { return {blend::kOne, blend::kZero}; }
    static constexpr BlendFunc additive() { return {blend::kSrcAlpha, blend::kOne}; }

    // The blend to use when every source pixel is known to have alpha 1: the
    // usual alpha blends then give the source itself, so they become opaque()
    // (which the GL device draws with blending off); others stay as they are.
    constexpr BlendFunc forOpaqueSource() const {
        return *this == premultiplied() || *this == straightAlpha() ? opaque() : *this;
    }
};

struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    constexpr bool operator==(const ColorMask&) const = default;
    static constexpr ColorMask all() { return {}; }
    static constexpr ColorMask alphaOnly() { return {false, false, false, true}; }
};

}  // namespace engine
