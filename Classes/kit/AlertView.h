// AlertView: a modal two-button message box drawn with the game's pictures.
//
// A dimmer over the whole window swallows every touch outside the box; the
// box shows a title, a message and two picture buttons with captions. A button
// calls its handler once, with the target as the argument, and the alert then
// removes itself. The dimmer and the buttons take touches before every menu
// and strip of the scene (priorities below the strips' -150); the alert itself
// swallows whatever they leave (a second finger while one rests on the alert),
// so nothing under it is reached while it is up.
// Pictures: "alertbg.png", "alert_body.png", "alert_button1.png" /
// "alert_button1_down.png", "alert_button2.png" / "alert_button2_down.png";
// font "angrybirdsregular". Game thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "kit/KivModalMenu.h"

class AlertView : public engine::Layer {
public:
    // Called with the target; the target is not retained and must outlive the alert.
    using Handler = std::function<void(engine::Ref* target)>;

    static constexpr int kButtonsTouchPriority = -161;
    static constexpr int kDimmerTouchPriority = -160;
    static constexpr int kBlockTouchPriority = -159;

    // Autoreleased, or null when init fails. The caller adds it to a scene.
    static AlertView* create(const std::string& title, const std::string& message, const std::string& button1,
                             const std::string& button2, engine::Ref* target, Handler handler1, Handler handler2);
    // The same with member functions of the target.
    template <class T>
    static AlertView* create(const std::string& title, const std::string& message, const std::string& button1,
                             const std::string& button2, T* target, void (T::*handler1)(engine::Ref*),
                             void (T::*handler2)(engine::Ref*)) {
        return create(title, message, button1, button2, target,
                      memberHandler(handler1), memberHandler(handler2));
    }
    bool init(const std::string& title, const std::string& message, const std::string& button1,
              const std::string& button2, engine::Ref* target, Handler handler1, Handler handler2);

    const char* className() const override { return "AlertView"; }

    void button1Callback(engine::Ref* sender);
    void button2Callback(engine::Ref* sender);
    // Removes the alert from its parent with clean-up.
    void cleanUpCallback();
    // The dimmer's handler: does nothing.
    void blank();

    // Claims and swallows every touch the dimmer and the buttons did not take.
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;

    KivModalMenu* dimmer() const { return dimmer_; }
    engine::Sprite* body() const { return body_; }
    KivModalMenu* buttons() const { return buttons_; }
    engine::MenuItem* button1() const { return button1_; }
    engine::MenuItem* button2() const { return button2_; }
    engine::Label* titleLabel() const { return title_; }
    engine::Label* messageLabel() const { return message_; }

private:
    template <class T>
    static Handler memberHandler(void (T::*handler)(engine::Ref*)) {
        if (!handler) return {};
        return [handler](engine::Ref* target) { (static_cast<T*>(target)->*handler)(target); };
    }
    // Calls the handler, then removes the alert, both from an action sequence.
    void close(const Handler& handler);

    engine::Ref* target_ = nullptr;  // not retained
    Handler handler1_;
    Handler handler2_;
    bool closing_ = false;  // a button has fired; the alert is on its way out

    // Nodes of the alert's own tree (owned there).
    KivModalMenu* dimmer_ = nullptr;
    engine::Sprite* body_ = nullptr;
    KivModalMenu* buttons_ = nullptr;
    engine::MenuItem* button1_ = nullptr;
    engine::MenuItem* button2_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* message_ = nullptr;
};
