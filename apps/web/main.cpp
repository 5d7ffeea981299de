// grubbins in a browser: reads the page's address, starts the game on the
// page's canvas and hands the frames to the browser's animation frames.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "web_options.h"
#include "web_player.h"

namespace {

EM_JS(char*, grubbins_query, (), {
    const text = location.search || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The player lives as long as the page.
std::unique_ptr<WebPlayer> player;

void animationFrame() { player->frame(engine::Clock::realSeconds()); }

}  // namespace

// The page's landscape cue (turn_cue.js): 1 when a phone is held sideways, 0 when upright.
extern "C" EMSCRIPTEN_KEEPALIVE void grubbins_set_turned(int turned) {
    if (player) player->setTurned(turned != 0);
}

int main() {
    char* query = grubbins_query();
    WebOptions::Parsed parsed = WebOptions::parse(query);
    std::free(query);
    player = std::make_unique<WebPlayer>(std::move(parsed.options));
    if (!player->start()) return 1;
    for (const std::string& problem : parsed.problems) engine::logWarning("web: address option %s", problem.c_str());
    // 0: the browser's own pace (requestAnimationFrame); main returns to the
    // page, the game lives on in the frames.
    emscripten_set_main_loop(&animationFrame, 0, false);
    return 0;
}
