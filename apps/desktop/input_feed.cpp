// Queuing input and tracing it.
#include "input_feed.h"

#include "engine/director.h"
#include "engine/log.h"
#include "reference_canvas.h"

// Writes touches and the back key to the trace, then queues them with the director. Only the
// traced points are converted to the reference canvas; the director gets the view points
// unchanged.
void InputFeed::touches(Phase phase, const std::vector<int>& ids, const std::vector<engine::Vec2>& viewPoints) {
    engine::Director& director = engine::Director::shared();
    // Converting and formatting points serves the trace alone, so it is skipped when tracing is
    // off.
    if (engine::traceEnabled()) {
        const char* word = phase == Phase::Down ? "down" : phase == Phase::Move ? "move" : "up";
        const engine::Size frame = director.frameSize();
        // Stops at the shorter list, so neither is read past its end.
        for (std::size_t i = 0; i < ids.size() && i < viewPoints.size(); ++i) {
            const engine::Vec2 p = ReferenceCanvas::fromView(viewPoints[i], frame);
            engine::traceEvent("input", engine::formatString("%s %.1f %.1f %d", word, static_cast<double>(p.x),
                                                             static_cast<double>(p.y), ids[i]));
        }
    }
    switch (phase) {
        case Phase::Down: director.queueTouchesBegin(ids, viewPoints); break;
        case Phase::Move: director.queueTouchesMove(ids, viewPoints); break;
        case Phase::Up: director.queueTouchesEnd(ids, viewPoints); break;
    }
}

void InputFeed::backKey() {
    engine::traceEvent("input", "back");
    engine::Director::shared().queueBackKey();
}
