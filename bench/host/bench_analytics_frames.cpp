// What a frame costs on the game thread while a screen's analytics hit is
// out. The transfer runs on the HTTP client's worker, so a hit that a server
// holds forever, or one to a port where nobody listens, must leave the frame
// as cheap as a frame with no hit at all.
//
// Each case steps a scene of 200 nodes with the null device. "pending" is the
// number of hits still out when the case ends (1 for the held hit: the frames
// really ran while it hung).
#include <benchmark/benchmark.h>

#include "engine/director.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "loopback_http_server.h"
#include "shell/GoogleAnalytics.h"

namespace {

using testing_support::LoopbackHttpServer;

constexpr float kFrame = 1.0f / 60;

// The game's window with a scene like a screen's and its analytics layer.
GoogleAnalytics* setUpScene() {
    engine::setStderrLogging(false);
    engine::Director& director = engine::Director::shared();
    director.reset();
    engine::View* view = engine::View::create({640, 960});
    view->setDesignResolutionSize({320, 480}, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 200; ++i) {
        engine::Sprite* s = engine::Sprite::create();
        s->setTextureRect(engine::Rect(0, 0, 8, 8));
        s->setPosition(float(i % 20) * 16, float(i / 20) * 48);
        scene->addChild(s);
    }
    auto* layer = GoogleAnalytics::create();
    scene->addChild(layer);
    director.runWithScene(scene);
    director.stepFrame(kFrame);
    return layer;
}

void tearDown(benchmark::State& state) {
    state.counters["pending"] = double(engine::HttpClient::shared().pendingCount());
    GoogleAnalytics::setEndpoint(std::nullopt);
    engine::Director::shared().reset();
}

void frameWithoutHit(benchmark::State& state) {
    setUpScene();
    for (auto _ : state) engine::Director::shared().stepFrame(kFrame);
    tearDown(state);
}
BENCHMARK(frameWithoutHit);

void frameWhileHitIsHeld(benchmark::State& state) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Silent);
    GoogleAnalytics::setEndpoint(server.url("/collect"));
    engine::HttpClient::shared().setTimeouts(5, 0);  // no total limit: held for the whole run
    setUpScene()->call_google_analytics("Helloworld");
    if (!server.waitForRequests(1)) state.SkipWithError("the server never saw the hit");
    for (auto _ : state) engine::Director::shared().stepFrame(kFrame);
    tearDown(state);
    engine::HttpClient::shared().setTimeouts(engine::HttpClient::kDefaultConnectTimeout,
                                             engine::HttpClient::kDefaultTotalTimeout);
}
BENCHMARK(frameWhileHitIsHeld);

// Every frame sends a new hit to a closed port, so the sends, the refused
// connections and the failure callbacks all fall in the timed frames.
void frameSendingHitToClosedPort(benchmark::State& state) {
    GoogleAnalytics::setEndpoint("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) +
                                 "/collect");
    GoogleAnalytics* layer = setUpScene();
    for (auto _ : state) {
        layer->call_google_analytics("Leg_Care");
        engine::Director::shared().stepFrame(kFrame);
    }
    tearDown(state);
}
BENCHMARK(frameSendingHitToClosedPort);

}  // namespace
