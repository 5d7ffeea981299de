// One HTTP request for HttpClient: what to fetch and whom to call back.
//
// Fill it in, hand it to HttpClient::send() (which retains it) and release
// your reference. The keep-alive object (usually the layer whose method the
// callback calls) is retained until the callback has run, so the callback
// never meets a destroyed target. Game thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    // Runs on the game thread, from HttpClient::dispatchResponses().
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // Autoreleased.
    static HttpRequest* create() { return makeAutoreleased<HttpRequest>(); }

    void setRequestType(Type type) { type_ = type; }
    Type requestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    // Free text for the callback's own use ("POST test1").
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }
    // Body of a POST; ignored for a GET.
    void setRequestData(std::string body) { body_ = std::move(body); }
    const std::string& requestData() const { return body_; }
    // Extra header lines, each "Name: value".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& headers() const { return headers_; }
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& responseCallback() const { return callback_; }

    // Retained until the callback ran (or the client dropped the request).
    void setKeepAlive(Ref* target) { keepAlive_ = RefPtr<Ref>(target); }
    Ref* keepAlive() const { return keepAlive_.get(); }
    void releaseKeepAlive() { keepAlive_.reset(); }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    std::string body_;
    std::vector<std::string> headers_;
    Callback callback_;
    RefPtr<Ref> keepAlive_;
};

}  // namespace engine
