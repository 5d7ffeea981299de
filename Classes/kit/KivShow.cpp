/*
 * Takes the showing variant of the engine's Visibility action, which needs no arguments.
 */
#include "kit/KivShow.h"

engine::Visibility* KivShow::create() { return engine::Visibility::createShow(); }
