// The frame the game draws into while it plays in a window, and the drawing
// of that frame into the window.
//
// The game always draws at its own frame size (--frame) into a framebuffer
// object owned here (RGBA 8888 colour only: the game draws in order), so a screenshot reads
// exactly that frame, bars never show in it, and a window of any shape or size
// (full screen included) changes nothing the game sees. present() clears the
// window's framebuffer to black and draws the frame into the fitted rectangle
// with linear filtering.
//
// present() uses GL state of its own; the render device must be told to take
// its state back afterwards (Gles2RenderDevice::restoreGlState). Game thread
// only, with the context current for every call, the destructor included.
#pragma once

#include <cstdint>
#include <memory>

#include "window_fit.h"

class WindowFrame {
public:
    // Null when the framebuffer or the program cannot be made (logged).
    static std::unique_ptr<WindowFrame> create(int width, int height);
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // The GL framebuffer the game draws into (the render device's frame).
    std::uint32_t framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the frame into target (a GL framebuffer of fit.drawable()'s size):
    // black everywhere but fit.view(), which shows the frame.
    void present(std::uint32_t target, const WindowFit& fit);

private:
    WindowFrame() = default;
    bool build(int width, int height);
    bool buildObjects(int width, int height);

    int width_ = 0;
    int height_ = 0;
    std::uint32_t colour_ = 0;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t program_ = 0;
    std::uint32_t quad_ = 0;
};
