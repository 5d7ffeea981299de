// Screen-view hits: the exact query, the endpoint settings, the logged answer,
// and that a dead endpoint never holds up a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/http_client.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "loopback_http_server.h"
#include "shell/GoogleAnalytics.h"
#include "shell_fixture.h"

namespace {

using testing_support::LoopbackHttpServer;

// Runs the analytics layer against a small HTTP server on the loopback address and compares what
// arrives, what is logged and what is printed. The endpoint and tracking id are process-wide
// settings, so the fixture clears them before and after each test. sendHit puts the layer on a
// running scene and starts the request without stepping a frame; stepUntilAnswered then steps
// frames until the shared client has nothing pending. Each test that sends a hit must choose its
// endpoint before calling sendHit.
class Analytics : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ::unsetenv(GoogleAnalytics::kEndpointVariable);
        GoogleAnalytics::setEndpoint(std::nullopt);
        GoogleAnalytics::setTrackingId(std::nullopt);
        // The game's window: 320 x 480 design points on a 640 x 960 frame.
        engine::View* view = engine::View::create({640, 960});
        // The hit must carry sr=320x480, which is this design size and not the 640 x 960 frame.
        view->setDesignResolutionSize({320, 480}, engine::ResolutionPolicy::ExactFit);
        director().setView(view);
    }
    void TearDown() override {
        ::unsetenv(GoogleAnalytics::kEndpointVariable);
        GoogleAnalytics::setEndpoint(std::nullopt);
        GoogleAnalytics::setTrackingId(std::nullopt);
        ShellTest::TearDown();
    }

    // A scene with the analytics layer that sends the hit for the screen.
    GoogleAnalytics* sendHit(const std::string& screen) {
        // The layer starts with the reference from new, the scene takes its own in addChild, and
        // release gives the first one back. The returned pointer therefore owns nothing and is
        // good only while the scene or a pending request holds the layer.
        engine::Scene* scene = engine::Scene::create();
        auto* layer = new GoogleAnalytics();  // as the screens do: plain construction
        scene->addChild(layer);
        layer->release();
        director().runWithScene(scene);
        layer->call_google_analytics(screen);
        return layer;
    }

    // Steps frames until the hit was answered (a hang guard, not a speed check).
    void stepUntilAnswered() {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (engine::HttpClient::shared().pendingCount() > 0 && std::chrono::steady_clock::now() < guard) {
            step();
            // Stepped frames take almost no real time, so the loop sleeps 5 ms between them to
            // give the network a chance to answer.
            if (engine::HttpClient::shared().pendingCount() > 0) usleep(5000);
        }
        // A fatal assertion in a helper leaves only the helper, so the calling test still runs its
        // own checks after a hang.
        ASSERT_EQ(engine::HttpClient::shared().pendingCount(), 0u);
    }
};

// The cid value is the word Grubbins joined to the tid value, and cd carries the screen name; the
// other fields stay as they are for each screen.
constexpr const char* kQueryForMainView =
    "v=1&ul=en-us&t=appview&sr=320x480&an=Grubbins&a=448166238&tid=UA-00000000-1&aid=com.brevona.grubbins"
    "&cid=GrubbinsUA-00000000-1&_u=.sB&av=49.1.1&_v=ma1b3&cd=Main_View&qt=2500&z=185";

TEST_F(Analytics, TheHitUrlIsTheEndpointAndTheQueryInItsFixedOrder) {
    EXPECT_EQ(GoogleAnalytics::hitUrl("Main_View"), std::string("http://www.google-analytics.com/collect?") + kQueryForMainView);
}

TEST_F(Analytics, DefaultsHaveTheDocumentedForm) {
    const std::string endpoint = GoogleAnalytics::kDefaultEndpoint;
    EXPECT_EQ(endpoint.rfind("http://", 0), 0u);
    EXPECT_EQ(endpoint.substr(endpoint.size() - 8), "/collect");
    const std::string tid = GoogleAnalytics::kDefaultTrackingId;
    ASSERT_GT(tid.size(), 5u);
    EXPECT_EQ(tid.substr(0, 3), "UA-");
    const auto dash = tid.rfind('-');
    // The last dash must not be the one in the UA- prefix at index 2, and at least one digit must
    // stand between the two.
    ASSERT_GT(dash, 3u);
    for (std::size_t i = 3; i < dash; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(tid[i]))) << tid;
    // Exactly one character may follow the last dash: in UA-123-4 that dash is at index 6 and the
    // length is 8.
    EXPECT_EQ(tid.size(), dash + 2);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(tid.back())));
}

TEST_F(Analytics, TheSetterWinsOverTheEnvironmentWhichWinsOverTheDefault) {
    EXPECT_EQ(GoogleAnalytics::endpoint(), GoogleAnalytics::kDefaultEndpoint);
    ::setenv(GoogleAnalytics::kEndpointVariable, "http://127.0.0.1:9/collect", 1);
    EXPECT_EQ(GoogleAnalytics::endpoint(), "http://127.0.0.1:9/collect");
    GoogleAnalytics::setEndpoint("http://127.0.0.1:8/collect");
    EXPECT_EQ(GoogleAnalytics::endpoint(), "http://127.0.0.1:8/collect");
    // Clearing the setter uncovers the environment value again, which shows that the setter hides
    // the variable without overwriting it.
    GoogleAnalytics::setEndpoint(std::nullopt);
    EXPECT_EQ(GoogleAnalytics::endpoint(), "http://127.0.0.1:9/collect");
    ::setenv(GoogleAnalytics::kEndpointVariable, "", 1);
    EXPECT_EQ(GoogleAnalytics::endpoint(), GoogleAnalytics::kDefaultEndpoint);
}

