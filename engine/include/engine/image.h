// Decoded RGBA images: PNG load (every PNG colour type) and save.
//
// Pixels are 8-bit RGBA rows, top row first. Textures want premultiplied
// alpha; premultiply() converts in place. Thread-safe (no shared state).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent black

    // False (and an empty image) when the data is not a readable PNG; the
    // caller logs the file name.
    bool loadPng(const std::string& path);
    bool loadPngFromMemory(const void* data, std::size_t size);
    // Writes RGBA, or RGB when withAlpha is false, as the file at path (through
    // engine/atomic_file.h: the old file stays until the new one is complete).
    bool savePng(const std::string& path, bool withAlpha) const;
    // The same PNG into an open file, from where it stands; not flushed.
    bool writePng(std::FILE* file, bool withAlpha) const;

    void premultiply();
    void unpremultiply();
    void flipVertically();

    // Every pixel fully opaque (alpha 255); false for an empty image.
    bool isOpaque() const;
    // The smallest rectangle (x, y, w, h in pixels, top row first) that holds
    // every pixel whose alpha is not 0; false and nothing set when there is none.
    bool opaqueBounds(int& x, int& y, int& w, int& h) const;
    // A copy of the part x, y, w, h (clamped to the image).
    Image cropped(int x, int y, int w, int h) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
