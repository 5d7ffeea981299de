// The screen-view hit each screen sends when it is built.
//
// A layer that a screen adds to itself and asks to send one Measurement
// Protocol (version 1) "appview" hit with the screen's name, as an HTTP GET
// through the engine's HTTP client. The answer is only logged; nothing in the
// game waits for it (the transfer runs on the client's worker thread and the
// answer arrives at a later frame, on the game thread).
//
// Settings (defaults below): the collection endpoint is the value given to
// setEndpoint() (the players' --analytics-url flag), else the environment
// variable GRUBBINS_ANALYTICS_URL, else kDefaultEndpoint; "off" sends nothing.
// The tracking id is kDefaultTrackingId unless setTrackingId() changed it.
// Game thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Scene;
}  // namespace engine

class GoogleAnalytics : public engine::Layer {
public:
    static constexpr const char* kDefaultEndpoint = "http://www.google-analytics.com/collect";
    // A placeholder of the service's form: the game has no property of its own
    // yet; a release sets its own id with setTrackingId.
    static constexpr const char* kDefaultTrackingId = "UA-00000000-1";
    static constexpr const char* kEndpointVariable = "GRUBBINS_ANALYTICS_URL";
    static constexpr const char* kOff = "off";
    static constexpr const char* kApplicationName = "Grubbins";  // URL-encoded already
    static constexpr const char* kApplicationId = "com.brevona.grubbins";
    static constexpr const char* kApplicationVersion = "49.1.1";
    static constexpr const char* kTag = "POST test1";

    // Touch-enabled; sends nothing until asked. Count 1, not autoreleased:
    // the creator adds it to a scene and releases its own reference.
    GoogleAnalytics();
    // The same, autoreleased.
    static GoogleAnalytics* create();
    // A scene holding one such layer (autoreleased).
    static engine::Scene* scene();

    const char* className() const override { return "GoogleAnalytics"; }

    // Nothing to set up.
    void createActor() {}
    // Sends the hit for the screen (unless the endpoint is "off").
    void call_google_analytics(const std::string& screenName);
    // The answer (null when there is none): logs the outcome, dumps the body
    // to standard output.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The hit's full URL for a screen (endpoint, "?", the query).
    static std::string hitUrl(const std::string& screenName);

    // An empty optional forgets the override (the environment or the default holds again).
    static void setEndpoint(std::optional<std::string> url);
    static std::string endpoint();
    static void setTrackingId(std::optional<std::string> id);
    static std::string trackingId();
};
