// Screenshots of the frame: the picture the last drawn frame left on screen,
// at the frame's size in device pixels.
//
// Call after Director::stepFrame and before the context presents the frame (a
// window's buffer is undefined after a swap). A display shows the colour
// channels only, so the picture is opaque whatever alpha the drawing left in
// the frame, and files are written without alpha. With the null device the
// picture is black. Game thread only.
#pragma once

#include <string>

#include "engine/image.h"

namespace engine {

// The frame as shown, top row first, RGBA with alpha 255. Empty when the
// device cannot read pixels back (logged).
Image captureFrame();

// Writes captureFrame() as an RGB PNG to path (as given; a relative path is
// relative to the working directory). False, logged, when it cannot.
bool saveFrameToPng(const std::string& path);

}  // namespace engine
