// The HTTP client's bookkeeping, the same on every platform: the bounded
// queue, refusals, delivery per frame, traces and the release of requests.
// The transfers themselves are the transport's (http_client_curl.cpp natively,
// http_client_web.cpp in the browser).
#include "engine/http_client.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "io/http_client_job.h"

namespace engine {

namespace {

long toMilliseconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? std::lround(seconds * 1000.0) : 0;
}

}  // namespace

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeouts(double connectSeconds, double totalSeconds) {
    connectTimeout_ = connectSeconds;
    totalTimeout_ = totalSeconds;
}

std::size_t HttpClient::readyCount() const {
    std::lock_guard lock(mutex_);
    return results_.size();
}

bool HttpClient::send(HttpRequest* request) {
    if (!request) return false;
    const bool post = request->requestType() == HttpRequest::Type::Post;
    if (shutDown_) {
        logWarning("http: %s dropped, the client is shut down", request->url().c_str());
        return false;
    }
    traceEvent("http", std::string(post ? "POST " : "GET ") + request->url());

    auto job = std::make_unique<Job>();
    request->retain();
    job->request = request;
    job->frame = frame_;
    ++pending_;
    if (accepted_ >= capacity_) {
        // Refused: answered with an error at the next frame, never transferred.
        job->error = "request queue full";
        finish(std::move(job));
        return false;
    }
    ++accepted_;
    job->accepted = true;
    job->type = request->requestType();
    job->url = request->url();
    job->body = request->requestData();
    job->headers = request->headers();
    job->connectTimeoutMs = toMilliseconds(connectTimeout_);
    job->totalTimeoutMs = toMilliseconds(totalTimeout_);
    job->maxBodyBytes = maxBodyBytes_;
    startTransfer(std::move(job));
    return true;
}

void HttpClient::finish(std::unique_ptr<Job> job) {
    std::lock_guard lock(mutex_);
    results_.push_back(std::move(job));
}

void HttpClient::dispatchResponses() {
    if (delivering_) return;  // a callback that dispatches would deliver out of order
    Jobs ready;
    {
        std::lock_guard lock(mutex_);
        // Only requests sent before the previous dispatch: never in the frame of their send.
        for (auto it = results_.begin(); it != results_.end();) {
            if ((*it)->frame < frame_) {
                ready.push_back(std::move(*it));
                it = results_.erase(it);
            } else {
                ++it;
            }
        }
    }
    ++frame_;
    delivering_ = true;
    for (auto& job : ready) {
        --pending_;
        if (job->accepted) --accepted_;
        HttpRequest* request = job->request;
        if (!shutDown_) {
            auto* response = new HttpResponse(request);
            response->setResponseCode(job->status);
            response->setResponseData(std::move(job->data));
            response->setSucceeded(job->succeeded);
            response->setErrorBuffer(std::move(job->error));
            traceEvent("http-done", std::to_string(job->status));
            // A copy: the callback may reset the request's callback while it runs.
            HttpRequest::Callback callback = request->responseCallback();
            if (callback) callback(this, response);
            response->release();
        }
        request->releaseKeepAlive();
        request->release();
    }
    delivering_ = false;
}

void HttpClient::shutdown() {
    shutDown_ = true;
    Jobs dropped = stopTransfers();
    {
        std::lock_guard lock(mutex_);
        for (auto& job : results_) dropped.push_back(std::move(job));
        results_.clear();
    }
    for (auto& job : dropped) {
        --pending_;
        if (job->accepted) --accepted_;
        job->request->releaseKeepAlive();
        job->request->release();
    }
}

}  // namespace engine
