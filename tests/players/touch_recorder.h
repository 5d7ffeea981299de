// A running scene whose one layer records every touch the engine delivers to
// it, with the frame it arrived in, in scene coordinates. The director gets a
// view of the given frame size stretched over the 320 x 480 design size, as the
// game sets it up, so the records show the whole view-to-scene path.
#pragma once

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/view.h"
#include "engine_fixture.h"

namespace players_test {

struct TouchRecord {
    std::uint64_t frame;
    std::string kind;  // began, moved, ended, cancelled, back
    int id;
    engine::Vec2 location;  // design points, y up
    std::size_t setSize;    // touches in the event's set
};

class RecordingLayer : public engine::Layer {
public:
    explicit RecordingLayer(std::vector<TouchRecord>* records) : records_(records) {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    void touchesBegan(const engine::TouchSet& s) override { record("began", s); }
    void touchesMoved(const engine::TouchSet& s) override { record("moved", s); }
    void touchesEnded(const engine::TouchSet& s) override { record("ended", s); }
    void touchesCancelled(const engine::TouchSet& s) override { record("cancelled", s); }
    void keyBackClicked() override {
        records_->push_back({engine::Director::shared().frameCount(), "back", -1, {}, 0});
    }

private:
    void record(const char* kind, const engine::TouchSet& s) {
        for (engine::Touch* t : s)
            records_->push_back({engine::Director::shared().frameCount(), kind, t->id(), t->location(), s.size()});
    }
    std::vector<TouchRecord>* records_;
};

class TouchRecorderTest : public testing_support::EngineTest {
protected:
    static constexpr engine::Size kFrameSize{640, 960};

    void SetUp() override {
        EngineTest::SetUp();
        engine::View* view = engine::View::create(kFrameSize);
        view->setDesignResolutionSize({320, 480}, engine::ResolutionPolicy::ExactFit);
        director().setView(view);
        engine::Scene* scene = engine::Scene::create();
        auto* layer = new RecordingLayer(&records_);
        scene->addChild(layer);
        layer->release();
        director().runWithScene(scene);
        step();  // the scene is on the stage from here on
        records_.clear();
    }

    // The records of one kind, in order.
    std::vector<TouchRecord> of(const std::string& kind) const {
        std::vector<TouchRecord> out;
        for (const auto& r : records_)
            if (r.kind == kind) out.push_back(r);
        return out;
    }

    std::vector<TouchRecord> records_;
};

}  // namespace players_test
