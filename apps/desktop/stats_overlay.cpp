// Frame figures drawn over the game while F3 is on.
#include "stats_overlay.h"

#include <cstdio>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "frame_stats.h"

namespace {
constexpr float kMargin = 3;  // window points of backing around the text
}  // namespace

// The director is cleared only if it still shows this backing; after setDrawn(false) it may hold
// none or another overlay. Clearing comes before the release, so the director is never left with a
// freed pointer.
StatsOverlay::~StatsOverlay() {
    if (!backing_) return;
    if (engine::Director::shared().overlay() == backing_) engine::Director::shared().setOverlay(nullptr);
    backing_->release();
}

void StatsOverlay::toggle() {
    engine::Director& director = engine::Director::shared();
    if (backing_) {
        director.setOverlay(nullptr);
        backing_->release();
        backing_ = nullptr;
        label_ = nullptr;
        return;
    }
    // The player's own text: the engine's fallback face, whatever the game ships.
    engine::Label* label = engine::Label::create("...", "fallback", 11);
    // The label is made first, so a failure here leaves the overlay hidden with nothing to undo.
    if (!label) return;
    backing_ = engine::ColorLayer::create({0, 0, 0, 190}, 0, 0);
    // This reference keeps the backing, and the label in it, alive while setDrawn(false) has it
    // off the director.
    backing_->retain();
    label_ = label;
    label_->setAnchorPoint({0, 1});
    label_->setColor({255, 255, 255});
    backing_->addChild(label_);
    fitBacking();
    director.setOverlay(backing_);
    director.renderDevice()->setFillCounting(true);
    // Lets the next update replace the "..." at once.
    nextRefresh_ = 0;
}

void StatsOverlay::setDrawn(bool drawn) {
    if (backing_) engine::Director::shared().setOverlay(drawn ? backing_ : nullptr);
}

// Has to run after each text change. Text of 100 x 14 gives a box of 106 x 20; in a window 480
// high the box sits at y 460, and the label's top-left corner at (3, 17) inside it.
void StatsOverlay::fitBacking() {
    const engine::Size text = label_->contentSize();
    const engine::Size box(text.width + 2 * kMargin, text.height + 2 * kMargin);
    backing_->setContentSize(box);
    backing_->setPosition(0, engine::Director::shared().winSize().height - box.height);
    label_->setPosition(kMargin, box.height - kMargin);
}

void StatsOverlay::update(FrameStats& stats, double simulatedSeconds) {
    if (!label_ || simulatedSeconds < nextRefresh_) return;
    // Paced by simulated time, so a paused clock also holds the text still.
    nextRefresh_ = simulatedSeconds + 0.25;
    const FrameStats::Summary s = stats.takeSummary();
    char text[96];
    std::snprintf(text, sizeof text, "%.0f fps  %.2f ms  %.0f draws  %.2f fill", s.fps, s.frameMs, s.drawCalls,
                  s.fill);
    label_->setString(text);
    fitBacking();
}
