// First start and surface re-creation.
#include "shell/AppLaunch.h"

#include <memory>

#include "engine/director.h"
#include "engine/glyph_atlas.h"
#include "engine/notification_center.h"
#include "engine/render_device.h"
#include "engine/texture_cache.h"
#include "shell/GameApp.h"

namespace {
std::unique_ptr<GameApp>& appSlot() {
    static std::unique_ptr<GameApp> app;  // lives for the whole process
    return app;
}
}  // namespace

engine::View* AppLaunch::sharedGlView() {
    static engine::View* view = [] {
        auto* v = new engine::View(engine::Size(0, 0));  // kept for the process
        return v;
    }();
    return view;
}

GameApp* AppLaunch::app() { return appSlot().get(); }

bool AppLaunch::onRendererInit(int width, int height) {
    engine::Director& director = engine::Director::shared();
    if (!director.view()) {
        sharedGlView()->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        if (!appSlot()) appSlot() = std::make_unique<GameApp>();
        appSlot()->run();
        return true;
    }
    // The surface was re-created: nothing of the game is rebuilt. The device
    // forgets its cached GL state and rebuilds its shaders, pictures and glyph
    // pages are uploaded again, and the renderer sets its own defaults
    // at the start of every frame.
    if (engine::RenderDevice* device = director.renderDevice()) device->invalidateState();
    engine::TextureCache::shared().reloadAllTextures();
    engine::GlyphAtlas::reloadAll();
    engine::NotificationCenter::shared().post("event_come_to_foreground", nullptr);
    return false;
}
