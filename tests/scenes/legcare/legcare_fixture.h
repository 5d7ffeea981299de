// Fixture for the leg-care scene tests: the screen fixture (null backends, a
// 640 x 960 frame showing the 320 x 480 window, touches queued on the 768 x
// 1024 reference canvas) with kid 1 chosen and the scene running, plus the
// gestures that do each job the way a child's finger would.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "kit/KivImage.h"
#include "scenes/legcare/LegCare.h"
#include "screen_fixture.h"

namespace legcare_test {

using screen_test::near;

class LegCareTest : public screen_test::ScreenTest {
protected:
    // Tray rows, by tool (1 to 6).
    static constexpr float kTrayY[7] = {0, 870, 720, 570, 420, 270, 120};
    static constexpr float kTrayX = 80;

    void SetUp() override {
        ScreenTest::SetUp();
        all_character = 1;
        start(LegCare::scene());
        scene_ = screen<LegCare>();
        ASSERT_NE(scene_, nullptr);
    }

    LegCare& lc() { return *scene_; }

    // A window point back on the reference canvas.
    static engine::Vec2 toRef(engine::Vec2 p) { return engine::Vec2(p.x / kSx, p.y / kSy); }

    // The tray has landed (its last icon arrives 2.0 s after the build).
    void waitForTray() { run(2.2f); }

    // Down on the tool's tray icon; the tool stays in hand until the touch ends.
    void takeTool(int tool) {
        down(kTrayX, kTrayY[tool]);
        step();
    }
    void moveTo(float x, float y) {
        move(x, y);
        step();
    }
    void lift(float x = 0, float y = 0) {
        up(x, y);
        step();
    }

    // Rubs back and forth around (x, y), moves times.
    void rub(float x, float y, int moves) {
        for (int i = 0; i < moves; ++i) moveTo(x + (i % 2 ? 2.0f : -2.0f), y);
    }

    // --- Phase 0 jobs -----------------------------------------------------------
    // One gesture per germ: tip under the germ, then onto the plate (which has
    // come up by then).
    void pickGerm(int i) {
        const engine::Vec2 g = toRef(lc().germ(i)->fetchPosition());
        takeTool(LegCare::Tweezers);
        moveTo(g.x, g.y - 80);
        run(1.1f);
        moveTo(630, 200);
        lift(630, 200);
    }
    void collectGerms() {
        for (int i = 0; i < LegCare::kGerms; ++i) pickGerm(i);
    }
    // Cuts wherever the nails are until more than nine cuts, then lifts.
    void cutNails() {
        takeTool(LegCare::NailCutter);
        for (int k = 0; lc().nailsCut() <= 9 && k < 60; ++k) {
            const engine::Vec2 n = toRef(lc().nail(k % LegCare::kNails)->fetchPosition());
            moveTo(n.x - 28, n.y - 65);
            run(1.45f);  // the cutter is free again and the nail has landed
        }
        lift();
    }
    void sweepNails() {
        run(1.1f);  // the broom has come in
        tap(250, 150);
        run(1.2f);
    }
    void cleanEar(int side, int moves = 86) {
        takeTool(LegCare::EarBud);
        rub(side == 0 ? 333 : 561, 581, moves);
        lift();
    }
    void sprayFace() {
        takeTool(LegCare::Spray);
        moveTo(363, 591);
        lift(363, 591);
    }
    // All four jobs of the body, then the clock's 2 s: the leg is in.
    void finishBody() {
        collectGerms();
        cutNails();
        sweepNails();
        cleanEar(0);
        cleanEar(1);
        sprayFace();
        run(2.2f);
    }

    // --- Phase 1 jobs -----------------------------------------------------------
    // A grab point on each thorn picture.
    static constexpr float kThornGrip[5][2] = {{465, 540}, {623, 350}, {461, 355}, {531, 215}, {536, 90}};
    void pullThorn(int i) {
        const float x = kThornGrip[i][0], y = kThornGrip[i][1];
        down(x, y);
        step();
        moveTo(x - 70, y);
        moveTo(x - 90, y - 10);
        lift(x - 90, y - 10);
    }
    void pullThorns() {
        for (int i = 0; i < LegCare::kThorns; ++i) pullThorn(i);
    }
    void pullGum() {
        down(580, 380);
        step();
        moveTo(480, 380);
        moveTo(370, 380);
        moveTo(360, 380);
        lift(360, 380);
    }
    // The scrub head (100 units right of the finger) along the mud's points.
    static std::vector<std::pair<float, float>> mudPath() {
        return {{480, 430}, {480, 400}, {470, 360}, {500, 340}, {586, 270}, {586, 230}, {586, 205},
                {520, 190}, {515, 165}, {531, 150}, {565, 130}, {580, 100}, {556, 99},  {525, 50},
                {500, 47},  {481, 53},  {440, 80},  {451, 106}, {427, 126}};
    }
    void scrubMud() {
        takeTool(LegCare::FootScrubber);
        for (auto [x, y] : mudPath()) moveTo(x - 100, y);
        lift();
    }
    void sweepLeavesByHand() {
        takeTool(LegCare::FootScrubber);
        for (int i = 0; i < LegCare::kLeaves; ++i) {
            const engine::Vec2 l = toRef(lc().leaf(i)->fetchPosition());
            moveTo(l.x, l.y);
        }
        lift();
    }
    void polishHeel(int moves = 86) {
        takeTool(LegCare::HeelScrubber);
        rub(510, 127, moves);
        lift();
    }
    void touchEnds(int n) {
        for (int i = 0; i < n; ++i) tap(740, 40);
    }

    // Cuts exactly one nail in a move, with the cutter's box placed so that
    // no other nail is in it; false when every nail has a neighbour too close.
    bool cutOneNail() {
        for (int i = 0; i < LegCare::kNails; ++i) {
            const engine::Vec2 n = toRef(lc().nail(i)->fetchPosition());
            for (float dx : {0.0f, -25.0f, 25.0f}) {
                for (float dy : {0.0f, -25.0f, 25.0f}) {
                    int inBox = 0;
                    for (int j = 0; j < LegCare::kNails; ++j) {
                        const engine::Vec2 m = toRef(lc().nail(j)->fetchPosition());
                        inBox += std::fabs(m.x - (n.x + dx)) < 31 && std::fabs(m.y - (n.y + dy)) < 31;
                    }
                    if (inBox != 1) continue;
                    moveTo(n.x + dx - 28, n.y + dy - 65);
                    run(1.45f);  // the cutter is free again and the nail has landed
                    return true;
                }
            }
        }
        return false;
    }
    // Reward bursts of this definition file now in the scene.
    std::size_t particles(const std::string& file) const {
        std::size_t n = 0;
        for (engine::Node* child : scene_->children()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(child);
            n += p && p->file().find(file) != std::string::npos;
        }
        return n;
    }

    bool anyLoopPlaying(const std::vector<engine::EffectId>& ids) const {
        for (engine::EffectId id : ids) {
            if (engine::Audio::shared().isEffectPlaying(id)) return true;
        }
        return false;
    }
    // Every looping effect started since the last clear, by id.
    std::vector<engine::EffectId> loopsStarted() const {
        std::vector<engine::EffectId> ids;
        for (const std::string& line : traced("sound ")) {
            if (line.find(" loop=1") == std::string::npos) continue;
            const auto at = line.find(" id=");
            ids.push_back(static_cast<engine::EffectId>(std::stoul(line.substr(at + 4))));
        }
        return ids;
    }

    LegCare* scene_ = nullptr;
};

}  // namespace legcare_test
