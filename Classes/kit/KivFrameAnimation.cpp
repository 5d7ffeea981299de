/*
 * Gathers the text of the string objects into a list of file names, builds an animation from it
 * and wraps that in a playable action.
 */
#include "kit/KivFrameAnimation.h"

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/string_object.h"
#include "kit/KivArray.h"

engine::Animate* KivFrameAnimation::applyFrame(float delay, KivArray* names) {
    std::vector<std::string> files;
    for (engine::StringObject* name : kiv_list::itemsOf<engine::StringObject>(names, "KivFrameAnimation")) {
        files.push_back(name->text());
    }
    return engine::Animate::create(engine::Animation::createWithFiles(files, delay));
}
