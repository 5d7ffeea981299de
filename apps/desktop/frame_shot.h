// Screenshots: the frame read back from the render device and saved as a PNG
// of the frame size.
//
// Call it after the frame is drawn and before it is presented (a window's back
// buffer is undefined after the swap). The null device reads back zeros, so
// its shots are black. Game thread only, with the device's context current.
#pragma once

#include <string>

namespace engine {
class RenderDevice;
}

class FrameShot {
public:
    // The width x height frame (device pixels) as an RGB PNG at path. False,
    // with *error set, when the pixels cannot be read or the file written.
    static bool save(engine::RenderDevice& device, int width, int height, const std::string& path,
                     std::string* error);
};
