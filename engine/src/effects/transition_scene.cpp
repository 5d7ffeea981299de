// The transition lifecycle shared by every transition look.
#include "engine/transition_scene.h"

#include "engine/director.h"
#include "engine/handler_key.h"
#include "engine/keypad_dispatcher.h"
#include "engine/touch_dispatcher.h"

namespace engine {

TransitionScene* TransitionScene::create(float durationSeconds, Scene* incoming) {
    if (!incoming) return nullptr;
    return makeAutoreleased<TransitionScene>(durationSeconds, incoming);
}

TransitionScene::TransitionScene(float durationSeconds, Scene* incoming) : duration_(durationSeconds) {
    in_ = incoming;
    if (in_) in_->retain();
    out_ = Director::shared().runningScene();
    if (!out_) out_ = new Scene();  // owned reference
    else out_->retain();
}

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Neither scene takes touches or the back key while they change places.
    TouchDispatcher::shared().setDispatchEvents(false);
    KeypadDispatcher::shared().setDispatchEvents(false);
    out_->onExitTransitionDidStart();
    if (in_ && !in_->isRunning()) in_->onEnter();
    transitionStarted();
    scheduleOnce(HandlerKey::named("transition.finish"), [this](float) { finish(); }, duration_);
}

void TransitionScene::finish() {
    if (finished_) return;
    Director& director = Director::shared();
    // A scene change asked for since this transition began (another
    // transition started over it, or a replace earlier in this frame) is the
    // newer wish: it replaced this transition on top of the scene stack, and
    // handing over now would undo it. That change ends both scenes of this
    // transition when it takes the stage.
    if (director.topScene() != this) return;
    finished_ = true;
    unschedule(HandlerKey::named("transition.finish"));
    director.replaceScene(in_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    TouchDispatcher::shared().setDispatchEvents(true);
    KeypadDispatcher::shared().setDispatchEvents(true);
    if (out_->isRunning()) out_->onExit();
    out_->cleanup();
    // Unless the director is handing the stage to the incoming scene, it
    // leaves with this transition (a later change took its place, even one
    // asked for after the hand-over).
    if (in_ && in_->isRunning() && Director::shared().topScene() != in_) {
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionScene::visit(Renderer& renderer, const Mat4& parentModelView) {
    if (!visible_) return;
    drawScenes(renderer, modelView(parentModelView));
}

void TransitionScene::drawScenes(Renderer& renderer, const Mat4& modelView) {
    Scene* first = incomingUnderneath() ? in_ : out_;
    Scene* second = incomingUnderneath() ? out_ : in_;
    if (first) first->visit(renderer, modelView);
    if (second) second->visit(renderer, modelView);
}

}  // namespace engine
