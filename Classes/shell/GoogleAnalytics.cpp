// Screen-view hits over HTTP.
#include "shell/GoogleAnalytics.h"

#include <cstdio>
#include <cstdlib>

#include "engine/director.h"
#include "engine/http_client.h"
#include "engine/http_request.h"
#include "engine/http_response.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace {

// Builds a screen-view URL, sends it as a GET request and logs the answer. The endpoint and
// tracking id are looked up again for each hit, so a changed override applies from the next one
// on. call_google_analytics() hands the request to the shared client and returns; the answer comes
// back through onHttpRequestCompleted(). The overrides are function-level statics, created on
// first use and shared by all layers of this class.
std::optional<std::string>& endpointOverride() {
    static std::optional<std::string> url;
    return url;
}

std::optional<std::string>& trackingIdOverride() {
    static std::optional<std::string> id;
    return id;
}

}  // namespace

GoogleAnalytics::GoogleAnalytics() {
    setTouchEnabled(true);
    createActor();
}

GoogleAnalytics* GoogleAnalytics::create() { return engine::makeAutoreleased<GoogleAnalytics>(); }

engine::Scene* GoogleAnalytics::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

void GoogleAnalytics::setEndpoint(std::optional<std::string> url) { endpointOverride() = std::move(url); }

std::string GoogleAnalytics::endpoint() {
    if (endpointOverride()) return *endpointOverride();
    // An empty variable counts as unset, whereas an override is returned even when it is an empty
    // string.
    const char* fromEnvironment = std::getenv(kEndpointVariable);
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return kDefaultEndpoint;
}

void GoogleAnalytics::setTrackingId(std::optional<std::string> id) { trackingIdOverride() = std::move(id); }

std::string GoogleAnalytics::trackingId() { return trackingIdOverride() ? *trackingIdOverride() : kDefaultTrackingId; }

std::string GoogleAnalytics::hitUrl(const std::string& screenName) {
    const engine::Size window = engine::Director::shared().winSize();
    // Window points cut to whole numbers, for example "320x480".
    const std::string sr =
        std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
    const std::string tid = trackingId();
    // One client id for every device and every launch.
    const std::string cid = std::string(kApplicationName) + tid;
    // Nothing is escaped here, so screenName must already be fit for a URL query.
    return endpoint() + "?" + "v=1&ul=en-us&t=appview&sr=" + sr + "&an=" + kApplicationName +
           "&a=448166238&tid=" + tid + "&aid=" + kApplicationId + "&cid=" + cid + "&_u=.sB&av=" +
           kApplicationVersion + "&_v=ma1b3&cd=" + screenName + "&qt=2500&z=185";
}

void GoogleAnalytics::call_google_analytics(const std::string& screenName) {
    // Tests the resolved endpoint, so "off" works from setEndpoint() as well as from the
    // environment.
    if (endpoint() == kOff) return;
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(hitUrl(screenName));
    request->setTag(kTag);
    // The request keeps this layer alive until the answer has been handled.
    request->setKeepAlive(this);
    // The lambda captures a plain pointer and owns nothing; it depends on the keep-alive set
    // above.
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    engine::HttpClient::shared().send(request);
    // Gives up the reference that came with new; from send() on the client must hold its own.
    request->release();
}

void GoogleAnalytics::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    const std::string tag = response->request() ? response->request()->tag() : std::string();
    if (!tag.empty()) engine::log("%s completed", tag.c_str());
    const int status = response->responseCode();
    char statusText[64];
    // snprintf cuts a long tag to fit the buffer and still ends the text with a zero.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", status, tag.c_str());
    engine::log("response code: %d", status);
    engine::log("response code: %s", statusText);
    if (status == 200) engine::log("Success. Thank You");
    // The status is logged before this test, so a failed answer shows its code too, but its body
    // is not dumped.
    if (!response->succeeded()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->errorBuffer().c_str());
        return;
    }
    std::fputs("Http Test, dump data: ", stdout);
    const std::vector<char>& body = response->responseData();
    // Written by length, because the body is raw bytes with no closing zero.
    if (!body.empty()) std::fwrite(body.data(), 1, body.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
