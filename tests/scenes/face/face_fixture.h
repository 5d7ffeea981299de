// Fixture for the face rig tests: the host scene layer of face_host.h run as
// the director's scene on the null devices in 1/60 s frames, with helpers to
// count frames, tap, and read which frame a part shows.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "face_host.h"
#include "screen_fixture.h"

namespace face_test {

class FaceTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        callLog().clear();
        frameNumber() = 0;
    }

    // Builds the host for the kid in the variant, runs it (in place of the
    // one running) and lets one frame pass; start is that frame.
    FaceHost* show(Variant variant, int kid) {
        engine::Scene* scene = FaceHost::scene(variant, kid);
        if (director().runningScene()) {
            director().replaceScene(scene);
        } else {
            director().runWithScene(scene);
        }
        frames(1);
        start = frameNumber();
        FaceHost* host = screen<FaceHost>();
        EXPECT_NE(host, nullptr);
        return host;
    }

    // Shows the kid and waits until the face is at rest and between blinks
    // (the first blink and its rest look are over, the next is seconds away).
    FaceHost* atRest(Variant v, int kid) {
        FaceHost* host = show(v, kid);
        seconds(v == Variant::DressUp ? 2.5f : 2.0f);
        EXPECT_EQ(host->face_.readyFlag(), 1);
        return host;
    }

    // The sprite that stands on the anchor.
    static KivImage* partOf(const FaceRig& f, Part part) {
        switch (part) {
        case Part::Body: return f.body();
        case Part::BackPiece: return f.backPiece();
        case Part::Face: return f.face();
        case Part::Nose: return f.nose();
        case Part::EarL: return f.earL();
        case Part::EarR: return f.earR();
        case Part::EyeWhiteL: return f.eyeWhiteL();
        case Part::EyeWhiteR: return f.eyeWhiteR();
        case Part::EyeballL: return f.eyeballL();
        case Part::EyeballR: return f.eyeballR();
        case Part::EyelidL: return f.eyelidL();
        case Part::EyelidR: return f.eyelidR();
        case Part::EyebrowL: return f.eyebrowL();
        case Part::EyebrowR: return f.eyebrowR();
        case Part::Hair: return f.hair();
        case Part::Lips: return f.lips();
        }
        return nullptr;
    }

    // Frames of 1/60 s, counted for the call log.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frameNumber();
            step();
        }
    }
    // Down, one frame, up, one frame (counted).
    static void tap(float x, float y) {
        down(x, y);
        frames(1);
        up(x, y);
        frames(1);
    }
    static void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

    // Frames (from now) at which the forward ran.
    static std::vector<int> ranAt(const std::string& name, int since = 0) {
        std::vector<int> out;
        for (const Call& c : callLog()) {
            if (c.name == name && c.frame >= since) out.push_back(c.frame);
        }
        return out;
    }

    // A reference point in window points.
    static engine::Vec2 window(engine::Vec2 reference) { return engine::Vec2(reference.x * kSx, reference.y * kSy); }

    // The frame number the part shows ("char1_eyeani_L_7.png" gives 7), or -1.
    static int frameShown(const engine::Sprite* part) {
        const std::string name = pictureOf(part);
        const std::size_t us = name.rfind('_'), dot = name.rfind(".png");
        if (us == std::string::npos || dot == std::string::npos || dot <= us + 1) return -1;
        return std::stoi(name.substr(us + 1, dot - us - 1));
    }

    int start = 0;  // the frame the host last shown first ran

    static constexpr Variant kVariants[3] = {Variant::HelloWorld, Variant::LegCare, Variant::DressUp};
    static const char* nameOf(Variant v) {
        return v == Variant::HelloWorld ? "HelloWorld" : v == Variant::LegCare ? "LegCare" : "DressUp";
    }
};

}  // namespace face_test
