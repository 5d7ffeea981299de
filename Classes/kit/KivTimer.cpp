/*
 * Forwards the timer calls that need no handler type to the node's own methods; with a null node
 * each of them does nothing.
 */
#include "kit/KivTimer.h"

void KivTimer::KivUnscheduleAllSelectors(engine::Node* node) {
    if (node) node->unscheduleAllSelectors();
}

void KivTimer::KivPauseSchedulerAndActions(engine::Node* node) {
    if (node) node->pauseSchedulerAndActions();
}

void KivTimer::KivResumeSchedulerAndActions(engine::Node* node) {
    if (node) node->resumeSchedulerAndActions();
}

void KivTimer::KivScheduleUpdate(engine::Node* node) {
    if (node) node->scheduleUpdate();
}

void KivTimer::KivUnscheduleUpdate(engine::Node* node) {
    if (node) node->unscheduleUpdate();
}

// Calls update directly, not through the scheduler, so the node need not have a scheduled update.
void KivTimer::KivUpdate(engine::Node* node, float seconds) {
    if (node) node->update(seconds);
}
