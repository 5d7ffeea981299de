// Fixture for the tests of the tools after the undressing: the body-wash scene
// as the undressing leaves it (obstacle gone, dirt shown, both clothes in the
// basket, free play), with the tool icons slid in. Touches are real queued
// touches on the reference canvas; time goes in 1/60 s frames.
#pragma once

#include <cstdlib>
#include <string>

#include "bodywash_fixture.h"
#include "engine/audio.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"

namespace bodywash_test {

class ToolsTest : public BodyWashTest {
protected:
    // Icon places (reference units) once they have slid in, and the shower handle.
    static constexpr float kIconX = 80;
    static constexpr float kShortsY = 870, kTowelY = 720, kCombY = 570, kSoapY = 420, kBrushY = 270,
                           kShampooY = 120;
    static constexpr float kShowerX = 670, kShowerY = 810;

    HelloWorld* openUndressed(int kidNumber = 1) {
        HelloWorld* w = open(kidNumber);
        if (!w) return nullptr;
        run(2.6f);  // the icons have slid in (the last 1.5 s after 0.5 s), the obstacle hint is up
        w->hammer_done = 1;
        w->obstacle_cleared = 1;
        w->scene_mode = HelloWorld::FreePlay;
        w->clothes_enabled = 1;
        w->shirt_removed = 1;
        w->trousers_removed = 1;
        w->clothes_done = 1;
        w->obstacle_front->applyHidden(true);
        for (KivImage* image : {w->shirt, w->trousers}) image->applyHidden(true);
        for (KivImage* image : {w->body_mud, w->lower_mud}) image->applyHidden(false);
        for (KivImage* louse : w->lice) louse->applyHidden(false);
        for (KivImage* leaf : w->leaves) leaf->applyHidden(false);
        for (int i = 0; i < HelloWorld::kThorns; ++i) {
            w->thorns[i]->applyHidden(false);
            w->thorn_skins[i]->applyHidden(false);
        }
        for (KivImage* icon : w->tool_icons) icon->applyAlpha(255);
        trace_.clear();
        return w;
    }

    // Puts the finger on a tool and waits until free play is back (0.7 s).
    void pick(float x, float y) {
        down(x, y);
        run(0.8f);
    }
    void moveTo(float x, float y) {
        move(x, y);
        step();
    }
    void lift(float x, float y) {
        up(x, y);
        step();
    }
    // Strokes back and forth between two reference points, one move a frame.
    void stroke(float x0, float y0, float x1, float y1, float seconds) {
        const int frames = std::max(1, static_cast<int>(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i % 30) / 29.0f;
            const float k = (i / 30) % 2 == 0 ? t : 1 - t;
            moveTo(x0 + (x1 - x0) * k, y0 + (y1 - y0) * k);
        }
    }

    // The id of the last effect started with this file, or 0.
    engine::EffectId lastEffect(const std::string& file) const {
        engine::EffectId id = 0;
        for (const std::string& line : traced("sound " + file + " id=")) {
            id = static_cast<engine::EffectId>(std::strtoul(line.c_str() + line.find("id=") + 3, nullptr, 10));
        }
        return id;
    }
    bool playing(const std::string& file) const {
        const engine::EffectId id = lastEffect(file);
        return id != 0 && engine::Audio::shared().isEffectPlaying(id);
    }
    // Looping effects started since the last clear that still play.
    std::vector<std::string> loopsStillOn() const {
        std::vector<std::string> on;
        for (const std::string& line : traced("sound ")) {
            if (line.find(" loop=1") == std::string::npos) continue;
            const auto id = static_cast<engine::EffectId>(std::strtoul(line.c_str() + line.find("id=") + 3, nullptr, 10));
            if (engine::Audio::shared().isEffectPlaying(id)) on.push_back(line);
        }
        return on;
    }

    // A node's window position as a reference point.
    static engine::Vec2 refAt(const engine::Node* node) { return refOf(node->position()); }
};

}  // namespace bodywash_test
