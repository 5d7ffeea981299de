// Base of the scene transitions: shows the outgoing and incoming scenes
// together for a duration, then hands the stage to the incoming scene.
//
// Lifecycle: when the transition starts running, the outgoing scene gets
// onExitTransitionDidStart and the incoming scene onEnter. After the duration
// the transition asks the director to make the incoming scene the running
// scene; the director does so at the start of the next frame without a second
// onEnter and calls onEnterTransitionDidFinish on it, while the outgoing scene
// gets onExit and cleanup and is released with the transition. A scene change
// asked for while the transition runs (another transition, or a plain change)
// wins: the transition then asks for nothing, and when it leaves the stage
// both of its scenes get onExit and cleanup. While a transition runs, touches
// and the back key are not dispatched to either scene.
//
// The visual kinds are subclasses: they override transitionStarted() to set up
// their actions and drawScenes() to draw the two scenes their way.
// Game thread only.
#pragma once

#include "engine/scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // The outgoing scene is the director's running scene at this moment (an
    // empty scene when nothing runs). Null when incoming is null.
    static TransitionScene* create(float durationSeconds, Scene* incoming);  // autoreleased
    TransitionScene(float durationSeconds, Scene* incoming);
    ~TransitionScene() override;

    const char* className() const override { return "TransitionScene"; }

    Scene* incoming() const { return in_; }
    Scene* outgoing() const { return out_; }
    float duration() const { return duration_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Mat4& parentModelView) override;

    // Ends the transition early or on time (called by its timer): the
    // incoming scene takes over, unless another scene change was asked for
    // since (that one wins).
    void finish();

protected:
    // Called once both scenes have entered; subclasses start their effect here.
    virtual void transitionStarted() {}
    // Draws both scenes; by default the incoming scene over the outgoing one.
    virtual void drawScenes(Renderer& renderer, const Mat4& modelView);
    // True to draw the incoming scene first (under the outgoing one).
    virtual bool incomingUnderneath() const { return false; }

    Scene* in_ = nullptr;   // retained
    Scene* out_ = nullptr;  // retained
    float duration_ = 0;
    bool finished_ = false;
};

}  // namespace engine