TEST_F(Analytics, TheClientIdIsFixedAndFollowsTheTrackingId) {
    GoogleAnalytics::setTrackingId("UA-123-4");
    const std::string url = GoogleAnalytics::hitUrl("Leg_Care");
    EXPECT_NE(url.find("&tid=UA-123-4&"), std::string::npos);
    EXPECT_NE(url.find("&cid=GrubbinsUA-123-4&"), std::string::npos);
    EXPECT_EQ(GoogleAnalytics::hitUrl("Leg_Care"), url);
}

TEST_F(Analytics, OffSendsNothing) {
    for (const char* how : {"setter", "environment"}) {
        SCOPED_TRACE(how);
        // The second pass must not be judged by trace lines left from the first.
        trace_.clear();
        if (std::string(how) == "setter") GoogleAnalytics::setEndpoint("off");
        else ::setenv(GoogleAnalytics::kEndpointVariable, "off", 1);
        engine::Scene* scene = engine::Scene::create();
        auto* layer = GoogleAnalytics::create();
        scene->addChild(layer);
        layer->call_google_analytics("Main_View");
        // Checked before any frame is stepped, so the request was never queued, rather than queued
        // and dropped later.
        EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 0u);
        EXPECT_TRUE(traced("http ").empty());
        GoogleAnalytics::setEndpoint(std::nullopt);
        ::unsetenv(GoogleAnalytics::kEndpointVariable);
        step();
    }
}

TEST_F(Analytics, OneHitPerScreenWithTheExactQueryAndTheAnswerLogged) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 200, "ok");
    GoogleAnalytics::setEndpoint(server.url("/collect"));
    // Capturing starts before the hit is sent because the answer's body goes to standard output,
    // not to the log.
    testing::internal::CaptureStdout();
    sendHit("Main_View");
    stepUntilAnswered();
    const std::string out = testing::internal::GetCapturedStdout();

    const auto requests = server.requests();
    // Fatal on purpose: requests[0] below may be read only if a request arrived.
    ASSERT_EQ(requests.size(), 1u);
    const std::string firstLine = requests[0].substr(0, requests[0].find("\r\n"));
    EXPECT_EQ(firstLine, std::string("GET /collect?") + kQueryForMainView + " HTTP/1.1");
    EXPECT_EQ(traced("http GET ").size(), 1u);
    EXPECT_EQ(traced("http-done "), std::vector<std::string>{"http-done 200"});
    EXPECT_TRUE(logged("POST test1 completed"));
    EXPECT_TRUE(logged("response code: 200"));
    EXPECT_TRUE(logged("response code: HTTP Status Code: 200, tag = POST test1"));
    EXPECT_TRUE(logged("Success. Thank You"));
    EXPECT_EQ(out, "Http Test, dump data: ok\n");
}

// A 404 is still a completed exchange, so its body is printed and it does not count as a failed
// response; only the thanks are left out.
TEST_F(Analytics, ANotFoundAnswerLogsItsStatusAndBodyButNoThanks) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer, 404, "no such page");
    GoogleAnalytics::setEndpoint(server.url("/collect"));
    testing::internal::CaptureStdout();
    sendHit("Design_View");
    stepUntilAnswered();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(logged("response code: 404"));
    EXPECT_TRUE(logged("response code: HTTP Status Code: 404, tag = POST test1"));
    EXPECT_FALSE(logged("Success. Thank You"));
    EXPECT_FALSE(logged("response failed"));
    EXPECT_EQ(out, "Http Test, dump data: no such page\n");
}

TEST_F(Analytics, AClosedPortLogsTheFailure) {
    GoogleAnalytics::setEndpoint("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/collect");
    testing::internal::CaptureStdout();
    sendHit("Select_View");
    stepUntilAnswered();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(logged("POST test1 completed"));
    // No HTTP status ever arrived, so the code stays 0, and with no body nothing is printed.
    EXPECT_TRUE(logged("response code: 0"));
    EXPECT_TRUE(logged("response failed"));
    EXPECT_TRUE(logged("error buffer: "));
    EXPECT_FALSE(logged("Success. Thank You"));
}

TEST_F(Analytics, AServerThatNeverAnswersHoldsUpNoFrame) {
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Silent);
    GoogleAnalytics::setEndpoint(server.url("/collect"));
    // A time-out far longer than 120 frames take even on a busy machine.
    engine::HttpClient::shared().setTimeouts(5, 5);
    // No frame is stepped in here, which is why the frame count below can be exactly 120.
    GoogleAnalytics* layer = sendHit("Helloworld");
    ASSERT_TRUE(server.waitForRequests(1));
    // Frames go on while the server holds the request: had a frame waited for
    // the answer, the request would be over (timed out) by the end of the first.
    step(120);
    EXPECT_EQ(director().frameCount(), 120u);
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 1u);
    EXPECT_FALSE(logged("completed"));
    // The request keeps the layer alive once its scene is gone.
    director().replaceScene(engine::Scene::create());
    step();
    // The one reference left belongs to the pending request. Once that ends the layer is gone, so
    // the pointer must not be used after the next wait.
    EXPECT_EQ(layer->referenceCount(), 1u);
    const std::size_t alive = engine::Ref::liveCount();
    stepUntilAnswered();  // the client's time-out ends it
    // The client is shared by the whole process, so the short time-outs must not stay behind for
    // later tests.
    engine::HttpClient::shared().setTimeouts(engine::HttpClient::kDefaultConnectTimeout,
                                             engine::HttpClient::kDefaultTotalTimeout);
    EXPECT_TRUE(logged("response failed"));
    EXPECT_LT(engine::Ref::liveCount(), alive);  // the layer went with its request
}

}  // namespace
