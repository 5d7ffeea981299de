// Soap, shower and towel: soap strokes that make the bubbles pulse, the shower
// that fades the mud, washes the bubbles away and starts the drops running, the
// towel that dries the drops, and the drops' timed run down the body. It
// touches soap_count, bubble_pulsing, bubble_washed, bubbles_washed,
// body_mud_alpha, legs_mud_alpha, shower_timers_started, drop_home and the
// drops_* fields.
#include "kit/KivActions.h"
#include "kit/KivImage.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"
#include "scenes/bodywash/HelloWorldPlaces.h"

using namespace bodywash;

void HelloWorld::hideBubbles() {
    // Their pulses would grow them back on the next frame: stop those first.
    for (int i = 0; i < kBubbles; ++i) {
        bubble_pulsing[i] = 0;
        if (!bubbles[i]) continue;
        bubbles[i]->stopAllActions();
        bubbles[i]->applyScale(0);
    }
}

void HelloWorld::soapMoved() {
    showTool(soap, "comm_soap.png");
    reorder(soap, 1);
    const engine::Rect box = soap->boundingBox();
    for (int i = 0; i < kBubbles; ++i) {
        if (!bubbles[i] || !box.containsPoint(bubbles[i]->position())) continue;
        arrow->applyHidden(true);
        if (soap_count <= 44) ++soap_count;
        // One pulse per bubble: a new one on every move would pile up without end.
        if (bubble_pulsing[i]) continue;
        bubble_pulsing[i] = 1;
        bubbles[i]->runAction(KivRepeatForever::applyRepeatForever(KivSequence::applySequence(
            KivScaleTo::applyScale(1.0f, 0.8f * s_), KivScaleTo::applyScale(1.0f, s_), nullptr)));
    }
    KivImage* body = face_.body();
    if (body && body->boundingBox().intersectsRect(box))
        loopOn(soap_sound, "Bubbles.mp3");
    else
        stopTracked(soap_sound);
}

void HelloWorld::showerMoved() {
    shower_body->applyPosition(touch_point.x - 150 * sx_, touch_point.y + 80 * sx_);
    shower_water->applyHidden(false);
    shower_water->applyPosition(touch_point.x - 200 * sx_, touch_point.y - 50 * sy_);
    loopOn(shower_sound, "12Shower.m4a");
    const engine::Rect water = shower_water->boundingBox();
    if (water.intersectsRect(body_mud->boundingBox()) && soap_count > 30 && body_mud_alpha > 0) {
        body_mud->applyAlpha(static_cast<float>(body_mud_alpha));
        body_mud_alpha -= 5;
    }
    if (water.intersectsRect(lower_mud->boundingBox()) && soap_count > 30) {
        if (legs_mud_alpha > 0) {
            lower_mud->applyAlpha(static_cast<float>(legs_mud_alpha));
            legs_mud_alpha -= 5;
        }
        if (drops_star_given == 1) {
            drops_star_given = 0;
            drops_dried = 0;
        }
        if (shower_timers_started == 0) {
            KivTimer::KivSchedule(this, &HelloWorld::drop_effect, 10.0f, KivTimer::kRepeatForever, 0.3f);
            KivTimer::KivSchedule(this, &HelloWorld::particle_checker_towel, 1.0f);
            shower_timers_started = 1;
        } else {
            for (KivImage* drop : drops) {
                if (drop) drop->applyHidden(false);
            }
        }
    }
    for (int i = 0; i < kBubbles; ++i) {
        if (!bubbles[i] || !water.containsPoint(bubbles[i]->position())) continue;
        if (bubble_washed[i] == 0) {
            ++bubbles_washed;
            bubble_washed[i] = 2;
        }
        bubble_pulsing[i] = 0;
        bubbles[i]->stopAllActions();
        bubbles[i]->runAction(KivScaleTo::applyScale(0.1f, 0));
    }
}

void HelloWorld::towelMoved() {
    showTool(towel, "comm_towel.png");
    const engine::Rect box = towel->boundingBox();
    for (KivImage* drop : drops) {
        if (!drop || !box.containsPoint(drop->position())) continue;
        drop->applyHidden(true);
        arrow->applyHidden(true);
    }
    KivImage* body = face_.body();
    if (body && body->boundingBox().containsPoint(towel->position()))
        loopOn(towel_sound, "towel rub.m4a");
    else
        stopTracked(towel_sound);
}

// --- Drops ------------------------------------------------------------------

void HelloWorld::drop_effect(float) {
    if (!drop_homes_known) {
        for (int i = 0; i < kDrops; ++i) {
            if (drops[i]) drop_home[i] = drops[i]->position();
        }
        drop_homes_known = 1;
    }
    for (int i = 0; i < kDrops; ++i) {
        if (!drops[i]) continue;
        const float t1 = static_cast<float>(randomIn(1, 3));
        const float a = static_cast<float>(randomIn(0.5 * sx_, 0.6 * sx_));
        const float b = static_cast<float>(randomIn(0.3 * sy_, 0.6 * sy_));
        const float t2 = static_cast<float>(randomIn(4, 6));
        // Always back to where the drop was set up: a run that outlasts the
        // period would otherwise make its low point the new home.
        const engine::Vec2 home = drop_home[i];
        drops[i]->runAction(KivSequence::applySequence(
            KivScaleTo::applyScale(t1, a, b), KivMoveTo::applyMove(t2, home.x, 30 * sy_), KivFadeOut::applyFadeOut(0.5f),
            KivScaleTo::applyScale(0.1f, 0), KivFadeIn::applyFadeIn(0.5f), KivMoveTo::applyMove(0.01f, home.x, home.y),
            nullptr));
    }
}

void HelloWorld::particle_checker_towel(float) {
    for (KivImage* drop : drops) {
        if (drop && drop->fetchHidden())
            ++drops_dried;
        else
            drops_dried = 0;
    }
    if (drops_dried > 13 && drops_star_given == 0) {
        drops_star_given = 1;
        star_particle();
    }
}
