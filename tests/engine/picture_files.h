// Writes small PNG pictures into a scratch folder and puts that folder on the
// asset search path for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"
#include "scratch_dir.h"

namespace testing_support {

class PictureFiles {
public:
    PictureFiles() : saved_(engine::FileUtils::shared().searchPaths()) {
        engine::FileUtils::shared().setSearchPaths({dir_.path().string()});
    }
    ~PictureFiles() { engine::FileUtils::shared().setSearchPaths(saved_); }
    PictureFiles(const PictureFiles&) = delete;
    PictureFiles& operator=(const PictureFiles&) = delete;

    // A width x height picture of one straight-alpha colour; returns its name.
    std::string add(const std::string& name, int width, int height, std::uint8_t r = 255, std::uint8_t g = 255,
                    std::uint8_t b = 255, std::uint8_t a = 255) {
        engine::Image image(width, height);
        for (std::size_t i = 0; i < image.pixels().size(); i += 4) {
            image.pixels()[i] = r;
            image.pixels()[i + 1] = g;
            image.pixels()[i + 2] = b;
            image.pixels()[i + 3] = a;
        }
        image.savePng(dir_.file(name), true);
        return name;
    }
    // A file that is not a PNG at all.
    std::string addBroken(const std::string& name) {
        dir_.write(name, "this is not a picture");
        return name;
    }
    const ScratchDir& dir() const { return dir_; }

private:
    ScratchDir dir_;
    std::vector<std::string> saved_;
};

}  // namespace testing_support
